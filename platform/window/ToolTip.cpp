#include "platform/window/ToolTip.h"

#include "platform/com/Handles.h"
#include "platform/window/Subclass.h"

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

/// The window that a tool stands for, whose mouse it is about.
HWND ToolWindow(const TTTOOLINFOW& tool)
{
    return tool.uFlags & TTF_IDISHWND ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
}

/// The tools of a tooltip, as they are when asked.
std::vector<TTTOOLINFOW> ToolsOf(HWND tooltip)
{
    std::vector<TTTOOLINFOW> tools;
    const auto count = static_cast<UINT>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (UINT index = 0; index < count; ++index) {
        // Some versions copy the text too.
        wchar_t text[INFOTIPSIZE]{};
        TTTOOLINFOW tool = Describe(nullptr, 0);
        tool.lpszText = text;
        if (SendMessageW(tooltip, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&tool))) {
            tool.lpszText = nullptr;
            tools.push_back(tool);
        }
    }
    return tools;
}

bool HasInClientArea(WindowHandle window, POINT screen)
{
    ScreenToClient(window, &screen);
    return window.ClientBox().Contains(screen);
}

} // namespace

ToolTip::~ToolTip()
{
    Unwatch();
}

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
    tool.uFlags = flags;
    Send(TTM_DELTOOLW, 0, &tool);
    if (text.empty()) {
        return;
    }
    std::wstring copy(text);
    tool.lpszText = copy.data();
    tool.rect = area.Rect();
    // The common controls' own watch (TTF_SUBCLASS) stays on a window that goes before the tooltip, for good.
    if (Send(TTM_ADDTOOLW, 0, &tool) && m_mouse == Mouse::Watched) {
        AddSubclass(ToolWindow(tool), Watch, reinterpret_cast<DWORD_PTR>(Hwnd()));
    }
}

LRESULT ToolTip::Watch(HWND window, UINT id, WPARAM wParam, LPARAM lParam, DWORD_PTR tooltip)
{
    const auto tips = reinterpret_cast<HWND>(tooltip);
    if (HasClientPoint(id)) {
        const DWORD at = GetMessagePos();
        MSG message{window,
                    id,
                    wParam,
                    lParam,
                    static_cast<DWORD>(GetMessageTime()),
                    {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}};
        SendMessageW(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
    } else if (id == WM_NCDESTROY) {
        for (TTTOOLINFOW& tool : ToolsOf(tips)) {
            if (ToolWindow(tool) == window) {
                SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            }
        }
    }
    return DefSubclassProc(window, id, wParam, lParam);
}

void ToolTip::Unwatch() const
{
    if (m_mouse != Mouse::Watched || !IsWindow(Hwnd())) {
        return;
    }
    for (const TTTOOLINFOW& tool : ToolsOf(Hwnd())) {
        RemoveSubclass(ToolWindow(tool), Watch);
    }
}

} // namespace win
