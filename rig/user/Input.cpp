#include "rig/user/Input.h"

#include "platform/window/Controls.h"

namespace rig {

namespace {

void SendMouse(win::WindowHandle window, UINT message, WPARAM buttons, POINT point)
{
    if (window.IsEnabled()) {
        window.Send(message, buttons, MAKELPARAM(point.x, point.y));
    }
}

} // namespace

void PumpMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PressMouse(win::WindowHandle window, POINT point)
{
    SendMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
}

void MoveMouse(win::WindowHandle window, POINT point)
{
    SendMouse(window, WM_MOUSEMOVE, MK_LBUTTON, point);
}

void ReleaseMouse(win::WindowHandle window, POINT point)
{
    SendMouse(window, WM_LBUTTONUP, 0, point);
}

void Click(win::WindowHandle window, POINT point)
{
    PressMouse(window, point);
    ReleaseMouse(window, point);
}

void Drag(win::WindowHandle window, POINT from, POINT to)
{
    PressMouse(window, from);
    MoveMouse(window, to);
    ReleaseMouse(window, to);
}

void PressKey(win::WindowHandle window, UINT virtualKey)
{
    if (window.IsEnabled()) {
        window.Send(WM_KEYDOWN, virtualKey);
        window.Send(WM_KEYUP, virtualKey);
    }
}

void TypeOver(win::WindowHandle edit, std::wstring_view text)
{
    if (!edit.IsEnabled()) {
        return;
    }
    edit.Focus();
    win::Edit(edit.Hwnd()).SelectAll();
    edit.Send(WM_CLEAR);
    for (const wchar_t character : text) {
        edit.Send(WM_CHAR, character);
    }
}

} // namespace rig
