#include "platform/com/Handles.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageHook.h"
#include "platform/window/ToolTip.h"
#include "rig/common/Pump.h"

#include <gmock/gmock.h>

#include <commctrl.h>

#include <cstddef>

namespace {

using win::Box;
namespace kind = win::kind;

/// A window on the screen whose controls have tips, with the mouse relayed to its tooltip as a view relays it. The
/// real cursor goes over the controls, so the system decides which window hears the mouse.
class ToolTipUnderTheCursor : public testing::Test {
protected:
    ToolTipUnderTheCursor()
    {
        m_dialog.Create(nullptr, {0, 0, 400, 300}, WS_POPUP | WS_VISIBLE);
        SetForegroundWindow(m_dialog);
        m_tips.Create(m_dialog, win::ToolTip::Mouse::Relayed);
        // Shown at once, so that a test waits for the tip and not for the clock.
        m_tips.Send(TTM_SETDELAYTIME, TTDT_INITIAL, 1);
        m_tips.Send(TTM_SETDELAYTIME, TTDT_RESHOW, 1);
    }

    win::WindowHandle Add(HWND parent, const win::ControlKind& kind, const Box& bounds, std::wstring_view tip)
    {
        const win::WindowHandle control = win::CreateControl(parent, {++m_lastId, kind, bounds, L"Control"});
        m_tips.SetTip(control, tip);
        return control;
    }

    /// The tip that shows once the cursor rests on the middle of the control, if it is the control's own.
    std::wstring ShownOver(win::WindowHandle control)
    {
        const POINT middle = control.ScreenBounds().Centre();
        SetCursorPos(middle.x, middle.y);
        wchar_t text[INFOTIPSIZE]{};
        TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .lpszText = text};
        const bool shown = rig::PumpUntil([&] {
            return m_tips.IsShown() && m_tips.Send(TTM_GETCURRENTTOOLW, 0, &tool) &&
                   tool.uId == reinterpret_cast<UINT_PTR>(control.Hwnd());
        });
        return shown ? text : L"(no tip of its own)";
    }

    win::Dialog m_dialog;
    win::ToolTip m_tips;
    win::MessageHook m_relay{[this](MSG& message) {
        if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
            m_tips.Relay(message);
        }
    }};
    int m_lastId = 0;
};

TEST_F(ToolTipUnderTheCursor, ShowsOverEveryControlWithATipEnabledOrNot)
{
    const win::WindowHandle button = Add(m_dialog, kind::kButton, {10, 10, 100, 30}, L"Writes the settings");
    const win::WindowHandle box = Add(m_dialog, kind::kCheckBox.With(WS_DISABLED), {10, 50, 100, 20}, L"ESD signal");
    const win::WindowHandle label = Add(m_dialog, kind::kLabel, {10, 80, 100, 20}, L"What the label names");
    // A group box on top of its boxes lets the mouse through, and the boxes lie on a panel of their own.
    Add(m_dialog, kind::kGroupBox, {150, 10, 230, 150}, L"");
    win::Dialog panel;
    panel.Create(m_dialog, {160, 30, 210, 120}, WS_CHILD | WS_VISIBLE);
    const win::WindowHandle inner = Add(panel, kind::kCheckBox.With(WS_DISABLED), {10, 10, 120, 20}, L"Inhibit");
    const win::WindowHandle enabled = Add(panel, kind::kCheckBox, {10, 40, 120, 20}, L"Local selected");

    const std::pair<win::WindowHandle, const wchar_t*> cases[] = {
        {button, L"Writes the settings"}, {box, L"ESD signal"}, {label, L"What the label names"}, {inner, L"Inhibit"},
        {enabled, L"Local selected"},     {box, L"ESD signal"},
    };
    for (const auto& [control, tip] : cases) {
        EXPECT_EQ(ShownOver(control), tip) << tip;
    }
}

TEST_F(ToolTipUnderTheCursor, ShowsTheTipOfWhatIsShownThereNow)
{
    const win::WindowHandle box = Add(m_dialog, kind::kCheckBox.With(WS_DISABLED), {10, 10, 100, 20}, L"Moved");
    const win::WindowHandle hidden = Add(m_dialog, kind::kCheckBox, {10, 100, 100, 20}, L"Hidden");
    const win::WindowHandle beneath = Add(m_dialog, kind::kCheckBox.With(WS_DISABLED), {10, 100, 100, 20}, L"Beneath");
    // A frame with a tip of its own, open in the middle as a panel is, and a box in the opening.
    const win::WindowHandle frame = Add(m_dialog, kind::kLabel.With(SS_NOTIFY), {150, 10, 200, 100}, L"Frame");
    const win::WindowHandle framed = Add(m_dialog, kind::kCheckBox.With(WS_DISABLED), {200, 50, 100, 20}, L"Framed");
    win::UniqueRegion ring(CreateRectRgn(0, 0, 200, 100));
    const win::UniqueRegion opening(CreateRectRgn(10, 10, 190, 90));
    CombineRgn(ring.get(), ring.get(), opening.get(), RGN_DIFF);
    SetWindowRgn(frame, ring.release(), TRUE);

    box.Move({200, 200, 100, 20});
    EXPECT_EQ(ShownOver(box), L"Moved");
    EXPECT_EQ(ShownOver(hidden), L"Hidden");
    hidden.Show(false);
    EXPECT_EQ(ShownOver(beneath), L"Beneath");
    EXPECT_EQ(ShownOver(framed), L"Framed");
}

/// The blocks of the process heap in use, where the common controls keep their records of a window.
std::size_t BlocksInUse()
{
    std::size_t count = 0;
    const HANDLE heap = GetProcessHeap();
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        count += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? 1 : 0;
    }
    HeapUnlock(heap);
    return count;
}

TEST(WatchedToolTip, ShowsTheTipOfAnAreaAndKeepsNothingOfAWindowThatGoesBeforeIt)
{
    win::Dialog top;
    top.Create(nullptr, {0, 0, 400, 300}, WS_POPUP | WS_VISIBLE);
    SetForegroundWindow(top);
    // As a plot's: its tooltip belongs to the top-level window, and outlives the plot's window.
    const auto showAndClose = [&](bool hover) {
        win::Dialog area;
        area.Create(top, {50, 50, 200, 100}, WS_CHILD | WS_VISIBLE);
        win::ToolTip tips;
        tips.Create(area);
        tips.Send(TTM_SETDELAYTIME, TTDT_INITIAL, 1);
        tips.SetAreaTip(1, {0, 0, 100, 100}, L"Zoom Box");
        tips.SetAreaTip(2, {100, 0, 100, 100}, L"Cursor");
        std::wstring shown;
        if (hover) {
            const POINT middle = area.ScreenBounds().Centre();
            SetCursorPos(middle.x - 50, middle.y);
            wchar_t text[INFOTIPSIZE]{};
            TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .lpszText = text};
            EXPECT_TRUE(rig::PumpUntil(
                [&] { return tips.IsShown() && tips.Send(TTM_GETCURRENTTOOLW, 0, &tool) && tool.uId == 1; }));
            shown = text;
        }
        area.Destroy();
        EXPECT_EQ(tips.Send(TTM_GETTOOLCOUNT), 0);
        return shown;
    };
    EXPECT_EQ(showAndClose(true), L"Zoom Box");
    const std::size_t before = BlocksInUse();
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        showAndClose(false);
    }
    EXPECT_LE(BlocksInUse(), before);
}

} // namespace
