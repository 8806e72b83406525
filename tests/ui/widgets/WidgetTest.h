#pragma once

#include "platform/com/Error.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "ui/widgets/Widget.h"

/// An empty page on the screen, for the widgets of a test.
class WidgetTest : public testing::Test {
protected:
    WidgetTest() { page.Create(nullptr, {0, 0, 800, 500}, WS_POPUP | WS_VISIBLE); }

    /// How many pixels of the window have the colour.
    static size_t Painted(HWND window, COLORREF colour) { return rig::Screenshot(window).Count(colour); }

    win::Dialog page{Theme::DialogLook()};
};
