#include "rig/screenshot/Screenshot.h"
#include "tests/system/views/status/StatusViewTest.h"
#include "ui/views/common/diagnostics/RecordExchange.h"

namespace {

using AlarmAnnunciatorTest = StatusViewTest;

TEST_F(AlarmAnnunciatorTest, ShowsFaultsWarningsAndBothRelayBoards)
{
    actuator.SetFaults(0x0809);
    actuator.SetNumber(rig::field::kIndications, 0x2004);
    Open(21);
    // Until the relays are read their boxes are empty, in the colour of a plain control.
    EXPECT_EQ(Shown({922, 914, 930, 938}), "(button face)|(button face)|(button face)|(button face)");
    // Only shown: disabled check boxes, each with its own text and tip, and a label beside it.
    for (const int box : {1027, 1026, 1025, 1034, 1035}) {
        EXPECT_EQ(ButtonKind(box), "Button, auto check box, disabled, clear") << box;
    }
    EXPECT_EQ(Shown({1027, 972, 1034, 975}), "ESD Signal|ESD Signal|Local Stop/Off|Knob In Stop");
    // They are the monitor relay's, in its line of the relay table, and have no frame of their own.
    const win::Box relays = user->Item(853).Bounds();
    for (const int id : {1027, 1026, 1025, 1034, 1035, 972, 973, 974, 975, 976}) {
        const win::Box box = user->Item(id).Bounds();
        EXPECT_TRUE(relays.Contains({box.x, box.y}) && relays.Contains({box.Right() - 1, box.Bottom() - 1})) << id;
    }
    EXPECT_EQ(user->Item(1027).Bounds().Centre().y, user->Item(971).Bounds().Centre().y);
    EXPECT_EQ(std::ranges::count(user->Texts(), "Monitor Relay Conditions"), 0);
    EXPECT_EQ(TipOf(1027) + '|' + TipOf(1035), "Show the setpoint|Show the motor current");
    // A user who rests the mouse on a box sees its tip, as on a button.
    EXPECT_EQ(user->TipShownOver(1027), "Show the setpoint");
    EXPECT_EQ(user->TipShownOver(327), "Go to the dashboard");
    EXPECT_EQ(Traffic(8), "38 27 28 73 74 29 81+82+16+26 27");
    EXPECT_EQ(Shown({909, 907, 767, 904}),
              "Monitor Relay Energized (red)|Valve Jam (green)|Over Torque (red)|Open Torque Switch (red)");
    EXPECT_EQ(Shown({910, 891, 900}),
              "Phase Reverse (yellow)|Digital Output Board-2 (yellow)|Digital Output Board-1 (green)");
    EXPECT_EQ(Shown({925, 928}), "Network Controlled (button face)|Over Torque (button face)");
    EXPECT_EQ(Where(930, 938, [&](int id) { return user->Text(id).starts_with("Energized"); }),
              (std::vector{937, 938}));
    EXPECT_EQ(Where(1025, 1035, [&](int id) { return user->IsShown(id) && user->IsChecked(id); }),
              (std::vector{1025, 1027}));
    EXPECT_EQ(ButtonKind(1027), "Button, auto check box, disabled, checked");
    for (const auto& [box, colour] :
         {std::pair<int, COLORREF>{2607, 0x00FF00}, {2608, 0x00FFFF}, {2609, 0x0A0AFF}, {3035, 0xC0C0C0}}) {
        const rig::Screenshot legend(user->Item(box));
        EXPECT_EQ(legend.At({legend.Width() / 8, legend.Height() / 2}), colour) << box;
    }
}

TEST_F(AlarmAnnunciatorTest, GreysOutWhatABareActuatorLacks)
{
    actuator.SetFaults(0xFFFF);
    actuator.SetNumber(rig::field::kIndications, 0xFFFF);
    Open(21, 9, 0);
    EXPECT_EQ(Traffic(5), "38 27 28 72 29");
    EXPECT_EQ(Where(891, 9491,
                    [&](int id) { return user->IsShown(id) && user->Text(id).find("inactive") != std::string::npos; }),
              (std::vector{891, 894, 898, 900, 901, 902, 916, 917, 918, 919, 920, 921,  924,  925,
                           926, 927, 928, 929, 932, 933, 934, 935, 936, 937, 945, 9131, 9461, 9491}));
    EXPECT_EQ(user->Text(894), "Motor Controller (light grey), inactive");
}

TEST_F(AlarmAnnunciatorTest, AnAdvancedActuatorShowsItsFourSwitchesInSpiteOfARelayBoard)
{
    actuator.SetFaults(0x8800);
    actuator.SetNumber(rig::field::kIndications, 0x1000);
    Open(21, 146, 0x04);
    EXPECT_EQ(Traffic(5), "38 27 28 72 29");
    EXPECT_EQ(Shown({898, 904, 965}), "HC/UI Comm Loss (red)|Reserved (Bit 11) (light grey), inactive|S4:");
    EXPECT_TRUE(user->Text(925).starts_with("Network Controlled"));
    EXPECT_TRUE(user->IsChecked(1035));
    // The bit of the first relay board is still shown, whatever its caption says.
    EXPECT_EQ(user->Text(900), "Reserved (yellow)");
    actuator.SetNumber(rig::field::kIndications, 0);
    EXPECT_EQ(Traffic(3), "81+82+16+28+26 27 28");
    EXPECT_EQ(user->Text(900), "Reserved (green)");
}

TEST_F(AlarmAnnunciatorTest, AsksOnceAfterAFailedReadAndResumesOrLeaves)
{
    Open(21);
    bus->Answer("read 28", rig::Reply::ErrorCode);
    user->Tick(3);
    EXPECT_EQ(Traffic(5), ". 38 27 28 73");
    EXPECT_EQ(frame->Calls().Count("UserDialog"), 1U);

    bus->Answer("read 74", rig::Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonNo");
    user->Tick(2);
    EXPECT_EQ(user->ShownViewId(), 1000);
}

using StatusAnnunciatorTest = StatusViewTest;

TEST_F(StatusAnnunciatorTest, LightsALampForEachBitThatTheActuatorHas)
{
    actuator.Set(26, rig::Hex("8021"));
    actuator.Set(29, rig::Hex("C1FD"));
    actuator.Set(30, rig::Hex("FFDF"));
    Open(23, 146, 0);
    EXPECT_EQ(Traffic(5), "26 29 30 81+82+16+28+26 26");
    EXPECT_EQ(Showing("green", 214, 246), (std::vector{214, 219, 229, 230, 232, 233, 238, 244, 246}));
    EXPECT_EQ(Showing("light grey, inactive", 214, 246), (std::vector{234, 235, 236, 237}));
    EXPECT_EQ(Shown({215, 256}), "dark green|S3");
    EXPECT_FALSE(user->IsEnabled(258));
}

using FaultHistoryTest = StatusViewTest;

TEST_F(FaultHistoryTest, ShowsAColumnForEachEvent)
{
    actuator.Patch(56, 0, rig::Hex("FFFFFFFF 8801"));
    actuator.Patch(56, 54, rig::Hex("4D71E069 4000"));
    Open(24);
    // Its Back button is the arrow alone.
    EXPECT_EQ(user->Text(295) + '|' + TipOf(295), "|Go to the alarms");
    EXPECT_NE(user->Item(295).Send(BM_GETIMAGE, IMAGE_ICON), 0);
    EXPECT_EQ(std::ranges::count(user->Texts(), "Legend"), 1) << "Its group box titles the lamps";
    // Until the answer the columns are as the grid was laid out.
    for (const int row : {0, 1, 2, 16}) {
        const Lines cells = Row(289, row);
        EXPECT_EQ(Lines(cells.begin() + 1, cells.end()), Lines(10)) << row;
    }
    EXPECT_EQ(Traffic(3), "56 81+82+16+26 56");
    EXPECT_EQ(Row(289, 0)[1] + ' ' + Row(289, 1)[1], "7-2-2106 6:28:15");
    EXPECT_EQ(Row(289, 0)[10] + ' ' + Row(289, 1)[10], "5-3-2011 7:4:9");
    EXPECT_EQ(Row(289, 2)[1] + Row(289, 3)[1] + Row(289, 13)[1] + Row(289, 16)[10], "(red)(green)(red)(red)");
    EXPECT_EQ(Row(289, 16)[0], "Close Limit Switch");
    // The records between were never written, and read as the first second of 1970 without faults.
    EXPECT_EQ(Row(289, 0)[5] + ' ' + Row(289, 1)[5], "1-1-1970 0:0:0");
    EXPECT_EQ(Row(289, 2)[5] + Row(289, 16)[5], "(green)(green)");
    // NOLINTNEXTLINE(bugprone-unused-return-value): only the throw is asked for.
    EXPECT_ANY_THROW(Row(289, 17).at(0));
}

TEST_F(FaultHistoryTest, AnAdvancedActuatorHasReservedRowsAndOneMore)
{
    actuator.Patch(56, 4, rig::Hex("8800"));
    Open(24, 98);
    user->Tick();
    EXPECT_EQ(Row(289, 13)[0] + Row(289, 13)[1], "Reserved(pale grey)");
    EXPECT_EQ(Row(289, 17)[0] + Row(289, 17)[1], "HC/UI Comm Loss(red)");
}

class NamurTest : public StatusViewTest {
protected:
    static constexpr int kRetrieve = 272;
    static constexpr int kApply = 273;
    /// A type that has all the conditions that the board of the advanced diagnostics reports: these.
    static constexpr int kWholeBoard = 194;
    const std::vector<int> boardConditions{3874, 3941, 3942, 3943, 3945, 3946, 3947, 3948, 3949};
    /// A board that asks for every request again is given up after so many; one that stays busy, only much later.
    static constexpr int kRequests = CRecordExchange::kRepeats + 1;

    /// Those of the board's conditions that show this picture.
    std::vector<int> BoardShowing(std::string_view picture) const
    {
        std::vector<int> ids;
        std::ranges::copy_if(boardConditions, std::back_inserter(ids),
                             [&](int id) { return user->Text(id) == picture; });
        return ids;
    }

    void AwaitMasks()
    {
        user->TickUntil([this] { return user->IsEnabled(kApply); });
    }

    /// Clicks `box` and applies; answers the masks written.
    Lines ApplyClicking(int box)
    {
        user->Click(box);
        user->Click(kApply);
        actuator.Writes().Clear();
        AwaitMasks();
        return actuator.Writes().Texts();
    }
};

TEST_F(NamurTest, AppliesOnlyWhatWasReadAndKeepsTheBitsWithoutABox)
{
    actuator.Set(12, rig::Hex("8600F801"));
    Open(22, 9, 0x01);
    EXPECT_EQ(Traffic(4), "38 12 13 14");
    EXPECT_FALSE(user->IsEnabled(kApply));
    EXPECT_EQ(Traffic(1), "15");
    EXPECT_FALSE(user->IsEnabled(2796) || user->IsChecked(2796) || user->IsEnabled(2704));
    EXPECT_EQ(user->Text(1024), "Thermistor");

    for (const int box : {2807, 2809, 881, 2706, 944}) {
        user->Click(box);
    }
    user->Click(kApply);
    EXPECT_FALSE(user->IsEnabled(kApply) || user->IsEnabled(kRetrieve));
    EXPECT_EQ(Traffic(12), "12 12=8600F802 13 13=0000BE7F 14 14=0000017F 15 15=0000003B 12 13 14 15");

    user->Click(2809);
    user->Click(kRetrieve);
    EXPECT_EQ(Traffic(4), "12 13 14 15");
    EXPECT_TRUE(user->IsChecked(2809) && user->IsEnabled(kApply));
}

TEST_F(NamurTest, AfterAFailedReadWritesTheMasksAsTheActuatorHoldsThemNow)
{
    actuator.Set(12, rig::Hex("8600F801"));
    Open(22, 9, 0x01);
    AwaitMasks();
    // Another master clears the top bit, which has no box, and an input board takes the place of the output board.
    ChangeBehindAFailedRead("17", [&] {
        actuator.Set(12, rig::Hex("0600F801"));
        actuator.SetNumber(rig::field::kHardwareOptions, 0x10);
    });
    EXPECT_EQ(Traffic(1), ".");
    EXPECT_FALSE(user->IsEnabled(kApply) || user->IsEnabled(kRetrieve));
    AwaitMasks();
    EXPECT_TRUE(user->IsEnabled(2704) && !user->IsEnabled(2706));

    // Bits without a box are set in the other masks after they have been read.
    actuator.Set(13, rig::Hex("00013E7F"));
    actuator.Set(14, rig::Hex("000003FF"));
    actuator.Set(15, rig::Hex("000000BF"));
    EXPECT_EQ(ApplyClicking(2807), (Lines{"12 0600F800", "13 00013E7F", "14 000003FF", "15 000000BF"}));
}

TEST_F(NamurTest, ApplyTakesFromTheBoxesOnlyWhatTheUserChanged)
{
    actuator.Set(12, rig::Hex("8600F801"));
    Open(22, 9, 0x01);
    AwaitMasks();
    // Since the read, another master has set and cleared bits that have a box, in every mask.
    actuator.Set(12, rig::Hex("8600F803"));
    actuator.Set(13, rig::Hex("0000BE7F"));
    actuator.Set(14, rig::Hex("0000017F"));
    actuator.Set(15, rig::Hex("0000003B"));
    EXPECT_EQ(ApplyClicking(2807), (Lines{"12 8600F802", "13 0000BE7F", "14 0000017F", "15 0000003B"}));
}

TEST_F(NamurTest, ShowsTheConditionsBesideTheBannersOwnSymbols)
{
    actuator.SetNamur(rig::NamurSignal::Failure, 0x00002002);
    actuator.SetNamur(rig::NamurSignal::FunctionCheck, 0x0100);
    Open(22);
    AwaitMasks();
    EXPECT_EQ(user->Text(3855), "picture 0");
    EXPECT_EQ(Traffic(10), ". 81 82 16 26 17 18 19 20 .");
    EXPECT_EQ(Showing("picture 2", 3855, 3949), (std::vector{3855, 3884}));
    EXPECT_EQ(Shown({3881, 3882, 3945}), "picture 1|picture 0, inactive|picture 0, inactive");
    EXPECT_EQ(Shown({3907, 385}), "failure|maintenance required, inactive");
    // The legend's boxes say nothing themselves: the labels beside them do. They look as the boxes above do when
    // they can be changed, and a click changes nothing.
    user->Click(2768);
    user->Click(2769);
    EXPECT_EQ(ButtonKind(2768) + '|' + ButtonKind(2769), "Button, check box, clear|Button, check box, checked");
    EXPECT_EQ(Shown({2768, 2769, 3939, 3940}) + TipOf(2768) + TipOf(2769), "||Masked|Enabled");
}

TEST_F(NamurTest, TheLegendsBoxesShowTheFocusAroundTheWordsBesideThem)
{
    Open(22);
    AwaitMasks();
    for (const auto& [box, words] : {std::pair{2768, 3939}, {2769, 3940}}) {
        SCOPED_TRACE(box);
        user->Focus(GetDlgCtrlID(GetNextDlgTabItem(user->View(), user->Item(box), TRUE)));
        const rig::Screenshot unfocused(user->Item(words));
        user->Press(VK_TAB);
        ASSERT_TRUE(user->Item(box).HasFocus());
        EXPECT_NE(rig::Screenshot(user->Item(words)), unfocused);
    }
}

TEST_F(NamurTest, AnAdvancedActuatorIsAskedForItsFurtherConditions)
{
    actuator.DiagnosticsChannel().Serve(1005, rig::Hex("00024800 00000009"));
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Busy);
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Repeat);
    actuator.SetNumber(rig::field::kIndications, 0x4000);
    Open(22, 146);
    EXPECT_EQ(Traffic(7), "38 15 15=000000FF 12 13 14 15");
    EXPECT_EQ(Traffic(11), ". 81 82 16 28 26 17 18 19 20 28");
    EXPECT_EQ(Traffic(12), "89=0000 90=0000 88=03ED 94 94 89=0000 90=0000 88=03ED 94 95 96 .");
    EXPECT_EQ(Showing("picture 2", 3855, 3949), (std::vector{3874, 3875, 3942, 3945, 3948}));
}

TEST_F(NamurTest, AnAdvancedActuatorThatNeverAnswersCostsOneRoundAVisitAndHidesNoOtherCondition)
{
    actuator.SetNamur(rig::NamurSignal::Failure, 0x02);
    actuator.SetNamur(rig::NamurSignal::OutOfSpecification, 0x01);
    actuator.SetNamur(rig::NamurSignal::MaintenanceRequest, 0x01);
    actuator.SetNumber(rig::field::kIndications, 0x4000);
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Repeat, 2 * kRequests);
    Open(22, kWholeBoard);
    user->TickUntil([&] { return bus->Requests().Count("read 81") == 2; });
    EXPECT_EQ(bus->Requests().Count("read 94"), kRequests);
    // What the board did not say is not known; the conditions of the actuator's own parameters are shown.
    EXPECT_EQ(BoardShowing("picture 0"), boardConditions);
    EXPECT_EQ(Showing("picture 2", 3855, 3949), (std::vector{3855, 3875, 3901, 3935}));
    EXPECT_EQ(Shown({3881, 3936}), "picture 1|picture 1");
    // The next round does not ask the board, and still shows what has changed.
    actuator.SetNamur(rig::NamurSignal::Failure, 0x04);
    EXPECT_EQ(Traffic(20), "82 16 28 26 17 18 19 20 28 . . . . . . . . . . 81");
    EXPECT_EQ(Showing("picture 2", 3855, 3949), (std::vector{3856, 3875, 3901, 3935}));
    EXPECT_EQ(BoardShowing("picture 0"), boardConditions);
}

TEST_F(NamurTest, ABoardThatLeavesANewVisitUnansweredShowsNoConditionsOfAnEarlierOne)
{
    actuator.DiagnosticsChannel().Serve(1005, rig::Hex("00024800 00000009"));
    actuator.SetNumber(rig::field::kIndications, 0x4000);
    Open(22, kWholeBoard);
    const std::vector answered{3874, 3875, 3942, 3943, 3945, 3948};
    user->TickUntil([&] { return Showing("picture 2", 3855, 3949) == answered; });

    user->Open(1);
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Repeat, 2 * kRequests);
    user->Open(22);
    // The indication is the actuator's own, and is shown until it is read again.
    EXPECT_EQ(Showing("picture 2", 3855, 3949), std::vector{3875});
    EXPECT_EQ(BoardShowing("picture 0"), boardConditions);
    const std::size_t asked = bus->Requests().Count("read 94");
    user->TickUntil([&] { return bus->Requests().Count("read 94") == asked + kRequests; });
    EXPECT_EQ(Showing("picture 2", 3855, 3949), std::vector{3875});
    EXPECT_EQ(BoardShowing("picture 0"), boardConditions);
}

struct BoardOfType {
    int typeCode;
    /// Of the board's conditions that the type has: those that the board signals, and those that nothing has said.
    std::vector<int> signalled;
    std::vector<int> unknown;
    bool asked;
};

class NamurBoardTest : public NamurTest, public testing::WithParamInterface<BoardOfType> {};

TEST_P(NamurBoardTest, ShowsWhatTheBoardSaysOfTheConditionsThatTheTypeHas)
{
    // Of the board's conditions these five are signalled; a type without the advanced diagnostics has Run Load High
    // alone, and no board to ask.
    actuator.DiagnosticsChannel().Serve(1005, rig::Hex("00024800 00000009"));
    Open(22, GetParam().typeCode);
    user->TickUntil([&] { return bus->Requests().Count("read 81") == 2; });
    EXPECT_EQ(bus->Requests().Count("read 94") > 0, GetParam().asked);
    EXPECT_EQ(BoardShowing("picture 2"), GetParam().signalled);
    EXPECT_EQ(BoardShowing("picture 0"), GetParam().unknown);
}

INSTANTIATE_TEST_SUITE_P(Types, NamurBoardTest,
                         testing::Values(BoardOfType{12, {}, {3943}, false},
                                         BoardOfType{146, {3874, 3942, 3945, 3948}, {}, true},
                                         BoardOfType{194, {3874, 3942, 3943, 3945, 3948}, {}, true}),
                         [](const auto& info) { return std::to_string(info.param.typeCode); });

} // namespace
