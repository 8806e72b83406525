/*
 * Runs the dashboard view against the rig's actuator and checks, tick by tick, what it reads and
 * writes on the bus and what it then shows. A test sets the actuator's variables, opens the view,
 * lets time pass in ticks and compares the traffic as text. In that text a word stands for one
 * tick, a dot for a tick without a request, a plus sign joins numbers read together, and 21=004B
 * is variable 21 written with hexadecimal 4B. The fixture supplies the steps for entering DTM
 * mode, typing and dragging, and a parameterised fixture repeats one sequence over a table of
 * changes. An extra tick shifts the texts expected after it, so the order and number of ticks in a
 * test matter.
 */
#include "platform/window/DeviceContext.h"
#include "rig/common/Ask.h"
#include "rig/common/Servers.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "tests/system/views/status/StatusViewTest.h"
#include "ui/views/common/diagnostics/RecordExchange.h"

#include <gmock/gmock.h>

namespace {

/// The colours of a picture, row by row from the top, without its transparency.
std::vector<COLORREF> ColoursOf(HBITMAP picture)
{
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    // The negative height asks for the rows from the top down; with a positive one they would come
    // bottom up. At 32 bits a pixel fills one element and rows need no padding, so width times
    // height elements suffice.
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = size.bmWidth,
                                    .biHeight = -size.bmHeight,
                                    .biPlanes = 1,
                                    .biBitCount = 32,
                                    .biCompression = BI_RGB}};
    std::vector<COLORREF> colours(static_cast<std::size_t>(size.bmWidth) * size.bmHeight);
    const win::ClientDc screen(nullptr);
    GetDIBits(screen, picture, 0, size.bmHeight, colours.data(), &format, DIB_RGB_COLORS);
    // Clears the top byte, which may differ between an icon's bitmap and the resource though the
    // colours agree. What is left has red and blue the other way round from a usual COLORREF,
    // which does no harm while such lists are only compared with each other.
    std::ranges::for_each(colours, [](COLORREF& colour) { colour &= 0xFFFFFF; });
    return colours;
}

/// Whether a button shows this bitmap of the online user interface.
bool ShowsBitmap(const win::WindowHandle& button, int bitmap)
{
    const auto icon = reinterpret_cast<HICON>(button.Send(BM_GETIMAGE, IMAGE_ICON));
    ICONINFO parts{};
    // GetIconInfo makes new bitmaps that the caller must delete, whereas the icon itself stays
    // with the button.
    if (!icon || !GetIconInfo(icon, &parts)) {
        return false;
    }
    // GetModuleHandleW only finds a module that is already loaded and takes no reference, so there
    // is nothing to release for it.
    const auto resource =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(rig::kOnlineServer.data()), MAKEINTRESOURCEW(bitmap),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    const bool same = resource && ColoursOf(parts.hbmColor) == ColoursOf(resource);
    // The resource may be null here if it did not load; DeleteObject then merely fails, and the
    // comparison has already given false.
    for (const HBITMAP owned : {parts.hbmColor, parts.hbmMask, resource}) {
        DeleteObject(owned);
    }
    return same;
}

// The helpers default to the controls of the simple dashboard. On the advanced one the box for DTM
// mode is 551 and the setpoint's box is 544, and both have to be passed in.
class DashboardTest : public StatusViewTest {
protected:
    // These numbers hold for the simple dashboard only: 617 is its bar, but on the advanced one it
    // is a readout of a count.
    enum {
        kOpenClose = 279,
        kPositionControl = 281,
        kPositionControlWords = 3010,
        kDtmMode = 294,
        kBar = 617,
        kBox = 621
    };
    /// The controls of the advanced dashboard that stand beside others: the marks of the modes and their words, the
    /// labels of the readouts and their fields, the thermometers and the dials of the vibration with their captions.
    enum Advanced {
        kRemoteMark = 552,
        kRemoteWords = 553,
        kStopMark = 555,
        kStopWords = 554,
        kLocalMark = 556,
        kLocalWords = 557,
        kAdvancedDtmMode = 551,
        kMultiMark = 573,
        kMultiWords = 580,
        kDigitalMark = 574,
        kDigitalWords = 581,
        kNetworkMark = 575,
        kNetworkWords = 582,
        kAnalogMark = 576,
        kAnalogWords = 583,
        kOpenCloseMark = 536,
        kOpenCloseWords = 578,
        kPositionMark = 537,
        kPositionWords = 579,
        kOperationLabel = 566,
        kOperation = 569,
        kOpenTorqueLabel = 559,
        kOpenTorque = 562,
        kMotorRunTimeLabel = 598,
        kMotorRunTime = 596,
        kMotorLabel = 588,
        kMotorThermometer = 589,
        kMotorDisplay = 587,
        kCompartmentLabel = 585,
        kCompartmentThermometer = 590,
        kCompartmentDisplay = 586,
        kAccelerationX = 610,
        kAccelerationY = 612,
        kAccelerationZ = 614,
        kAccelerationXCaption = 607,
        kAccelerationYCaption = 611,
        kAccelerationZCaption = 613,
    };
    /// What follows the setpoint in the reads of an activation, whose end gives the input back.
    const std::string theRest = "24 80 25 36 26 44 47+48 45+46 52 81+82+26 16";

    void EnterDtmMode(int checkBox = kDtmMode)
    {
        // The click has to wait until the text of 3884 no longer ends in "not read yet", so the
        // number of ticks spent here is not fixed by the caller.
        user->TickUntil([this] { return !user->Text(3884).ends_with("not read yet"); });
        user->Click(checkBox);
    }

    void TypeAndEnter(const wchar_t* value, int box = kBox)
    {
        // The box is only the frame; the field that takes the keys is its first child. The keys go
        // straight to that window, even while it is hidden, which lets tests try an entry that
        // should be refused.
        const HWND field = GetWindow(user->Item(box), GW_CHILD);
        rig::TypeOver(field, value);
        rig::PressKey(field, VK_RETURN);
    }

    /// Enters a setpoint, and tells what the next two ticks make of it.
    std::string Enter(const wchar_t* value, int box = kBox)
    {
        // Two ticks cover the write and the read that confirms it, as in "21=004B 21".
        TypeAndEnter(value, box);
        return Traffic(2);
    }

    /// The same under open/close control, where the command that the actuator holds is read first.
    std::string EnterCommand(const wchar_t* value)
    {
        // Three ticks are needed: 22 is read, written if it differs, and then 21 is read, as in
        // "22 22=0003 21".
        TypeAndEnter(value);
        return Traffic(3);
    }

    /// Leaves the pointer in the user's hand, and answers its bar.
    win::WindowHandle DragPointerUp()
    {
        const win::WindowHandle bar = user->Item(kBar);
        const POINT centre = bar.ClientBox().Centre();
        // The pointer stands a little below the middle, at 40.
        rig::PressMouse(bar, {centre.x, centre.y + bar.ClientBox().height / 13});
        // The button is not released here, so the drag is still going on when the caller gets the
        // bar and must be ended by a release or a cancel.
        rig::MoveMouse(bar, {centre.x, centre.y / 2});
        return bar;
    }

    // Goes by whether the field inside the box is shown, not by whether it is enabled.
    bool TakesInput(int box = kBox) const { return win::WindowHandle(GetWindow(user->Item(box), GW_CHILD)).IsShown(); }
};

TEST_F(DashboardTest, ReadsEverythingOnceAndThenEachAtItsPace)
{
    actuator.Set(24, rig::Hex("0025"));
    actuator.Set(48, rig::Hex("01"));
    Open(1);
    // Fifteen words for fifteen ticks: one full round, after which each value is read only when it
    // falls due.
    EXPECT_EQ(Traffic(15), "3 9 33 21 24 80 25 36 26 44 47+48 45+46 52 81+82+26 16");
    EXPECT_EQ(Shown({kBox, 618, 616, 927, 922, 923}),
              "40.0 %|37.0 %|37 (-10 to 110)|Stopped In Mid Travel|480 Volts|60 Hz");
    EXPECT_EQ(Shown({2840, 2841, 2733, 2734, 925}), "70.0 %|80.0 %|46.5 (-70 to 305)|31.5 (-60 to 200)|31.5 °C");
    EXPECT_EQ(Where(273, 281, [this](int id) { return user->IsChecked(id); }), (std::vector{273, 275, 281}));
    // Nine idle ticks, then 24, 80 and 25 at ticks 25 to 27 since opening. This round of twelve
    // ticks repeats.
    EXPECT_EQ(Traffic(12), ". . . . . . . . . 24 80 25");
    // Skips the second such round, ticks 28 to 39, so that the next eight ticks reach 21 at tick
    // 45 and the alarms after it.
    user->Tick(12);
    EXPECT_EQ(Traffic(8), ". . . . . 21 81+82+26 16");

    // The sound button is there with its tip and picture, but never shown.
    constexpr int kSound = 301;
    ASSERT_TRUE(user->Item(kSound));
    EXPECT_FALSE(user->Item(kSound).IsShown());
    EXPECT_EQ(user->Text(kSound) + '|' + TipOf(kSound), "|Sound");
    EXPECT_TRUE(ShowsBitmap(user->Item(kSound), 203));
}

TEST_F(DashboardTest, FillsItsBarsInTheirOwnGreysAndShowsItsValuesOnBlack)
{
    enum { kPositionBar = 616, kPositionBox = 618 };
    Open(1);
    Traffic(15);
    // In a grey the three channels are equal, so the order of red and blue in the number does not
    // matter.
    EXPECT_GT(rig::Screenshot(user->Item(kBar)).Count(0x585858), 0U);
    EXPECT_GT(rig::Screenshot(user->Item(kPositionBar)).Count(0x606060), 0U);
    const rig::Screenshot box(user->Item(kPositionBox));
    // Text and edges take some of the pixels, so the check asks only that more than half are
    // black.
    EXPECT_GT(box.Count(RGB(0, 0, 0)), static_cast<size_t>(box.Width() * box.Height() / 2));
}

TEST_F(DashboardTest, WritesASetpointOnlyInDtmMode)
{
    Open(1);
    // The answer has to be arranged before the click that opens the dialog. Answering no leaves
    // the mode off and the field hidden.
    frame->PressInNextDialog(L"buttonNo");
    EnterDtmMode();
    EXPECT_FALSE(user->IsChecked(kDtmMode) || TakesInput());

    user->Click(kDtmMode);
    // 75 is hexadecimal 4B. The entry of 120 further down is held to the top of the range and goes
    // out as hexadecimal 64, which is 100.
    EXPECT_EQ(Enter(L"75"), "21=004B 21");
    EXPECT_EQ(Traffic(1), "24");
    EXPECT_EQ(Enter(L"120"), "21=0064 21");

    // Leaving the mode asks as well, and no keeps it on with the field still open.
    frame->PressInNextDialog(L"buttonNo");
    user->Click(kDtmMode);
    EXPECT_TRUE(user->IsChecked(kDtmMode) && TakesInput());

    // A knob in local ends the mode without a question and disables its check box, once 277 shows
    // that the view has read it.
    actuator.SetKnob(rig::status::kKnobInLocal);
    user->TickUntil([this] { return user->IsChecked(277); });
    EXPECT_FALSE(user->IsChecked(kDtmMode) || user->IsEnabled(kDtmMode) || TakesInput());
}

TEST_F(DashboardTest, ADecimalCommaDoesNotBringBackTheOldSetpoint)
{
    const DecimalComma comma;
    Open(1);
    EnterDtmMode();
    // 62,2 goes out as hexadecimal 3E, which is 62. The old setpoint of 40 would be seen here as
    // 0028.
    EXPECT_EQ(Enter(L"62,2"), "21=003E 21");
}

TEST_F(DashboardTest, AnAnswerUnderWayDoesNotReplaceTheEntry)
{
    Open(1);
    EnterDtmMode();
    // The answer is held back until AnswerHeld, so the test decides that the entry is made between
    // the request for 21 and its answer.
    bus->Answer("read 21", rig::Reply::WhenTold);
    user->Tick(29);
    // This tick sends the request for 21. Settling would wait for an answer that is being held.
    user->TickWithoutSettling();
    // Without this wait the entry could be typed before the request is on its way, and the test
    // would no longer cover the overlap.
    bus->Requests().Await("read 21");
    TypeAndEnter(L"75");
    user->TickWithoutSettling();
    // Only now does the old value of 21 arrive. The box must keep 75.0, and the single write shows
    // that the entry was neither lost nor sent twice.
    bus->AnswerHeld();
    user->Settle();
    EXPECT_EQ(user->Text(kBox), "75.0 %");
    EXPECT_EQ(actuator.Writes().Texts(), Lines{"21 004B"});
}

TEST_F(DashboardTest, ADragThatIsBrokenOffMovesNothing)
{
    Open(1);
    EnterDtmMode();
    const win::WindowHandle bar = DragPointerUp();
    // Windows sends this message to make a window give up modes such as mouse capture. Polling
    // then goes on with a plain read of 21, nothing is written, and the box is back at 40.0.
    bar.Send(WM_CANCELMODE);
    EXPECT_EQ(Traffic(2), "21 24");
    EXPECT_EQ(user->Text(kBox), "40.0 %");
}

TEST_F(DashboardTest, DraggingThePointerStopsThePollingUntilItIsReleased)
{
    actuator.Set(9, rig::Hex("0000"));
    Open(1);
    EnterDtmMode();
    const win::WindowHandle bar = DragPointerUp();
    EXPECT_TRUE(user->Text(kBar).ends_with("pointer 100"));
    // Twelve ticks are one whole round in which 24, 80 and 25 would otherwise be read, so twelve
    // empty ones show that polling has stopped.
    EXPECT_EQ(Traffic(12), ". . . . . . . . . . . .");
    rig::ReleaseMouse(bar, {});
    // With 0000 in variable 9 the actuator is not under position control, so the release gives a
    // command through 22 and not a setpoint through 21.
    EXPECT_EQ(Traffic(3), "22 22=0003 21");
}

TEST_F(DashboardTest, TheControlModeDecidesBetweenCommandAndSetpoint)
{
    actuator.Set(9, rig::Hex("0003"));
    actuator.Set(3, rig::Hex("01"));
    Open(1, 6);
    // Before anything has been read the choice is still disabled; it can be clicked further down,
    // after the first ticks.
    EXPECT_FALSE(user->IsEnabled(kPositionControl));
    EXPECT_EQ(Traffic(4), "3 9 22 33");
    EnterDtmMode();
    EXPECT_EQ(Shown({618, 616, 923}), "40.0|40 (-10 to 260)|NA");
    // On this scale the middle divides the commands: 128 gives 3 and 127 gives 2. 200 gives 3 too,
    // which the actuator already holds, so 22 is read but not written.
    EXPECT_EQ(EnterCommand(L"128"), "22 22=0003 21");
    EXPECT_EQ(EnterCommand(L"200"), "22 21 24");
    EXPECT_EQ(EnterCommand(L"127"), "22 22=0002 21");

    user->Click(kPositionControl);
    // The word is read first and written back with bit 0004 added, so 0003 becomes 0007.
    EXPECT_EQ(Traffic(2), "9 9=0007");
    EXPECT_TRUE(user->IsChecked(kPositionControl));
    EXPECT_EQ(Enter(L"60"), "21=003C 21");
}

TEST_F(DashboardTest, ACommandThatFailedCanBeGivenAgain)
{
    actuator.Set(9, rig::Hex("0000"));
    Open(1);
    EnterDtmMode();
    bus->Answer("write 22", rig::Reply::ErrorCode);
    // These two ticks are the read of 22 and the write that fails.
    Enter(L"100");
    user->TickUntil([this] { return TakesInput(); });
    // The same value is written now, so the failed command was not taken as one that the actuator
    // holds.
    EXPECT_EQ(EnterCommand(L"100"), "22 22=0003 21");
}

// The two words differ only in bit 0004, which is set for position control.
constexpr std::uint32_t kOpenCloseControl = 0x0003;
constexpr std::uint32_t kPositionControlWord = 0x0007;

/// What the actuator changes to behind a failed read, and what the dashboard then reads, shows and writes.
struct Change {
    const char* name;
    // The state in which the view is opened and DTM mode entered; the new values below are set
    // while the view cannot see them.
    std::uint32_t scale, control;
    std::uint32_t newScale, newControl, newSetpoint;
    // The reads up to the point where theRest takes over. The leading dot is an empty tick after
    // the failure.
    std::string reads;
    std::string shown;
    const wchar_t* entry;
    // The traffic that the entry causes. If it starts with 22 the row ends under open/close
    // control, and the test then allows three ticks in place of two.
    std::string written;
};

/// A failure names the row, as its test does, in place of the row's bytes.
void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.name;
}

// Joins the dashboard's helpers with a row of the table, so that a Change runs as a test of its
// own with a freshly opened view.
class DashboardChangeTest : public DashboardTest, public testing::WithParamInterface<Change> {};

TEST_P(DashboardChangeTest, AfterAFailedReadTheInputRestsUntilAllThatItGoesByIsReadAgain)
{
    const Change& change = GetParam();
    actuator.SetNumber(rig::field::kScale, change.scale);
    actuator.SetNumber(rig::field::kControl, change.control);
    Open(1);
    EnterDtmMode();
    ASSERT_TRUE(TakesInput());

    // The failing read of 24 hides the change: the view learns of the new scale, control mode and
    // setpoint only by reading them again.
    ChangeBehindAFailedRead("24", [&] {
        actuator.SetNumber(rig::field::kScale, change.newScale);
        actuator.SetNumber(rig::field::kControl, change.newControl);
        actuator.SetNumber(rig::field::kSetpoint, change.newSetpoint);
    });
    EXPECT_FALSE(TakesInput());
    // And all else that it shows, as after an activation.
    const std::string reads = change.reads + ' ' + theRest;
    // There is one space fewer than there are words, so this stops one tick short of the end. With
    // 16 words it runs 15 ticks, the field is still hidden, and the last tick, 16, brings it back.
    const std::string read = Traffic(std::ranges::count(reads, ' '));
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(read + ' ' + Traffic(1), reads);
    EXPECT_TRUE(TakesInput());
    EXPECT_EQ(Shown({kBox, kBar}), change.shown);
    EXPECT_EQ(change.written.starts_with("22") ? EnterCommand(change.entry) : Enter(change.entry), change.written);
}

// The entries are chosen so that a stale scale would show. 2000 goes out as 07D0 in counts but
// would be cut to 0064 in percent; 1000 goes out as 0064 in percent but would be 03E8 in counts.
INSTANTIATE_TEST_SUITE_P(
    Each, DashboardChangeTest,
    testing::Values(Change{"PercentToCounts", 0, kPositionControlWord, 2, kPositionControlWord, 3000, ". 3 9 33 21",
                           "3000.0|0 (-10 to 4100), pointer 3000", L"2000", "21=07D0 21"},
                    Change{"CountsToPercent", 2, kPositionControlWord, 0, kPositionControlWord, 50, ". 3 9 33 21",
                           "50.0 %|0 (-10 to 110), pointer 50", L"1000", "21=0064 21"},
                    Change{"OpenCloseToPosition", 0, kOpenCloseControl, 0, kPositionControlWord, 40, ". 3 9 33 21",
                           "40.0 %|0 (-10 to 110), pointer 40", L"60", "21=003C 21"},
                    Change{"PositionToOpenClose", 0, kPositionControlWord, 0, kOpenCloseControl, 40, ". 3 9 22 33 21",
                           "40.0 %|0 (-10 to 110), pointer 40", L"100", "22 22=0003 21"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DashboardTest, TakesNoSetpointInAScaleThatItDoesNotKnow)
{
    constexpr std::uint32_t kUnknownScale = 3;
    constexpr std::uint32_t kCounts = 2;
    Open(1);
    EnterDtmMode();
    // The setpoint of 3000 lies beyond the percent range, so it also shows whether the box and the
    // pointer pass the value on as read.
    ChangeBehindAFailedRead("24", [&] {
        actuator.SetNumber(rig::field::kScale, kUnknownScale);
        actuator.SetNumber(rig::field::kSetpoint, 3000);
    });
    EXPECT_EQ(Traffic(16), ". 3 9 33 21 " + theRest);
    EXPECT_TRUE(user->IsChecked(kDtmMode));
    EXPECT_FALSE(TakesInput());
    // Not percent, which it would be taken for.
    EXPECT_EQ(Shown({kBox, kBar}), "3000.0|0 (-10 to 110), pointer 3000");
    // The keys reach the field though it is hidden, so this checks that the entry itself is
    // refused. Plain reads of 21 are allowed; only a write has the equals sign.
    EXPECT_THAT(Enter(L"50"), testing::Not(testing::HasSubstr("21=")));

    // A second failed read makes the view read the scale again. The setpoint is still 3000, which
    // now fits the bar's range up to 4100.
    ChangeBehindAFailedRead("24", [&] { actuator.SetNumber(rig::field::kScale, kCounts); });
    EXPECT_EQ(Traffic(16), ". 3 9 33 21 " + theRest);
    EXPECT_TRUE(TakesInput());
    EXPECT_EQ(Shown({kBox, kBar}), "3000.0|0 (-10 to 4100), pointer 3000");
    EXPECT_EQ(Enter(L"2000"), "21=07D0 21");
}

TEST_F(DashboardTest, TakesNoSetpointUntilItHasReadTheKnobAgain)
{
    constexpr int kLocal = 277;
    // The knob is turned to local while the view cannot see it.
    const std::pair<const char*, std::function<void()>> turns[] = {
        {"behind a failed read",
         [this] { ChangeBehindAFailedRead("24", [this] { actuator.SetKnob(rig::status::kKnobInLocal); }); }},
        {"while another view is shown",
         [this] {
             user->Open(3);
             actuator.SetKnob(rig::status::kKnobInLocal);
             user->Open(1);
         }},
    };
    for (const auto& [when, turn] : turns) {
        // The previous turn left the knob in local, so it is put back before the view is opened
        // again.
        actuator.SetKnob(rig::status::kKnobInRemote);
        Open(1);
        EnterDtmMode();
        ASSERT_TRUE(TakesInput()) << when;
        turn();
        // Stops at whichever comes first. If the field came back before the knob was read, the
        // entry of 60 would go out as 21=003C and the next check would fail.
        user->TickUntil([this] { return TakesInput() || user->IsChecked(kLocal); });
        EXPECT_THAT(Enter(L"60"), testing::Not(testing::HasSubstr("21="))) << when;
        EXPECT_FALSE(user->IsChecked(kDtmMode) || TakesInput()) << when;
        // Closes the view so that the next turn starts from a new opening, not from the state that
        // this one left.
        CloseFunctions();
    }
}

TEST_F(DashboardTest, TheControlModeIsSwitchedInTheWordThatTheActuatorHoldsNow)
{
    actuator.Set(9, rig::Hex("0007"));
    Open(1);
    user->TickUntil([this] { return user->IsEnabled(kOpenClose); });
    // Set by another master since.
    actuator.Set(9, rig::Hex("0005"));
    user->Click(kOpenClose);
    // Only bit 0004 is taken out of the word just read, so 0005 becomes 0001. Working from the
    // 0007 read earlier would give 0003 and undo the other master's change.
    EXPECT_EQ(Traffic(2), "9 9=0001");
    EXPECT_EQ(actuator.Get(9), rig::Hex("0001"));
    EXPECT_TRUE(user->IsChecked(kOpenClose) && !user->IsChecked(kPositionControl));
}

TEST_F(DashboardTest, TheControlModeShowsTheFocusAndTheArrowKeysPickIt)
{
    actuator.Set(9, rig::Hex("0007"));
    Open(1);
    // Both controls must be enabled first, since a disabled one takes no focus and the Tab key
    // would pass it by.
    user->TickUntil([this] { return user->IsEnabled(kOpenClose) && user->IsEnabled(kDtmMode); });
    const win::WindowHandle words = user->Item(kPositionControlWords);
    user->Focus(kDtmMode);
    // The words are a control apart from the button, and the focus is drawn on them. The picture
    // has to be taken while the focus is still on the check box before it.
    const rig::Screenshot unfocused(words);
    user->Press(VK_TAB);
    ASSERT_TRUE(user->Item(kPositionControl).HasFocus());
    EXPECT_NE(rig::Screenshot(words), unfocused);

    // The arrow moves the focus and picks the mode in one step, so the switch is written without a
    // click: 0007 becomes 0003, and the way down turns it back.
    user->Press(VK_UP);
    EXPECT_TRUE(user->Item(kOpenClose).HasFocus());
    EXPECT_TRUE(user->IsChecked(kOpenClose) && !user->IsChecked(kPositionControl));
    EXPECT_EQ(Traffic(2), "9 9=0003");
    user->Press(VK_DOWN);
    EXPECT_TRUE(user->Item(kPositionControl).HasFocus() && user->IsChecked(kPositionControl));
    EXPECT_EQ(Traffic(2), "9 9=0007");
}

TEST_F(DashboardTest, OnAWidePageTheControlsOfEachRowKeepTheirSpacing)
{
    Open(1, 146);
    const auto gaps = [this] {
        std::vector<int> gaps;
        const std::pair<int, int> neighbours[] = {
            {kRemoteMark, kRemoteWords},
            {kRemoteWords, kAdvancedDtmMode},
            {kStopMark, kStopWords},
            {kLocalMark, kLocalWords},
            {kMultiMark, kMultiWords},
            {kDigitalMark, kDigitalWords},
            {kNetworkMark, kNetworkWords},
            {kAnalogMark, kAnalogWords},
            {kOpenCloseMark, kOpenCloseWords},
            {kPositionMark, kPositionWords},
            {kOperationLabel, kOperation},
            {kOpenTorqueLabel, kOpenTorque},
            {kMotorRunTimeLabel, kMotorRunTime},
            {kMotorLabel, kCompartmentLabel},
            {kMotorThermometer, kCompartmentThermometer},
            {kMotorDisplay, kCompartmentDisplay},
            {kAccelerationX, kAccelerationY},
            {kAccelerationY, kAccelerationZ},
            {kAccelerationXCaption, kAccelerationYCaption},
            {kAccelerationYCaption, kAccelerationZCaption},
        };
        for (const auto& [left, right] : neighbours) {
            // Measures from the right edge of the left control to the left edge of the right one,
            // so a pair that moves as a whole gives the same number.
            gaps.push_back(user->Item(right).Bounds().x - user->Item(left).Bounds().Right());
        }
        // A thermometer stays under its label.
        gaps.push_back(user->Item(kCompartmentThermometer).Bounds().x - user->Item(kCompartmentLabel).Bounds().x);
        return gaps;
    };
    const std::vector<int> usual = gaps();
    const int width = user->View().ClientBox().width;
    user->Window().Move({0, 0, 1920, 1080});
    // Equal gaps would prove nothing on a page that had hardly grown, so the test stops unless it
    // is more than 400 wider.
    ASSERT_GT(user->View().ClientBox().width, width + 400);
    EXPECT_EQ(gaps(), usual);
}

TEST_F(DashboardTest, TheSetpointRestsWhileTheControlModeIsSwitched)
{
    actuator.Set(9, rig::Hex("0003"));
    Open(1);
    EnterDtmMode();
    ASSERT_TRUE(TakesInput());
    user->Click(kPositionControl);
    // The field is hidden by the click itself, before a tick has passed, and stays so through the
    // read of 9. Only the write of 9 brings it back.
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(Traffic(1), "9");
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(Traffic(1), "9=0007");
    EXPECT_TRUE(TakesInput() && user->IsChecked(kPositionControl));
    EXPECT_EQ(Enter(L"60"), "21=003C 21");

    // Neither an error during a switch nor leaving the view during one leaves the setpoint resting.
    bus->Answer("read 9", rig::Reply::ErrorCode);
    // Yes after the error goes on with the view. The switch is dropped, and position control stays
    // chosen.
    frame->PressInNextDialog(L"buttonYes");
    user->Click(kOpenClose);
    user->TickUntil([this] { return TakesInput(); });
    EXPECT_TRUE(user->IsChecked(kPositionControl));

    user->Click(kOpenClose);
    // Leaves before a single tick, so the switch is still pending when the view goes away.
    user->Open(3);
    user->Open(1);
    user->TickUntil([this] { return TakesInput(); });
    EXPECT_TRUE(user->IsChecked(kPositionControl));
}

TEST_F(DashboardTest, ACommandIsComparedWithTheOneThatTheActuatorHoldsNow)
{
    constexpr std::uint32_t kClose = 2;
    actuator.Set(9, rig::Hex("0003"));
    Open(1);
    EnterDtmMode();
    EXPECT_EQ(EnterCommand(L"100"), "22 22=0003 21");
    // The actuator already holds 3, so the command is read but not written again.
    EXPECT_EQ(EnterCommand(L"100"), "22 21 24");
    // Given by another master since.
    actuator.SetNumber(rig::field::kCommand, kClose);
    // Going by its own last command, 3, the view would skip this write; only reading 22 reveals
    // the 2 that has replaced it.
    EXPECT_EQ(EnterCommand(L"100"), "22 22=0003 21");
}

TEST_F(DashboardTest, AsksOnceAfterAFailedReadAndResumesOrLeaves)
{
    Open(1);
    bus->Answer("read 80", rig::Reply::ErrorCode);
    // 80 is the sixth read after opening, so seven ticks reach the failure and go one past it.
    user->Tick(7);
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    user->TickUntil([this] { return user->Text(922) == "480 Volts"; });
    EXPECT_EQ(frame->Dialogs().size(), 1U);

    bus->Answer("read 52", rig::Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonNo");
    user->TickUntil([this] { return user->ShownViewId() == 1000; });
}

TEST_F(DashboardTest, AnObserverCanWriteNothing)
{
    user = &OpenOnline(1, L"observer");
    // A full round has to pass first: before it the controls could be disabled merely because
    // nothing has been read.
    user->Tick(15);
    EXPECT_TRUE(user->IsChecked(273));
    for (const int id : {279, 281, 294, 298, 299, 300}) {
        EXPECT_FALSE(user->IsEnabled(id)) << id;
    }
    user->Click(3009);
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(actuator.Writes().Count(), 0U);
}

TEST_F(DashboardTest, TheAnswerToAnotherWindowsQuestionIsIgnored)
{
    Open(1);
    user->Tick(15);
    frame->PressInNextDialog(L"buttonNo");
    // Puts up a question that does not come from the dashboard, whose answer it must not take for
    // one about DTM mode.
    rig::Ask(device->Dtm(), &IDTMBaseServices::SetItem, L"UserDialog", L"Something else?");
    user->Settle();
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_FALSE(user->IsChecked(kDtmMode) || TakesInput());
}

TEST_F(DashboardTest, KeepsItsPaceBesideAnOfflineWindowThatIsTickedToo)
{
    Open(1);
    rig::Engineer& offline = OpenFunction(*device, rig::kOfflineFunction);
    const auto tickOffline = [&] { offline.Tick(); };
    EXPECT_EQ(Traffic(15, tickOffline), "3 9 33 21 " + theRest);
    // The new setpoint is not seen until 21 falls due, at tick 45 since opening, which is the last
    // of the thirty ticks below.
    actuator.SetNumber(rig::field::kSetpoint, 55);
    const std::string position = ". . . . . . . . . 24 80 25";
    // Twelve, twelve and six ticks make thirty. If the other window's ticks counted here too, the
    // reads would come early.
    EXPECT_EQ(Traffic(30, tickOffline), position + ' ' + position + " . . . . . 21");
    EXPECT_EQ(user->Text(kBox), "55.0 %");
}

TEST_F(DashboardTest, TheAdvancedOneAddsCountersAndVibration)
{
    actuator.Set(24, rig::Hex("0025"));
    actuator.Set(25, rig::Hex("002A"));
    actuator.Set(26, rig::Hex("0024"));
    actuator.Set(44, rig::Hex("0190 00000032"));
    // The three numbers are 1000, 102 and 500. Times 9.80665 and divided by 1000 they round to the
    // 9.81, 1.00 and 4.90 shown below.
    actuator.DiagnosticsChannel().Serve(5, rig::Hex("03E8 0066 01F4"));
    Open(1, 146);
    EXPECT_EQ(Traffic(13), "3 9 33 21 24 80 25 36 26 44 47+48 45+46 52");
    // The vibration takes several ticks: 89, 90 and 88 are written, and then 94, 95 and 96 are
    // read. The alarms wait until that is over.
    EXPECT_EQ(Traffic(11), "65 66+67 89=0000 90=0000 88=0005 94 95 96 . 81+82+28+26 16");
    EXPECT_EQ(Shown({544, 545, 569, 570, 571}), "40.0 %|37.0 %|Opening|400 Volts|50 Hz");
    EXPECT_EQ(Shown({609, 610, 612, 614}), "42.0|9.81|1.00|4.90");
    EXPECT_EQ(Shown({596, 597, 616, 617, 594, 595}), "86412 sec|20 sec|4902|4871|1198|1204");
    EXPECT_TRUE(user->IsChecked(552) && user->IsChecked(537));
    EXPECT_FALSE(user->IsEnabled(536));

    EnterDtmMode(551);
    EXPECT_EQ(Enter(L"75", 544), "21=004B 21");

    // The sound button shows its picture alone, and a click leaves everything as it is.
    constexpr int kSound = 539;
    EXPECT_EQ(user->Text(kSound) + '|' + TipOf(kSound), "|Sound");
    EXPECT_TRUE(ShowsBitmap(user->Item(kSound), 203));
    // Entering DTM mode has already opened a dialog, so the count is compared with what it was
    // before the click and not with zero.
    const std::size_t dialogs = frame->Dialogs().size();
    user->Click(kSound);
    EXPECT_EQ(user->ShownViewId(), 1);
    EXPECT_EQ(frame->Dialogs().size(), dialogs);
    // The counters' panel has no title.
    EXPECT_THAT(user->Texts(), testing::Not(testing::Contains("Operational Log")));
}

TEST_F(DashboardTest, TheAdvancedOneGivesUpOnAVibrationThatNeverComesUntilTheNextVisit)
{
    // A board that asks for the request again each time; one that stays busy is given up alike, only later.
    constexpr int kRequests = CRecordExchange::kRepeats + 1;
    // Twice the requests of one visit are stalled, so asking on beyond the limit would meet the
    // same state and show up in the count of 94.
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Repeat, 2 * kRequests);
    Open(1, 146);
    // The alarms come after the vibration.
    user->TickUntil([&] { return bus->Requests().Count("read 81") > 0; });
    EXPECT_EQ(bus->Requests().Count("read 94"), kRequests);
    EXPECT_EQ(Traffic(1), "16");
    // No value has come, so the three readouts stay at zero.
    EXPECT_EQ(Shown({610, 612, 614}), "0.00|0.00|0.00");

    // The board is not asked again during this visit, and the other values keep their pace.
    const std::string position = ". . . . . . . . . 24 80 25";
    // Two rounds of twelve, then six, five and seven ticks make 42. After 66+67 there is a single
    // empty tick where the vibration's requests stood.
    EXPECT_EQ(Traffic(42), position + ' ' + position + " . . . . . 21 65 66+67 . 81+82+28+26 16 . . . . 24 80 25");
    const std::string next = Traffic(30);
    // The search finds the slow round wherever it falls in the thirty ticks, and the text is
    // printed on failure to show what came instead.
    EXPECT_NE(next.find("21 65 66+67 . 81+82+28+26"), std::string::npos) << next;
    EXPECT_EQ(next.find("94"), std::string::npos) << next;
    // The next visit asks again.
    user->Open(3);
    user->Open(1);
    // Forgets the requests of the first visit; otherwise the wait for 94 would be over at once and
    // prove nothing.
    bus->Requests().Clear();
    user->TickUntil([&] { return bus->Requests().Count("read 94") > 0; });
}

} // namespace
