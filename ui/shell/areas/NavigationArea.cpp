/*
 * Wraps a tree-view control whose items each stand for an application view, with a map from tree
 * items to their entries. A change of selection comes back from the parent as a reflected
 * notification, may be refused by an event handler, and otherwise makes the controller show the
 * view. State icons depend on the mode: in one, callers set the state of single views; in another,
 * states are read from the views and the worst is carried up to each root. Create must come first,
 * because the other methods talk to its window and image list.
 */
#include "ui/shell/areas/NavigationArea.h"

#include "platform/text/Numbers.h"
#include "ui/shell/areas/ActiveViewHelp.h"
#include "ui/toolkit/host/IApplicationView.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/toolkit/utilities/XmlAccess.h"
#include "platform/window/DeviceContext.h"
#include "ui/widgets/Theme.h"

#include <windowsx.h>

namespace {

constexpr int kItemHeight = 20;
constexpr int kIndent = 12;
/// Keeps the root off the edge where it has no column for its button.
constexpr int kRootMargin = Theme::kGap / 2;

// Normal comes first so that its picture gets index 0, which the icon mapping also gives for a
// state without a picture of its own.
constexpr ControlState kStatesInImageOrder[] = {ControlState::Normal,     ControlState::NotAvailable,
                                                ControlState::Refreshing, ControlState::Modified,
                                                ControlState::Invalid,    ControlState::InstanceDataset};

// A point on some monitor is returned unchanged. One that is off them all has only its x brought
// into the nearest monitor's work area; y stays as it was.
POINT OntoNearestMonitor(POINT point)
{
    MONITORINFO monitor{.cbSize = sizeof monitor};
    if (!MonitorFromPoint(point, MONITOR_DEFAULTTONULL) &&
        GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor)) {
        point.x = std::clamp(point.x, monitor.rcWork.left, monitor.rcWork.right);
    }
    return point;
}

} // namespace

// Entries and mode are reset because they describe the items of an earlier window. The image list
// has to exist before ResetStateIcons fills it, and it is attached to the tree only when
// SetStateIconMode asks for images.
void CNavigationArea::Create(HWND parent)
{
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | TVS_HASBUTTONS |
                             TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    m_entries.clear();
    m_mode = StateIconMode::None;
    Window::Create({.base = WC_TREEVIEWW}, parent, {.style = kStyle});
    SetFont(Theme::Font());
    Send(TVM_SETITEMHEIGHT, kItemHeight);
    Send(TVM_SETINDENT, kIndent);
    m_images = CreateImageList({kSmallIconSize, kSmallIconSize});
    ResetStateIcons();
}

// The entry is stored once the tree has given out its handle, which is the key. The reference lets
// the caller fill in the remaining fields, such as the tag.
TreeItemInfo& CNavigationArea::InsertEntry(int viewId, const std::wstring& text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insertion{.hParent = parent, .hInsertAfter = after};
    insertion.item.mask = TVIF_TEXT | TVIF_PARAM;
    insertion.item.pszText = const_cast<wchar_t*>(text.c_str());
    insertion.item.lParam = viewId;
    const auto item = reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, &insertion));
    ShowState(item, ControlState::Normal);
    return m_entries[item] = {.viewId = viewId, .item = item};
}

// Removes leaves only: an item that still has children is refused, since the tree would drop them
// too and leave their entries behind.
bool CNavigationArea::DeleteEntry(HTREEITEM item)
{
    // The tree takes a null item for all of them.
    if (!item || !m_entries.contains(item) || !ChildrenOf(item).empty()) {
        return false;
    }
    // The entry is erased after the item, so that a selection change raised by the deletion can
    // still find the old view's id.
    Send(TVM_DELETEITEM, 0, item);
    m_entries.erase(item);
    return true;
}

// Works from the deepest level up, because DeleteEntry refuses an item that has children. A null
// item stands for the top, so every branch goes.
void CNavigationArea::DeleteChildEntries(HTREEITEM item)
{
    for (const HTREEITEM child : ChildrenOf(item)) {
        DeleteChildEntries(child);
        DeleteEntry(child);
    }
}

void CNavigationArea::DeleteAllEntries()
{
    // The entries go first, so that no view is shown when the selection falls from one item to the next.
    m_entries.clear();
    Send(TVM_DELETEITEM, 0, TVI_ROOT);
}

TreeItemInfo* CNavigationArea::GetEntry(HTREEITEM item)
{
    const auto found = m_entries.find(item);
    return item && found != m_entries.end() ? &found->second : nullptr;
}

TreeItemInfo* CNavigationArea::FindEntryByTag(std::wstring_view tag)
{
    const auto found = std::ranges::find_if(m_entries, [&](const auto& entry) { return entry.second.tag == tag; });
    return found == m_entries.end() ? nullptr : &found->second;
}

HTREEITEM CNavigationArea::FindItemByViewId(int viewId) const
{
    const auto found =
        std::ranges::find_if(m_entries, [&](const auto& entry) { return entry.second.viewId == viewId; });
    return found == m_entries.end() ? nullptr : found->first;
}

// Showing the view is left to the notification that the selection raises. The answer tells whether
// the view has an item, not whether the change was allowed.
bool CNavigationArea::SelectViewId(int viewId)
{
    const HTREEITEM item = FindItemByViewId(viewId);
    if (item) {
        Send(TVM_SELECTITEM, TVGN_CARET, item);
    }
    return item != nullptr;
}

void CNavigationArea::ExpandAll()
{
    const HTREEITEM selected = TreeView_GetSelection(m_window);
    ExpandBelow(nullptr, TVE_EXPAND);
    // Expanding the branches above can push the selected item out of sight, so it is scrolled
    // back.
    if (selected) {
        Send(TVM_ENSUREVISIBLE, 0, selected);
    }
}

void CNavigationArea::CollapseAll()
{
    ExpandBelow(nullptr, TVE_COLLAPSE);
}

// The mode is stored before any icon is touched, and setting the same mode again does nothing.
// Outside FromViews all items go back to the Normal icon, so that Applied starts from a known
// picture.
void CNavigationArea::SetStateIconMode(StateIconMode mode)
{
    if (std::exchange(m_mode, mode) == mode) {
        return;
    }
    if (mode == StateIconMode::FromViews) {
        RecomputeAllBranches();
    } else {
        for (const auto& [item, entry] : m_entries) {
            ShowState(item, ControlState::Normal);
        }
    }
    const bool withImages = mode == StateIconMode::Applied || mode == StateIconMode::FromViews;
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, withImages ? m_images.get() : nullptr);
}

// Normal is replaced in place to keep index 0; the others are appended. After a reset the six
// states hold 0 to 5, so a new icon for Invalid lands at 6 and the mapping moves from 4 to 6.
// Items already showing 4 keep the old picture until ShowState is called for them.
void CNavigationArea::SetStateIcon(ControlState state, int iconKey)
{
    constexpr int kAppend = -1;
    const bool replacesFirst = state == ControlState::Normal && ImageList_GetImageCount(m_images.get()) > 0;
    const int image = ImageList_ReplaceIcon(m_images.get(), replacesFirst ? 0 : kAppend, GetCachedIcon(iconKey));
    m_iconMapping.Add(static_cast<int>(state), image);
}

void CNavigationArea::ResetStateIcons()
{
    // The list must be empty here, or Normal would overwrite the first picture and the rest would
    // pile up behind the old ones.
    ImageList_RemoveAll(m_images.get());
    m_iconMapping.Clear();
    for (const ControlState state : kStatesInImageOrder) {
        SetStateIcon(state, StateIconKey(state));
    }
}

// A view's state can affect all its ancestors, so the walk goes up to the root and the whole
// branch is computed again. A view that has no item leads to all branches being recomputed.
void CNavigationArea::RefreshViewState(int viewId)
{
    if (m_mode != StateIconMode::FromViews) {
        return;
    }
    HTREEITEM root = FindItemByViewId(viewId);
    if (!root) {
        RecomputeAllBranches();
        return;
    }
    while (const HTREEITEM parent = TreeView_GetParent(m_window, root)) {
        root = parent;
    }
    RecomputeBranch(root);
}

// Text that cannot be loaded as XML changes nothing, and an element whose view id or state is not
// a number is skipped. The states take effect only in Applied mode, as SetViewState checks.
void CNavigationArea::ApplyViewStates(const std::wstring& document)
{
    const xml::Document states = LoadXmlFromString(document);
    if (!states) {
        return;
    }
    for (const xml::Node& view : states.SelectAll(L"//ApplicationView")) {
        const auto viewId = text::TryParseInteger<std::uint32_t>(view.Attribute(L"viewID"));
        const auto state = text::TryParseInteger<std::uint32_t>(view.Attribute(L"state"));
        if (viewId && state) {
            SetViewState(static_cast<int>(*viewId), static_cast<ControlState>(*state));
        }
    }
}

void CNavigationArea::SetViewState(int viewId, ControlState state)
{
    if (m_mode != StateIconMode::Applied) {
        return;
    }
    // Several items may carry the same view id, so the loop does not stop at the first match.
    for (auto& [item, entry] : m_entries) {
        if (entry.viewId == viewId) {
            entry.state = state;
            ShowState(item, state);
        }
    }
}

// Relies on ControlState values rising with severity, as RecomputeBranch does. Only roots are
// read; after RecomputeBranch each of them already holds the worst state of its branch. An empty
// tree answers Normal.
ControlState CNavigationArea::GetOverallState() const
{
    ControlState worst = ControlState::Normal;
    for (const HTREEITEM root : ChildrenOf(nullptr)) {
        if (const auto entry = m_entries.find(root); entry != m_entries.end()) {
            worst = std::max(worst, entry->second.state);
        }
    }
    return worst;
}

LRESULT CNavigationArea::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_HELP:
        ShowActiveViewHelp(m_controller, static_cast<int>(message.As<HELPINFO>().dwContextId));
        return TRUE;
    case WM_COMMAND:
        // The popup menu's choices arrive here because OnRightClick names this window as the
        // menu's owner.
        if (m_contextMenu) {
            m_contextMenu->OnCommand(LOWORD(message.wParam), 0);
        }
        return 0;
    case WM_USER:
        return TRUE;
    case WM_NCCALCSIZE:
        return OnNonClientSize(message);
    case WM_NCPAINT:
        // The default frame is drawn first, so that the margin is painted over it and not the
        // other way round.
        Window::OnMessage(message);
        PaintRootMargin();
        return 0;
    case WM_STYLECHANGED:
        // The margin depends on the style, and the frame is measured again only when asked.
        SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return Window::OnMessage(message);
    default:
        return Window::OnMessage(message);
    }
}

int CNavigationArea::RootMargin() const
{
    return Style() & TVS_LINESATROOT ? 0 : kRootMargin;
}

LRESULT CNavigationArea::OnNonClientSize(const win::Message& message)
{
    const LRESULT result = Window::OnMessage(message);
    // With a nonzero wParam the message carries NCCALCSIZE_PARAMS, whose first rectangle holds the
    // client area after the default handling; otherwise it carries that rectangle alone.
    RECT& client = message.wParam ? message.As<NCCALCSIZE_PARAMS>().rgrc[0] : message.As<RECT>();
    // The minimum keeps the rectangle from turning inside out in a very narrow window: with a
    // margin of 6, a client area from 100 to 103 becomes 103 to 103.
    client.left = std::min(client.left + RootMargin(), client.right);
    return result;
}

// The margin lies outside the client area, so the tree does not paint it, and it is filled here
// through a device context for the whole window. That context counts from the window's corner,
// hence the subtraction: a client area at 206 in a window at 200 with a margin of 6 is filled from
// 0.
void CNavigationArea::PaintRootMargin() const
{
    if (RootMargin() == 0) {
        return;
    }
    RECT window{};
    RECT client{};
    GetWindowRect(m_window, &window);
    GetClientRect(m_window, &client);
    MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const auto background = static_cast<COLORREF>(Send(TVM_GETBKCOLOR));
    const win::ClientDc dc(m_window, DCX_WINDOW | DCX_CACHE);
    win::Fill(
        dc,
        {client.left - window.left - RootMargin(), client.top - window.top, RootMargin(), client.bottom - client.top},
        background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : background);
}

win::Reply CNavigationArea::OnReflected(const win::Message& message)
{
    if (message.id != WM_NOTIFY) {
        return {};
    }
    switch (message.As<NMHDR>().code) {
    // Which of the two comes is up to the parent window.
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW:
        // TRUE forbids the change. The wide structure serves both codes, because only the item
        // handles are read and these lie at the same place in either.
        return OnSelectionChanging(message.As<NMTREEVIEWW>()) ? FALSE : TRUE;
    case NM_RCLICK:
        OnRightClick();
        return 0;
    default:
        return {};
    }
}

// The handler is asked before the view is shown, so a refusal leaves both selection and view as
// they were. Only an event that was handled and disallowed refuses; an item without an entry may
// be selected but shows no view.
bool CNavigationArea::OnSelectionChanging(const NMTREEVIEWW& change)
{
    if (!m_controller) {
        return true;
    }
    const int viewId = ViewIdOf(change.itemNew.hItem);
    if (m_controller->IsConfirmViewChange()) {
        CViewChangingEvent event(ViewIdOf(change.itemOld.hItem), viewId);
        if (m_controller->HandleEvent(event) && !event.IsAllowed()) {
            return false;
        }
    }
    if (viewId != kNoView) {
        m_controller->ShowView(viewId);
    }
    return true;
}

void CNavigationArea::OnRightClick()
{
    const DWORD position = GetMessagePos();
    // These macros keep the sign, which matters on monitors to the left of or above the primary
    // one.
    const POINT onScreen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    TVHITTESTINFO hit{.pt = onScreen};
    ScreenToClient(m_window, &hit.pt);
    if (Send(TVM_HITTEST, 0, &hit)) {
        // Selected before the menu opens, so that the menu appears with the clicked item current,
        // unless the change is refused.
        Send(TVM_SELECTITEM, TVGN_CARET, hit.hItem);
    }
    if (m_contextMenu && onScreen.x >= 0 && onScreen.y >= 0) {
        const POINT place = OntoNearestMonitor(onScreen);
        TrackPopupMenu(m_contextMenu->GetMenu(), TPM_RIGHTBUTTON, place.x, place.y, 0, m_window, nullptr);
    }
}

// Collected into a list first, so that callers can delete items while they go through it. A null
// item gives the roots.
std::vector<HTREEITEM> CNavigationArea::ChildrenOf(HTREEITEM item) const
{
    std::vector<HTREEITEM> children;
    HTREEITEM child = item ? TreeView_GetChild(m_window, item) : TreeView_GetRoot(m_window);
    for (; child; child = TreeView_GetNextSibling(m_window, child)) {
        children.push_back(child);
    }
    return children;
}

int CNavigationArea::ViewIdOf(HTREEITEM item) const
{
    const auto found = m_entries.find(item);
    return item && found != m_entries.end() ? found->second.viewId : kNoView;
}

// A parent is handled before its children, and collapsed items are entered as well, so the action
// reaches every level.
void CNavigationArea::ExpandBelow(HTREEITEM item, UINT action)
{
    for (const HTREEITEM child : ChildrenOf(item)) {
        Send(TVM_EXPAND, action, child);
        ExpandBelow(child, action);
    }
}

// Children are computed first, and the worst of their states and the item's own is stored, shown
// and returned to the parent. An item for which the controller has no view counts as Normal but
// still takes over its children's state.
ControlState CNavigationArea::RecomputeBranch(HTREEITEM item)
{
    const IApplicationView* view = m_controller ? m_controller->GetView(ViewIdOf(item)) : nullptr;
    ControlState worst = view ? view->GetSummarizedState() : ControlState::Normal;
    for (const HTREEITEM child : ChildrenOf(item)) {
        worst = std::max(worst, RecomputeBranch(child));
    }
    if (TreeItemInfo* entry = GetEntry(item)) {
        entry->state = worst;
    }
    ShowState(item, worst);
    return worst;
}

void CNavigationArea::RecomputeAllBranches()
{
    for (const HTREEITEM root : ChildrenOf(nullptr)) {
        RecomputeBranch(root);
    }
}

// Both images are set, because the tree uses the second one for the selected item and the icon
// would otherwise change with the selection.
void CNavigationArea::ShowState(HTREEITEM item, ControlState state)
{
    const int image = m_iconMapping.LookupMapValue(static_cast<int>(state));
    const TVITEMW change{
        .mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE, .hItem = item, .iImage = image, .iSelectedImage = image};
    Send(TVM_SETITEMW, 0, &change);
}
