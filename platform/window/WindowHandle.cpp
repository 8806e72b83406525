#include "platform/window/WindowHandle.h"

namespace win {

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
    ShowWindow(m_window, show ? SW_SHOWNA : SW_HIDE);
}

bool WindowHandle::IsEnabled() const
{
    return Exists() && IsWindowEnabled(m_window);
}

void WindowHandle::Enable(bool enable) const
{
    EnableWindow(m_window, enable);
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
