/*
 * Runs views without the real application: the host owns the frame window, the views and a model
 * that writes down what happens. LoadLayout hands the host to the layout parser, views are created
 * by CreateGenericView or CreateTabbedView and stored by AddView under their id. Events come in
 * through HandleEvent, go to the test's own handler first and then to the model, which turns them
 * into lines of its log. The navigation tree and the texts of the test areas are implemented here
 * too.
 */
#include "tests/ui/toolkit/host/TestHost.h"

#include "platform/text/Format.h"
#include "ui/toolkit/parser/LayoutDescriptionParser.h"
#include "ui/toolkit/utilities/IconCache.h"

#include <algorithm>

TreeItemInfo& TestNavigation::InsertEntry(int viewId, const std::wstring& text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insertion{};
    insertion.hParent = parent;
    insertion.hInsertAfter = after;
    insertion.item.mask = TVIF_TEXT;
    // The structure wants a writable pointer because it also serves for reading, but an insertion
    // only copies the text.
    insertion.item.pszText = const_cast<wchar_t*>(text.c_str());
    TreeItemInfo& entry = entries.emplace_back();
    entry.viewId = viewId;
    // The handle exists only once the tree has the item, so it is added to the record last.
    entry.item = reinterpret_cast<HTREEITEM>(tree.Send(TVM_INSERTITEMW, 0, &insertion));
    return entry;
}

void TestNavigation::DeleteAllEntries()
{
    // TVI_ROOT removes every item. The records go afterwards, so they are still there while the
    // tree reports its deletions.
    tree.Send(TVM_DELETEITEM, 0, TVI_ROOT);
    entries.clear();
}

TreeItemInfo* TestNavigation::GetEntry(HTREEITEM item)
{
    const auto found = std::ranges::find(entries, item, &TreeItemInfo::item);
    return found == entries.end() ? nullptr : &*found;
}

HTREEITEM TestNavigation::FindItemByViewId(int viewId) const
{
    // If several entries have the same view id, the one added first is found.
    const auto found = std::ranges::find(entries, viewId, &TreeItemInfo::viewId);
    return found == entries.end() ? nullptr : found->item;
}

std::wstring TestTexts::GetText(unsigned number) const
{
    switch (number) {
    case UIText::kOutOfRange:
        // The placeholders are left for the caller to fill: limits -10 and 10 give "from -10 to
        // 10".
        return L"from {min} to {max}";
    case UIText::kNotDivisible:
        return L"in steps of {step}";
    default:
        return text::Format(L"text %u", number);
    }
}

bool TestModel::UpdateUI(NotificationKind kind, const std::wstring&)
{
    m_log.push_back(text::Format(L"notification %d", kind));
    return true;
}

bool TestModel::OnAction(CActionEvent& event)
{
    m_log.push_back(text::Format(L"action %d '%s'", event.GetActionId(), event.GetText()));
    return true;
}

bool TestModel::OnTextDataSet(CTextDataSetEvent& event)
{
    // An entry that failed validation is logged as well, for example as "abc invalid".
    return Note(event, event.GetNewText() + (event.IsValid() ? L"" : L" invalid"));
}

bool TestModel::OnComboBoxSet(CComboBoxSetEvent& event)
{
    return Note(event, text::Format(L"%s at %d", event.GetChoice().GetTag(), event.GetChosenIndex()));
}

bool TestModel::OnOptionSet(COptionSetEvent& event)
{
    return Note(event, event.GetChoice().GetTag());
}

bool TestModel::OnBitEnumSet(CBitEnumSetEvent& event)
{
    // The bits are logged as one decimal number: bits 1 and 4 give "5".
    return Note(event, text::Format(L"%u%s", event.GetNewValue(), event.IsValid() ? L"" : L" invalid"));
}

// Writes view, control, tag and value, for example "1/3 open=50". The log line comes before the
// refusal, so refused values appear as well. The event counts as handled either way; the refusal
// itself travels in the event and applies to each set event while refusal is set.
bool TestModel::Note(CSetEvent& event, const std::wstring& value)
{
    m_log.push_back(text::Format(L"%d/%d %s=%s", event.GetViewId(), event.GetControlId(), event.GetTag(), value));
    if (refusal) {
        event.Reject(*refusal);
    }
    return true;
}

TestHost::TestHost(SIZE size)
{
    AcquireIconCache();
    // A popup without a border has no frame of its own, so the client area has exactly the
    // requested size.
    frame.Create(nullptr, {0, 0, size.cx, size.cy}, WS_POPUP | WS_VISIBLE);
    // Needs the frame as its parent, so the frame is created first.
    navigation.tree.Create({.base = WC_TREEVIEWW}, frame, {.style = WS_CHILD | WS_VISIBLE});
    model.Initialize({this, &m_texts, nullptr, {}, {}});
}

TestHost::~TestHost()
{
    // Destroying the frame also destroys its child windows, which happens while the view objects
    // still exist to receive the last messages. The icon cache, acquired first, is released last.
    frame.Destroy();
    m_views.clear();
    ReleaseIconCache();
}

bool TestHost::HandleEvent(CUIEventBase& event)
{
    // A handler that returns true keeps the event from the model, so nothing is logged for it;
    // with false, or without a handler, the model gets it.
    return (firstHandler && firstHandler(event)) || model.HandleEvent(event);
}

void TestHost::LoadLayout(const std::wstring& layoutDescription)
{
    // The host is passed twice because it serves the parser in two roles. The parser lives only
    // for this statement.
    CLayoutDescriptionParser(frame, *this, navigation, &m_texts, *this).Load(layoutDescription);
}

bool TestHost::AddView(int viewId, std::shared_ptr<IApplicationView> view)
{
    // A second view with the same id is not stored: the first one stays and the result is false.
    return m_views.try_emplace(viewId, std::move(view)).second;
}

IApplicationView* TestHost::GetView(int viewId) const
{
    const auto found = m_views.find(viewId);
    // An unknown id gives null here, whereas UpdateViewControls and View throw std::out_of_range.
    return found == m_views.end() ? nullptr : found->second.get();
}

void TestHost::UpdateViewControls(int viewId, const std::wstring& controlData)
{
    m_views.at(viewId)->UpdateControls(controlData);
}

void TestHost::RefreshAllViews()
{
    for (const auto& [viewId, view] : m_views) {
        view->RefreshControls();
    }
}

std::unique_ptr<IApplicationViewLayout> TestHost::CreateGenericView(HWND parent)
{
    return std::make_unique<TestView>(parent);
}

std::unique_ptr<ITabbedApplicationView> TestHost::CreateTabbedView(HWND parent)
{
    return std::make_unique<TestTabbedView>(parent);
}

TestView& TestHost::View(int viewId) const
{
    // A view of another class throws std::bad_cast, so a test stops here instead of working on the
    // wrong view.
    return dynamic_cast<TestView&>(*m_views.at(viewId));
}

TestView& TestHost::Show(const std::wstring& controls, const std::wstring& attributes)
{
    // The attributes go into the tag as they are, so they must be valid XML with their own quotes,
    // like layoutManager='SingleColumnLayout'.
    LoadLayout(L"<Layout><ApplicationArea enableIconTooltip='1'><GenericView viewId='1' " + attributes + L">" +
               controls + L"</GenericView></ApplicationArea></Layout>");
    return View();
}
