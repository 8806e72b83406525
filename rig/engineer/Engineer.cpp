/*
 * Drives a user interface through its windows: it finds the tree, the panes and the controls by
 * class or id, sends them what mouse and keyboard would cause, and reads back what they show.
 * Controls are looked up afresh in the view that is shown at each call, so no handle outlives a
 * change of view. Most actions go through Usable, which throws for what a user could not reach,
 * and end in Settle. The shown view's own timer messages are blanked by HoldBackTimer, so that
 * time passes there only through Tick.
 */
#include "rig/engineer/Engineer.h"

#include "platform/text/Encoding.h"
#include "rig/common/Pump.h"
#include "rig/user/Input.h"

#include <utility>

namespace rig {
namespace {

constexpr UINT_PTR kViewTimer = 1;
// The icon beside a field has the field's id plus this: field 12 has its icon at 20012.
constexpr int kStateIconOffset = 20000;
constexpr int kDashboard = 1;

/// The first window below `parent`, at any depth, that `matches`.
win::WindowHandle FindBelow(HWND parent, const std::function<bool(win::WindowHandle)>& matches)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A child is tested before the windows below it, and those before its next sibling.
        if (const win::WindowHandle found = matches(child) ? win::WindowHandle(child) : FindBelow(child, matches)) {
            return found;
        }
    }
    return {};
}

win::WindowHandle FindOfClass(HWND parent, const wchar_t* className)
{
    return FindBelow(parent, [&](HWND window) {
        wchar_t name[MAX_PATH]{};
        GetClassNameW(window, name, MAX_PATH);
        // Window class names do not distinguish case, so neither does the comparison.
        return lstrcmpiW(name, className) == 0;
    });
}

/// Every window below `parent`, at any depth.
std::vector<win::WindowHandle> WindowsBelow(HWND parent)
{
    std::vector<win::WindowHandle> windows;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        windows.emplace_back(child);
        std::ranges::copy(WindowsBelow(child), std::back_inserter(windows));
    }
    return windows;
}

/// A tooltip belongs to the top-level window, whichever window made it, so every tooltip is asked.
std::vector<win::WindowHandle> ToolTips()
{
    std::vector<win::WindowHandle> tooltips;
    // Each search starts behind the tooltip found last, and null for the parent means the
    // top-level windows.
    for (HWND tooltip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tooltip;
         tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) {
        tooltips.emplace_back(tooltip);
    }
    return tooltips;
}

/// The tips of the window and of the controls below it.
std::vector<std::wstring> TipsWithin(HWND window)
{
    std::vector<std::wstring> tips;
    for (const win::WindowHandle tooltip : ToolTips()) {
        for (WPARAM index = 0; std::cmp_less(index, tooltip.Send(TTM_GETTOOLCOUNT)); ++index) {
            wchar_t text[INFOTIPSIZE]{};
            TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .lpszText = text};
            if (tooltip.Send(TTM_ENUMTOOLSW, index, &tool) && (tool.hwnd == window || IsChild(window, tool.hwnd))) {
                // The enumeration has filled in the window and id by which this message finds the
                // tool.
                tooltip.Send(TTM_GETTEXTW, INFOTIPSIZE, &tool);
                tips.emplace_back(text);
            }
        }
    }
    return tips;
}

/// The tip that a tooltip shows now for the control, or without one for any control; nothing when none shows.
std::wstring ShownTipOf(HWND control = nullptr)
{
    for (const win::WindowHandle tooltip : ToolTips()) {
        wchar_t text[INFOTIPSIZE]{};
        TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .lpszText = text};
        // A tool that stands for a whole control carries the control's handle as its id.
        if (tooltip.IsShown() && tooltip.Send(TTM_GETCURRENTTOOLW, 0, &tool) &&
            (!control || tool.uId == reinterpret_cast<UINT_PTR>(control))) {
            return text;
        }
    }
    return {};
}

int ViewIdOf(win::WindowHandle tree, HTREEITEM item)
{
    TVITEMW data{.mask = TVIF_PARAM, .hItem = item};
    // The tree keeps the view's id in the item's parameter. No item gives 0, and so a tree without
    // a selection reports view 0.
    return item && tree.Send(TVM_GETITEMW, 0, &data) ? static_cast<int>(data.lParam) : 0;
}

/// The item, its later siblings and all below them.
std::vector<HTREEITEM> ItemsFrom(HWND tree, HTREEITEM item)
{
    std::vector<HTREEITEM> items;
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        items.push_back(item);
        std::ranges::copy(ItemsFrom(tree, TreeView_GetChild(tree, item)), std::back_inserter(items));
    }
    return items;
}

// Siblings are parted by spaces and children put in parentheses. For 1 and 2, with 21 and 22 below
// 2, the first round gives "1", the second adds " 2" and then "(21 22)", which makes "1 2(21 22)".
std::string OutlineFrom(HWND tree, HTREEITEM item)
{
    std::string outline;
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        outline += (outline.empty() ? "" : " ") + std::to_string(ViewIdOf(tree, item));
        if (const HTREEITEM child = TreeView_GetChild(tree, item)) {
            outline += '(' + OutlineFrom(tree, child) + ')';
        }
    }
    return outline;
}

// Tells the parent what the control itself would after a user's action, with the id in the low
// word and the code in the high one.
void Notify(win::WindowHandle control, UINT code)
{
    control.Parent().Send(WM_COMMAND, MAKEWPARAM(control.Id(), code), control.Hwnd());
}

} // namespace

bool SelectView(const FunctionWindow& function, int viewId)
{
    const win::WindowHandle tree = FindOfClass(function, WC_TREEVIEWW);
    const std::vector<HTREEITEM> items = ItemsFrom(tree, TreeView_GetRoot(tree));
    const auto item = std::ranges::find(items, viewId, std::bind_front(ViewIdOf, tree));
    // A tree that is missing yields no items and so false, as does one that refuses the new
    // selection.
    return item != items.end() && tree.IsShown() && tree.IsEnabled() && TreeView_SelectItem(tree, *item);
}

Engineer::Engineer(const Device& device, int functionId, com::Ptr<IUnknown> control)
    : m_window(device, functionId, nullptr, std::move(control)), m_settler(device)
{
    // The members exist by now, the timer hook among them, so the view's clock is already held
    // while this settles.
    Settle();
}

void Engineer::TickWithoutSettling() const
{
    // Sent straight to the window procedure, it does not pass through the message queue, where the
    // hook would blank it.
    View().Send(WM_TIMER, kViewTimer);
}

void Engineer::Tick(int times)
{
    for (int tick = 0; tick < times; ++tick) {
        TickWithoutSettling();
        Settle();
    }
}

void Engineer::TickUntil(const std::function<bool()>& condition, int limit)
{
    // The condition is tested before each tick and once after the last: a limit of 200 allows 200
    // ticks and 201 tests, and a condition that holds at once costs no tick.
    for (int tick = 0; !condition(); ++tick) {
        if (tick == limit) {
            throw std::runtime_error("View " + std::to_string(ShownViewId()) + " never got there");
        }
        Tick();
    }
}

void Engineer::AwaitDashboard()
{
    TickUntil([this] { return SelectedViewId() == kDashboard; });
}

void Engineer::Open(int viewId)
{
    if (!SelectView(m_window, viewId)) {
        throw std::runtime_error("The tree does not lead to view " + std::to_string(viewId));
    }
    Settle();
}

std::vector<int> Engineer::ViewIds() const
{
    const win::WindowHandle tree = NavigationTree();
    std::vector<int> ids;
    for (const HTREEITEM item : ItemsFrom(tree, TreeView_GetRoot(tree))) {
        ids.push_back(ViewIdOf(tree, item));
    }
    return ids;
}

std::string Engineer::Tree() const
{
    return OutlineFrom(NavigationTree(), TreeView_GetRoot(NavigationTree()));
}

int Engineer::SelectedViewId() const
{
    return ViewIdOf(NavigationTree(), TreeView_GetSelection(NavigationTree()));
}

win::WindowHandle Engineer::View() const
{
    const win::WindowHandle tree = NavigationTree();
    // The views are siblings of the tree, so the search runs through all windows of its parent and
    // takes the first shown one besides the tree.
    for (HWND pane = GetWindow(tree, GW_HWNDFIRST); pane; pane = GetWindow(pane, GW_HWNDNEXT)) {
        if (pane != tree && win::WindowHandle(pane).IsShown()) {
            return pane;
        }
    }
    return {};
}

win::WindowHandle Engineer::Item(int id) const
{
    const win::WindowHandle item = View().Item(id);
    if (!item) {
        throw std::runtime_error("View " + std::to_string(ShownViewId()) + " has no control " + std::to_string(id));
    }
    return item;
}

std::string Engineer::Text(int id) const
{
    return text::ToUtf8(Item(id).Text());
}

bool Engineer::IsShown(int id) const
{
    // Goes past Item, which would throw for a control that does not exist.
    return View().Item(id).IsShown();
}

Mark Engineer::MarkOf(int id) const
{
    return static_cast<Mark>(GetWindowLongPtrW(Item(id + kStateIconOffset), GWLP_USERDATA));
}

std::vector<std::string> Engineer::Texts() const
{
    std::vector<std::string> texts;
    const auto add = [&](std::wstring_view text) { texts.push_back(text::ToUtf8(text)); };
    for (const win::WindowHandle window : WindowsBelow(View())) {
        add(window.Text());
    }
    std::ranges::for_each(TipsWithin(View()), add);
    return texts;
}

std::string Engineer::TipShownOver(int id)
{
    // A tip that shows at once: the wait is for the tip, not for the clock.
    constexpr LPARAM kAtOnce = 1;
    for (const win::WindowHandle tooltip : ToolTips()) {
        tooltip.Send(TTM_SETDELAYTIME, TTDT_INITIAL, kAtOnce);
        tooltip.Send(TTM_SETDELAYTIME, TTDT_RESHOW, kAtOnce);
    }
    // Item rather than Usable, since a disabled control can have a tip too.
    const win::WindowHandle control = Item(id);
    SetForegroundWindow(m_window);
    // The cursor comes from outside the window, as a user's does, and no tip shown before stays. It leaves again
    // afterwards: while it rests on a tool, the tooltip looks under it at every reshow delay, here at once.
    const win::Box outside = m_window.ScreenBounds();
    const auto leave = [&] {
        SetCursorPos(outside.Right(), outside.Bottom());
        if (!PumpUntil([] { return ShownTipOf().empty(); })) {
            throw std::runtime_error("A tip stays when the cursor has left the window");
        }
    };
    // A tip left over from before would otherwise be taken for the new one.
    leave();
    const POINT middle = control.ScreenBounds().Centre();
    SetCursorPos(middle.x, middle.y);
    std::wstring tip;
    // The condition stores the text as it looks, because the tip is gone once the cursor has left.
    // When the wait runs out, `tip` is empty.
    const bool shown = PumpUntil([&] { return !(tip = ShownTipOf(control)).empty(); });
    leave();
    return shown ? text::ToUtf8(tip) : std::string();
}

void Engineer::Click(int id)
{
    const win::WindowHandle button = Usable(id);
    // Taking the focus comes first, as with the mouse, and may well disable the button.
    if ((button.Style() & BS_TYPEMASK) != BS_AUTORADIOBUTTON) {
        // Radio buttons are left out because they can report a click merely on getting the focus,
        // which would add to the one below.
        button.Focus();
    }
    // Looked up again, so that a button which the change of focus has disabled throws instead of
    // being clicked.
    Usable(id).Send(BM_CLICK);
    Settle();
}

void Engineer::Type(int id, std::wstring_view text)
{
    const win::WindowHandle inner = FindOfClass(Usable(id), WC_EDITW);
    // A plain edit field has no edit below it and is itself the one to type into.
    const win::WindowHandle edit = inner ? inner : Usable(id);
    edit.Focus();
    TypeOver(edit, text);
    // Moving the focus away makes the field lose it, as when a user has finished the entry.
    m_window.Focus();
    Settle();
}

void Engineer::Pick(int id, int position)
{
    const win::ComboBox combo(Usable(id));
    combo.Select(position);
    // A combo box sends no notification when a program sets its selection, so the parent would not
    // learn of it.
    Notify(combo, CBN_SELCHANGE);
    Settle();
}

void Engineer::Focus(int id) const
{
    const win::WindowHandle control = Usable(id);
    // The message that a mouse press sends ahead of itself, with the top-level window, the hit
    // test and the button message, but without the press.
    control.Send(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(GetAncestor(control, GA_ROOT)),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    control.Focus();
}

void Engineer::Press(UINT virtualKey)
{
    constexpr LPARAM kDown = 1;
    // Repeat count 1 in the low word; the two top bits say that the key was down before and is now
    // being released.
    constexpr LPARAM kUp = 0xC0000001;
    for (const auto& [message, state] : {std::pair<UINT, LPARAM>{WM_KEYDOWN, kDown}, {WM_KEYUP, kUp}}) {
        // The focus is asked for each message, since the key going down may move it and the
        // release then belongs to the new control.
        MSG key{.hwnd = GetFocus(), .message = message, .wParam = virtualKey, .lParam = state};
        if (!key.hwnd && message == WM_KEYDOWN) {
            throw std::runtime_error("No control has the focus");
        }
        // Where pressing the key has taken the focus away, its release goes nowhere.
        if (key.hwnd && !m_window.Translate(key)) {
            // For a key that types a character this posts a WM_CHAR, which is dispatched later
            // from the queue.
            TranslateMessage(&key);
            DispatchMessageW(&key);
        }
    }
    Settle();
}

void Engineer::ClickTool(int command)
{
    RECT button{};
    // The toolbar is asked by command id, not by position, and answers 0 for a command it does not
    // have.
    if (!Toolbar().IsShown() || !Toolbar().Send(TB_GETRECT, command, &button)) {
        throw std::runtime_error("The toolbar has no button " + std::to_string(command));
    }
    // Qualified, because within the class the name means Click(int).
    rig::Click(Toolbar(), win::Box::From(button).Centre());
    Settle();
}

win::WindowHandle Engineer::NavigationTree() const
{
    return FindOfClass(m_window, WC_TREEVIEWW);
}

win::WindowHandle Engineer::Toolbar() const
{
    return FindOfClass(m_window, TOOLBARCLASSNAMEW);
}

std::string Engineer::StatusPane(int pane) const
{
    const win::WindowHandle bar = FindOfClass(m_window, STATUSCLASSNAMEW);
    // The low word is the length; the high word says how the pane is drawn. SB_GETTEXTW also
    // writes a terminator, which falls on the string's own: a text of 5 characters fills 5 and the
    // null behind them.
    std::wstring shown(LOWORD(bar.Send(SB_GETTEXTLENGTHW, pane)), L'\0');
    bar.Send(SB_GETTEXTW, pane, shown.data());
    return text::ToUtf8(shown);
}

std::string Engineer::IdentificationLine(int id) const
{
    const auto isLine = [&](win::WindowHandle window) {
        // The id alone may occur elsewhere in the window, so the line must also lie exactly two
        // levels below the control's window.
        return window.Id() == id && window.Parent().Parent().Hwnd() == m_window.ControlWindow();
    };
    return text::ToUtf8(FindBelow(m_window, isLine).Text());
}

win::WindowHandle Engineer::Usable(int id) const
{
    const win::WindowHandle item = Item(id);
    if (!item.IsShown() || !item.IsEnabled()) {
        throw std::runtime_error("Control " + std::to_string(id) + " is hidden or disabled");
    }
    return item;
}

void Engineer::HoldBackTimer(MSG& message) const
{
    // A timer without a window has a null handle, which would equal View() while no view is shown,
    // hence the check. As WM_NULL the message still goes through the loop but has no effect.
    // Timers of other windows pass unchanged.
    if (message.message == WM_TIMER && message.hwnd && message.hwnd == View()) {
        message.message = WM_NULL;
    }
}

} // namespace rig
