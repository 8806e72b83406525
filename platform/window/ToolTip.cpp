#include "platform/window/ToolTip.h"

#include "platform/com/Handles.h"

#include <commctrl.h>

#include <vector>

namespace win {

namespace {

constexpr int kMaximumWidth = 300;

TTTOOLINFOW Describe(HWND window, UINT_PTR id)
{
    TTTOOLINFOW tool{};
    // The largest size that every version of the common controls accepts.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    tool.uId = id;
    return tool;
}

/// The mouse messages whose point is in the client coordinates of their window. A wheel's is on the screen.
bool HasClientPoint(UINT message)
{
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

/// Whether the window is shown at this point of the screen, within its region if it has one.
bool Covers(WindowHandle window, POINT screen)
{
    const Box bounds = window.ScreenBounds();
    if (!window.IsShown() || !bounds.Contains(screen)) {
        return false;
    }
    const UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(window, region.get()) == ERROR ||
           PtInRegion(region.get(), screen.x - bounds.x, screen.y - bounds.y);
}

/// The window's children from the top down, as they are when asked: a walk over them ends whatever becomes of them
/// meanwhile, and one that is gone by then is not shown. A process has at most some ten thousand windows, so a longer
/// chain of siblings has gone round, as when another thread keeps moving them.
std::vector<WindowHandle> ChildrenOf(HWND window)
{
    constexpr std::size_t kMostWindows = 10'000;
    std::vector<WindowHandle> children;
    for (HWND child = GetWindow(window, GW_CHILD); child && children.size() < kMostWindows;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.emplace_back(child);
    }
    return children;
}

bool HasInClientArea(WindowHandle window, POINT screen)
{
    ScreenToClient(window, &screen);
    return window.ClientBox().Contains(screen);
}

} // namespace

void ToolTip::Create(HWND owner, Mouse mouse, DWORD style)
{
    m_owner = owner;
    m_mouse = mouse;
    Window::Create({.base = TOOLTIPS_CLASSW}, owner, {.style = WS_POPUP | TTS_NOPREFIX | style});
    Send(TTM_SETMAXTIPWIDTH, 0, kMaximumWidth);
    Send(TTM_ACTIVATE, TRUE);
}

void ToolTip::SetTip(HWND control, std::wstring_view text) const
{
    if (IsWindow(control)) {
        Replace(GetParent(control), reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND, {}, text);
    }
}

std::wstring ToolTip::Tip(HWND control) const
{
    wchar_t text[INFOTIPSIZE]{};
    TTTOOLINFOW tool = Describe(GetParent(control), reinterpret_cast<UINT_PTR>(control));
    tool.lpszText = text;
    Send(TTM_GETTEXTW, INFOTIPSIZE, &tool);
    return text;
}

void ToolTip::SetAreaTip(UINT_PTR id, const Box& area, std::wstring_view text) const
{
    Replace(m_owner, id, 0, area, text);
}

void ToolTip::Relay(const MSG& message) const
{
    MSG relayed = message;
    if (HasClientPoint(message.message) && IsWindow(message.hwnd)) {
        POINT point = Message{message.hwnd, message.message, message.wParam, message.lParam}.Point();
        ClientToScreen(message.hwnd, &point);
        relayed.hwnd = TipWindowAt(message.hwnd, point);
        ScreenToClient(relayed.hwnd, &point);
        relayed.lParam = MAKELPARAM(point.x, point.y);
    }
    Send(TTM_RELAYEVENT, 0, &relayed);
}

LRESULT ToolTip::OnMessage(const Message& message)
{
    // The tooltip asks which window is under the cursor when its delay has passed, to see whether it is still over
    // the tool.
    if (message.id == TTM_WINDOWFROMPOINT && message.lParam) {
        const POINT screen = message.As<POINT>();
        const HWND found = WindowFromPoint(screen);
        return reinterpret_cast<LRESULT>(found ? TipWindowAt(found, screen) : nullptr);
    }
    return Window::OnMessage(message);
}

HWND ToolTip::TipWindowAt(HWND found, POINT screen) const
{
    if (const HWND inner = TippedWithin(found, screen)) {
        return inner;
    }
    for (HWND around = found; GetWindowLongW(around, GWL_STYLE) & WS_CHILD;) {
        around = GetParent(around);
        if (!Tip(around).empty()) {
            return around;
        }
    }
    return found;
}

HWND ToolTip::TippedWithin(HWND window, POINT screen) const
{
    if (HasInClientArea(window, screen)) {
        // Siblings from the top down. One with no tip in it hides nothing beneath it, as a group box lets the mouse by.
        for (const WindowHandle child : ChildrenOf(window)) {
            if (const HWND tipped = Covers(child, screen) ? TippedWithin(child, screen) : nullptr) {
                return tipped;
            }
        }
    }
    return Tip(window).empty() ? nullptr : window;
}

void ToolTip::Replace(HWND window, UINT_PTR id, UINT flags, const Box& area, std::wstring_view text) const
{
    TTTOOLINFOW tool = Describe(window, id);
    tool.uFlags = flags | (m_mouse == Mouse::Watched ? TTF_SUBCLASS : 0);
    Send(TTM_DELTOOLW, 0, &tool);
    if (!text.empty()) {
        std::wstring copy(text);
        tool.lpszText = copy.data();
        tool.rect = area.Rect();
        Send(TTM_ADDTOOLW, 0, &tool);
    }
}

} // namespace win
