#pragma once

#include "platform/window/WindowHandle.h"

// What a user does to a window, as the messages that the window would get. Points are in its client coordinates.
namespace rig {

/// Dispatches the messages that are waiting.
void PumpMessages();

void PressMouse(win::WindowHandle window, POINT point);
/// With the button held.
void MoveMouse(win::WindowHandle window, POINT point);
void ReleaseMouse(win::WindowHandle window, POINT point);
void Click(win::WindowHandle window, POINT point);
void Drag(win::WindowHandle window, POINT from, POINT to);

void PressKey(win::WindowHandle window, UINT virtualKey);
/// Types over all that an edit field holds.
void TypeOver(win::WindowHandle edit, std::wstring_view text);

} // namespace rig
