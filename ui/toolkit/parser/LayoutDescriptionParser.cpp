#include "ui/toolkit/parser/LayoutDescriptionParser.h"

#include "ui/toolkit/controls/base/FdtControlBase.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/layout/LayoutManagers.h"
#include "ui/toolkit/parser/FdtControlFactory.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/SystemAccess.h"
#include "ui/toolkit/utilities/XmlAccess.h"

#include <algorithm>

namespace {

constexpr wchar_t kGenericView[] = L"GenericView";

int ReadId(const xml::Node& element, std::wstring_view attribute)
{
    return static_cast<int>(StringToULongNoCheck(element.Attribute(attribute)));
}

/// The width of the widest label among the element's children.
int MeasureLabelWidth(const xml::Node& element, const IApplicationView& view)
{
    int widest = 0;
    for (const xml::Node& child : element.Elements()) {
        widest = std::max(widest, GetTextWidth(view.GetWindowHandle(), child.Attribute(L"label")));
    }
    return widest;
}

/// While a view that sizes its labels is being built, its controls take the width of its widest label.
class LabelWidthScope {
public:
    LabelWidthScope(const xml::Node& element, const IApplicationView& view)
    {
        // The attribute's name is misspelt in every layout that exists.
        if (StringToBool(element.Attribute(L"autoSizeLables"))) {
            DefaultLabelWidth = MeasureLabelWidth(element, view);
        }
    }
    ~LabelWidthScope() { DefaultLabelWidth = m_previous; }

    LabelWidthScope(const LabelWidthScope&) = delete;
    LabelWidthScope& operator=(const LabelWidthScope&) = delete;

private:
    int m_previous = DefaultLabelWidth;
};

} // namespace

CLayoutDescriptionParser::CLayoutDescriptionParser(HWND parent, IUIController& controller, INavigationArea& navigation,
                                                   ITextResource* texts, IGenericViewFactory& views)
    : m_parent(parent), m_controller(controller), m_navigation(navigation), m_texts(texts), m_views(views)
{
}

void CLayoutDescriptionParser::Load(const std::wstring& layoutDescription)
{
    const xml::Document document = LoadXmlFromString(layoutDescription);
    if (!document) {
        return;
    }
    const win::WindowHandle tree = m_navigation.GetTreeWindow();
    const auto treeItem = [&](WPARAM which) { return reinterpret_cast<HTREEITEM>(tree.Send(TVM_GETNEXTITEM, which)); };
    const TreeItemInfo* selected = m_navigation.GetEntry(treeItem(TVGN_CARET));
    const bool hadSelection = selected != nullptr;
    const int selectedViewId = hadSelection ? selected->viewId : kNoView;

    const bool hasEntries = ParseNavigationArea(document);
    ParseApplicationArea(document);

    const HTREEITEM item = hadSelection ? m_navigation.FindItemByViewId(selectedViewId) : treeItem(TVGN_ROOT);
    if (hasEntries && item) {
        tree.Send(TVM_SELECTITEM, TVGN_CARET, item);
        tree.Focus();
    }
}

bool CLayoutDescriptionParser::ParseNavigationArea(const xml::Node& document)
{
    const std::vector<xml::Node> entries = document.SelectAll(L"//NavigationArea/Entry");
    if (!entries.empty()) {
        m_navigation.DeleteAllEntries();
    }
    for (const xml::Node& entry : entries) {
        ParseNavigationEntry(TVI_ROOT, entry);
    }
    if (document.ValueAt(L"//NavigationArea/@hide") == L"1") {
        m_controller.SetNavigationHidden(true);
    }
    return !entries.empty();
}

void CLayoutDescriptionParser::ParseNavigationEntry(HTREEITEM parent, const xml::Node& entry)
{
    TreeItemInfo& added = m_navigation.InsertEntry(ReadId(entry, L"assignedApplicationViewId"),
                                                   entry.Attribute(L"label"), parent, TVI_LAST);
    added.tag = entry.Attribute(L"tag");
    const HTREEITEM item = added.item;
    for (const xml::Node& child : entry.SelectAll(L"./Entry")) {
        ParseNavigationEntry(item, child);
    }
}

void CLayoutDescriptionParser::ParseApplicationArea(const xml::Node& document)
{
    const xml::Node area = document.Select(L"//ApplicationArea");
    if (!area) {
        return;
    }
    for (const xml::Node& element : area.Elements()) {
        std::unique_ptr<IApplicationView> view;
        if (element.Name() == kGenericView) {
            view = ParseGenericView(element, m_parent, &IGenericViewFactory::CreateGenericView);
        } else if (element.Name() == L"TabbedContainer") {
            view = ParseTabbedContainer(element, m_parent);
        }
        if (view) {
            const int viewId = view->GetViewId();
            m_controller.RemoveView(viewId);
            m_controller.AddView(viewId, std::move(view));
        }
    }
}

std::unique_ptr<IApplicationView> CLayoutDescriptionParser::ParseGenericView(const xml::Node& element, HWND parent,
                                                                             ViewMaker make)
{
    std::unique_ptr<IApplicationViewLayout> view = (m_views.*make)(parent);
    if (!view) {
        return nullptr;
    }
    Configure(*view, element);
    // A divider is drawn for every text but a zero, also for one that is no number.
    const bool divider = text::TryParseInteger<int>(element.Attribute(L"verticalDivider", L"0")) != 0;
    view->SetLayoutManager(CLayoutManagerFactory::CreateLayoutManager(
        element.Attribute(L"layoutManager", CLayoutManagerFactory::kDefaultLayout), view.get(), divider));

    const LabelWidthScope labelWidth(element, *view);
    for (const xml::Node& child : element.Elements()) {
        view->AddControl(
            CFdtControlFactory::CreateControl(child, *view, &m_controller, m_controller.GetCustomControlFactory()));
    }
    if (ILayoutManager* layout = view->GetLayoutManager()) {
        layout->Arrange();
    }
    return view;
}

std::unique_ptr<IApplicationView> CLayoutDescriptionParser::ParseTabbedContainer(const xml::Node& element, HWND parent)
{
    std::unique_ptr<ITabbedApplicationView> view = m_views.CreateTabbedView(parent);
    if (!view) {
        return nullptr;
    }
    Configure(*view, element);

    const LabelWidthScope labelWidth(element, *view);
    for (const xml::Node& child : element.SelectAll(kGenericView)) {
        if (auto page = ParseGenericView(child, view->GetWindowHandle(), &IGenericViewFactory::CreateTabbedPage)) {
            view->AddPage(child.Attribute(L"label", kGenericView), std::move(page));
        }
    }
    return view;
}

void CLayoutDescriptionParser::Configure(IApplicationView& view, const xml::Node& element)
{
    view.SetViewId(ReadId(element, L"viewId"));
    view.SetUIController(&m_controller);
    view.SetTextResource(m_texts);
    const win::WindowHandle window = view.GetWindowHandle();
    SetWindowContextHelpId(window, StringToULongNoCheck(element.Attribute(L"helpContextId")));
    window.SetFont(DefaultGuiFont());
}
