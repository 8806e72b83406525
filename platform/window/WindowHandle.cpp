#include "platform/window/WindowHandle.h"

namespace win {

namespace {

bool IsDialog(HWND window)
{
    return window && GetClassLongPtrW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

bool Holds(HWND window, HWND focus)
{
    return focus && (focus == window || IsChild(window, focus));
}

/// Changes a window, and keeps the focus in its dialog when the change disables or hides it: Windows would leave the
/// focus nowhere, or on a control that nobody sees, and the keyboard would be lost. The focus goes to the next control
/// of the dialog, as Tab would take it, or to the dialog itself when no other control can take it.
template <class Change>
void KeepFocus(HWND window, bool leaving, Change change)
{
    const HWND dialog = GetParent(window);
    const bool held = leaving && Holds(window, GetFocus()) && IsDialog(dialog);
    change();
    if (!held) {
        return;
    }
    // Without another control that can take the focus, the search answers the window itself.
    if (const HWND next = GetNextDlgTabItem(dialog, window, FALSE); next && !Holds(window, next)) {
        // As the dialog manager moves the focus, so that a scrolled view brings the control into sight.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    } else {
        SetFocus(dialog);
    }
}

} // namespace

bool WindowHandle::Exists() const
{
    return m_window && IsWindow(m_window);
}

LRESULT WindowHandle::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_window ? SendMessageW(m_window, message, wParam, lParam) : 0;
}

void WindowHandle::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // A null handle would post to the thread, which is the frame's.
    if (m_window) {
        PostMessageW(m_window, message, wParam, lParam);
    }
}

std::wstring WindowHandle::Text() const
{
    std::wstring text(static_cast<size_t>(Send(WM_GETTEXTLENGTH)), L'\0');
    text.resize(static_cast<size_t>(Send(WM_GETTEXT, text.size() + 1, text.data())));
    return text;
}

bool WindowHandle::SetText(std::wstring_view text) const
{
    return m_window && SetWindowTextW(m_window, std::wstring(text).c_str());
}

HFONT WindowHandle::Font() const
{
    return reinterpret_cast<HFONT>(Send(WM_GETFONT));
}

void WindowHandle::SetFont(HFONT font) const
{
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

int WindowHandle::Id() const
{
    return GetDlgCtrlID(m_window);
}

WindowHandle WindowHandle::Parent() const
{
    return GetParent(m_window);
}

DWORD WindowHandle::Style() const
{
    return static_cast<DWORD>(GetWindowLongW(m_window, GWL_STYLE));
}

void WindowHandle::ModifyStyle(DWORD remove, DWORD add) const
{
    SetWindowLongW(m_window, GWL_STYLE, static_cast<LONG>((Style() & ~remove) | add));
}

bool WindowHandle::IsShown() const
{
    return (Style() & WS_VISIBLE) != 0;
}

void WindowHandle::Show(bool show) const
{
    KeepFocus(m_window, !show, [&] { ShowWindow(m_window, show ? SW_SHOWNA : SW_HIDE); });
}

bool WindowHandle::IsEnabled() const
{
    return Exists() && IsWindowEnabled(m_window);
}

void WindowHandle::Enable(bool enable) const
{
    KeepFocus(m_window, !enable, [&] { EnableWindow(m_window, enable); });
}

bool WindowHandle::HasFocus() const
{
    return m_window && GetFocus() == m_window;
}

void WindowHandle::Focus() const
{
    if (m_window) {
        SetFocus(m_window);
    }
}

Box WindowHandle::Bounds() const
{
    RECT rect = ScreenBounds().Rect();
    if (Style() & WS_CHILD) {
        constexpr UINT kCorners = 2;
        MapWindowPoints(HWND_DESKTOP, Parent(), reinterpret_cast<POINT*>(&rect), kCorners);
    }
    return Box::From(rect);
}

Box WindowHandle::ScreenBounds() const
{
    RECT rect{};
    GetWindowRect(m_window, &rect);
    return Box::From(rect);
}

Box WindowHandle::ClientBox() const
{
    RECT rect{};
    GetClientRect(m_window, &rect);
    return Box::From(rect);
}

void WindowHandle::Move(const Box& bounds) const
{
    SetWindowPos(m_window, nullptr, bounds.x, bounds.y, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowHandle::Invalidate() const
{
    // A null handle would repaint the whole desktop.
    if (m_window) {
        InvalidateRect(m_window, nullptr, TRUE);
    }
}

void WindowHandle::StartTimer(UINT_PTR id, UINT milliseconds) const
{
    if (m_window) {
        SetTimer(m_window, id, milliseconds, nullptr);
    }
}

void WindowHandle::StopTimer(UINT_PTR id) const
{
    if (m_window) {
        KillTimer(m_window, id);
    }
}

} // namespace win
