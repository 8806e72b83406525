/*
 * Checks three controls that take a number from the user: a gauge with a pointer to drag, an
 * output field that a poll also writes to, and a spin box with limits. Each fixture creates its
 * control on the test page, and the first two record what the control reports. The tests set user
 * input against interference from outside, such as new values, lost capture, lost focus or
 * disabling, and check which side wins and that nothing is reported twice.
 */
#include "tests/ui/widgets/WidgetTest.h"
#include "platform/window/ole/ControlKeys.h"
#include "ui/widgets/gauges/LinearGauge.h"
#include "ui/widgets/inputs/AnalogOutput.h"
#include "ui/widgets/inputs/SpinEdit.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Pointer : public WidgetTest {
protected:
    Pointer()
    {
        // A track of 200 pixels, so two to the unit.
        gauge.Create(page, {0, 0, 90, 218});
        gauge.OnPointerMoving([this] { events.push_back(L"moving " + ShowNumber(gauge.PointerValue())); });
        gauge.OnDragCancelled([this] { events.push_back(L"cancelled"); });
        gauge.OnPointerReleased([this] { events.push_back(L"released " + ShowNumber(gauge.PointerValue())); });
        // The callbacks are already in place here, and tests that expect no events show that a
        // value set by the program is not reported as a movement.
        gauge.SetPointerValue(40);
        gauge.SetPointerMovable(true);
    }

    CLinearGauge gauge;
    std::vector<std::wstring> events;
};

TEST_F(Pointer, FollowsADragAsFarAsTheScaleReaches)
{
    // The press lands at 41, two pixels off the pointer at 40, and that distance is kept through
    // the drag: moving to 61 gives 60. Far above the scale the value stops at 100.
    rig::PressMouse(gauge, gauge.PointerAt(41));
    rig::MoveMouse(gauge, gauge.PointerAt(61));
    rig::MoveMouse(gauge, {0, -500});
    rig::ReleaseMouse(gauge, {0, -500});
    rig::MoveMouse(gauge, gauge.PointerAt(10));
    EXPECT_THAT(events, ElementsAre(L"moving 60", L"moving 100", L"released 100"));
    EXPECT_EQ(gauge.Text(), L"0 (0 to 100), pointer 100");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Pointer, MovesForNothingButADragOfItself)
{
    // A click slightly off the pointer's value must not pull it to 41, and a drag that starts at
    // 80 has not taken hold of it at all.
    rig::Click(gauge, gauge.PointerAt(41));
    rig::Drag(gauge, gauge.PointerAt(80), gauge.PointerAt(90));
    gauge.SetPointerMovable(false);
    rig::Drag(gauge, gauge.PointerAt(40), gauge.PointerAt(90));
    EXPECT_EQ(gauge.PointerValue(), 40);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(Pointer, IsNotReleasedWhenItIsTakenFromTheUser)
{
    // Disabling comes last because the loop makes the pointer movable again but does not enable
    // the window.
    const std::function<void()> endings[] = {[this] { SetCapture(page); }, [this] { gauge.Send(WM_CANCELMODE); },
                                             [this] { gauge.SetPointerMovable(false); },
                                             [this] { gauge.Enable(false); }};
    for (const auto& end : endings) {
        events.clear();
        gauge.SetPointerValue(40);
        gauge.SetPointerMovable(true);
        rig::PressMouse(gauge, gauge.PointerAt(40));
        rig::MoveMouse(gauge, gauge.PointerAt(50));
        end();
        EXPECT_THAT(events, ElementsAre(L"moving 50", L"cancelled"));
        // This drag starts in the corner, away from the pointer, so the two events of the broken
        // drag must remain the only ones.
        rig::Drag(gauge, {}, gauge.PointerAt(70));
        EXPECT_EQ(events.size(), 2u);
    }
}

class Output : public WidgetTest {
protected:
    Output()
    {
        output.Create(page, {0, 0, 100, 22});
        output.OnValueEntered([this] { entered.push_back(output.Value()); });
        output.SetUnitText(L" %");
        output.SetAcceptsInput(true);
        output.SetValue(37);
    }

    CAnalogOutput output;
    std::vector<double> entered;
};

TEST_F(Output, APollLeavesWhatIsBeingTypedAndEnterTakesItOnce)
{
    rig::TypeOver(output.Field(), L"62.");
    // The new value goes in behind the typing: the field goes on from "62." to "62.5", while the
    // control's own text already says 38.0 %.
    output.SetValue(38);
    output.Field().Send(WM_CHAR, L'5');
    EXPECT_EQ(output.Field().Text(), L"62.5");
    EXPECT_EQ(output.Text(), L"38.0 %");

    rig::PressKey(output.Field(), VK_RETURN);
    output.SetValue(39);
    // Nothing has been typed since the first Enter, so this one must not report the polled 39 as
    // an entry.
    rig::PressKey(output.Field(), VK_RETURN);
    EXPECT_THAT(entered, ElementsAre(62.5));
    EXPECT_EQ(output.Field().Text(), L"39.0");
}

TEST_F(Output, TypingAfterAPollReplacesTheWholeNumber)
{
    rig::Click(output, {95, 10});
    // The field has the focus but nothing is typed yet, so the poll may replace its text. The
    // whole number has to be selected afterwards, or the 5 would be added to "38.0" instead of
    // replacing it.
    output.SetValue(38);
    output.Field().Send(WM_CHAR, L'5');
    rig::PressKey(output.Field(), VK_RETURN);
    EXPECT_THAT(entered, ElementsAre(5));
}

TEST_F(Output, AnEntryThatIsNotConfirmedOrNoNumberIsDiscarded)
{
    // The third ending makes the text "99x", which the Enter in the loop has to refuse; after the
    // others that Enter finds nothing left to take. Refusing input stays last, since the loop does
    // not allow it again.
    const std::function<void()> endings[] = {[this] { rig::PressKey(output.Field(), VK_ESCAPE); },
                                             [this] { page.Focus(); }, [this] { output.Field().Send(WM_CHAR, L'x'); },
                                             [this] { output.SetAcceptsInput(false); }};
    for (const auto& end : endings) {
        rig::TypeOver(output.Field(), L"99");
        end();
        output.Field().Send(WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(output.Field().Text(), L"37.0");
    }
    EXPECT_THAT(entered, IsEmpty());
    EXPECT_FALSE(output.Field().IsShown());
}

TEST_F(Output, TheDialogTabsToItAndLeavesItTheEnterAndEscapeKeysWhileSomethingIsTyped)
{
    EXPECT_EQ(GetNextDlgTabItem(page, nullptr, FALSE), output.Field().Hwnd());
    rig::TypeOver(output.Field(), L"12");
    MSG enter{output.Field(), WM_KEYDOWN, VK_RETURN};
    // IsDialogMessageW asks the control whether it wants the key before it turns Enter into the
    // default button's command, so the 12 arrives only if the field claims it.
    IsDialogMessageW(page, &enter);
    EXPECT_THAT(entered, ElementsAre(12));

    // The control that holds it takes them from the frame too, which may have shortcuts of its own on them, but only
    // while there is something typed to take in or to discard: otherwise they are the default button's and the
    // frame's Escape. Alt with them stays the frame's.
    for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
        EXPECT_FALSE(win::UsesKey({output.Field(), WM_KEYDOWN, key})) << key;
        rig::TypeOver(output.Field(), L"13");
        EXPECT_TRUE(win::UsesKey({output.Field(), WM_KEYDOWN, key})) << key;
        EXPECT_FALSE(win::UsesKey({output.Field(), WM_SYSKEYDOWN, key})) << key;
        rig::PressKey(output.Field(), key);
    }
    EXPECT_THAT(entered, ElementsAre(12, 13));
}

class Spin : public WidgetTest {
protected:
    Spin()
    {
        spin.SetLimits(1, 60);
        spin.Create(page, {0, 0, 70, 22});
    }

    CSpinEdit spin;
};

TEST_F(Spin, StaysWithinItsLimits)
{
    // No value has been set, so the field starts at the lower limit.
    EXPECT_EQ(spin.Field().Text(), L"1");
    rig::PressKey(spin.Field(), VK_DOWN);
    EXPECT_EQ(spin.IntValue(), 1);
    spin.SetValue(58.6);
    EXPECT_EQ(spin.IntValue(), 59);
    rig::Click(spin, spin.ArrowBox(+1).Centre());
    rig::Click(spin, spin.ArrowBox(+1).Centre());
    EXPECT_EQ(spin.Field().Text(), L"60");

    rig::TypeOver(spin.Field(), L"99999999999");
    // While something is typed, that text counts and not the 5. It is too large for a 32-bit
    // integer and has to end at the limit of 60 without overflowing.
    spin.SetValue(5);
    EXPECT_EQ(spin.IntValue(), 60);
    page.Focus();
    EXPECT_EQ(spin.Field().Text(), L"60");
    rig::TypeOver(spin.Field(), L"");
    EXPECT_EQ(spin.Text(), L"60");
}

TEST_F(Spin, AsksForEnterAndEscapeOnlyWhileSomethingIsTyped)
{
    spin.SetValue(30);
    // Enter takes in what was typed, and Escape puts back the value that it took in.
    const std::pair<UINT, const wchar_t*> keys[] = {{VK_RETURN, L"4"}, {VK_ESCAPE, L"9"}};
    for (const auto& [key, typed] : keys) {
        EXPECT_FALSE(win::UsesKey({spin.Field(), WM_KEYDOWN, key})) << key;
        rig::TypeOver(spin.Field(), typed);
        EXPECT_TRUE(win::UsesKey({spin.Field(), WM_KEYDOWN, key})) << key;
        rig::PressKey(spin.Field(), key);
        EXPECT_EQ(spin.Field().Text(), L"4");
    }
    EXPECT_FALSE(win::UsesKey({spin.Field(), WM_KEYDOWN, VK_RETURN}));
}

TEST_F(Spin, RepeatsWhileAnArrowIsHeldAndTakesNothingWhenDisabled)
{
    spin.SetValue(30);
    rig::PressMouse(spin, spin.ArrowBox(-1).Centre());
    // Sending the timer message by hand spares the wait. The press gives 29 and the first tick 28;
    // the second tick comes after the capture is lost and must change nothing.
    spin.Send(WM_TIMER, 1);
    SetCapture(page);
    spin.Send(WM_TIMER, 1);
    EXPECT_EQ(spin.IntValue(), 28);

    spin.Enable(false);
    rig::TypeOver(spin.Field(), L"5");
    EXPECT_EQ(spin.IntValue(), 28);
}

} // namespace
