/*
 * Opens diagnostics views against a simulated actuator and checks both what they show and what
 * they send. A test sets raw records or status bits, opens a view by id and lets it run in ticks.
 * `Traffic(n)` runs n ticks and words each as one token: a dot for a silent tick, a record number
 * for a read, `=` for a write and `+` between requests that share a tick. The calls therefore
 * consume time, and each expected string starts where the last one ended. Moving or resizing one
 * shifts those after it.
 */
#include "tests/system/views/status/StatusViewTest.h"

namespace {

using HealthTest = StatusViewTest;

TEST_F(HealthTest, TheThermistorsFaultOutranksItsWarning)
{
    Open(341);
    EXPECT_EQ(user->Text(228), "");
    EXPECT_EQ(Traffic(3), "27 28 81+82+16+26");
    EXPECT_EQ(user->Text(228), "OK");
    // The warning arrives with the view's own reads of 27 and 28, so two ticks are enough to show
    // it.
    actuator.SetNumber(rig::field::kIndications, 0x02);
    EXPECT_EQ(Traffic(2), "27 28");
    EXPECT_EQ(user->Text(228), "Warning");
    // The warning bit stays set, so both conditions hold and the text shows which wins. The status
    // comes round after nine silent ticks, and 27 and 28 follow it.
    actuator.SetFaults(0x10);
    EXPECT_EQ(Traffic(12), ". . . . . . . . . 81+82+16+26 27 28");
    EXPECT_EQ(user->Text(228), "Fault");
}

TEST_F(HealthTest, TheRVEncoderHasACellForEachSensor)
{
    // The first word colours the left three columns and the second the right three. Bit b belongs
    // to grid row 2 + b / 3, column b % 3 of its half. 0x00000005 has bits 0 and 2, so row 2 is
    // red under the first and third pairs.
    actuator.Set(69, rig::Hex("00000005 20000008"));
    actuator.SetFaults(0x40);
    Open(342);
    EXPECT_EQ(Row(923, 2), (Lines{"0", "102", "NA", "NA", "002", "NA", "NA"}));
    EXPECT_EQ(Traffic(3), "27 28 69");
    EXPECT_EQ(user->Text(849), "Alarm");
    EXPECT_EQ(Row(923, 1), (Lines{"WHEEL", "Pair1", "Pair2", "Pair3", "Pair1", "Pair2", "Pair3"}));
    EXPECT_EQ(Row(923, 2),
              (Lines{"0", "102 (red)", "NA (green)", "NA (red)", "002 (green)", "NA (green)", "NA (green)"}));
    // The second word, 0x20000008, has bits 3 and 29. Bit 3 gives row 3, first column of the right
    // half; bit 29 gives row 11, third column.
    EXPECT_EQ(Row(923, 3)[4], "003 (red)");
    EXPECT_EQ(Row(923, 11)[3] + '|' + Row(923, 11)[6], "129 (green)|029 (red)");
    // Its headers say what it shows, and its frames say nothing: the legend's lamps name their colours.
    EXPECT_EQ(std::ranges::count(user->Texts(), "Encoder Sensors"), 0);
    EXPECT_EQ(std::ranges::count(user->Texts(), "Legend"), 0);
}

TEST_F(HealthTest, TheJWEncoderHasALampForEachFaultAndItsWarningComesFirst)
{
    // Lamps count from 2009, lowest bit first, one byte after the other. 0x81 has bits 0 and 7,
    // for 2009 and 2016; 0x02 has bit 1 of the second byte, for 2009 + 8 + 1 = 2018.
    actuator.Set(70, rig::Hex("81 02"));
    actuator.SetFaults(0x40);
    // Fault and warning are both present, and here the warning is shown, the reverse of the
    // thermistor's order.
    actuator.SetNumber(rig::field::kIndications, 0x01);
    Open(343, 6);
    EXPECT_EQ(Showing("dark grey", 2009, 2024).size(), 16U);
    EXPECT_EQ(Traffic(3), "27 28 70");
    EXPECT_EQ(user->Text(2001), "Warning");
    EXPECT_EQ(Showing("red", 2009, 2024), (std::vector{2009, 2016, 2018}));
    EXPECT_EQ(std::ranges::count(user->Texts(), "Legend"), 0);
}

TEST_F(HealthTest, TheMotorControllerIsReadOncePerVisit)
{
    actuator.Set(71, rig::Hex("0384"));
    Open(37, 12);
    EXPECT_EQ(Traffic(13), "71 81+82+16+26 . . . . . . . . . 81+82+16+26 .");
    EXPECT_EQ(Showing("red", 1984, 2001), (std::vector{1990, 2001}));
    EXPECT_EQ(Showing("green", 1984, 2001).size(), 7U);
    EXPECT_EQ(std::ranges::count(user->Texts(), "Legend"), 0);
}

TEST_F(HealthTest, SentovixIsReadOnEveryTick)
{
    actuator.Set(68, rig::Hex("C001"));
    Open(31);
    // Record 68 fills the ticks that the status leaves free, so ten reads lie between two status
    // polls where the motor controller's view has nine silent ticks.
    EXPECT_EQ(Traffic(14), "68 81+82+16+26 68 68 68 68 68 68 68 68 68 68 81+82+16+26 68");
    EXPECT_EQ(Showing("red", 928, 943), (std::vector{928, 943}));
}

using OperationLogTest = StatusViewTest;

TEST_F(OperationLogTest, ShowsEachCounterInFull)
{
    // The largest unsigned 32-bit value: a signed conversion would show it as -1.
    actuator.SetNumber(rig::field::kMotorRunTime, 4'294'967'295);
    Open(36);
    EXPECT_EQ(Traffic(5), "65 66 67 81+82+16+26 65");
    EXPECT_EQ(Shown({312, 229, 227, 313, 322, 323, 230, 231}), "4294967295|20|17|52730|4902|4871|1198|1204");
}

class ActuatorLogTest : public StatusViewTest {
protected:
    static constexpr int kRetrieve = 416;
    static constexpr int kGrid = 2604;

    int Progress() const { return win::ProgressBar(user->Item(531).Hwnd()).Position(); }
};

TEST_F(ActuatorLogTest, FetchesTheChosenPage)
{
    // One record is 56 bytes: 24 of numbers and 32 of padded text. Most values are in tenths, so
    // 0x01F4 = 500 reads 50.0, while the signed 0xFC18 = -1000 reads -10. 0x6553F100 is 1700000000
    // seconds since 1970, which is 14-11-2023 22:13:20 in UTC.
    const rig::Bytes record = rig::Join(
        {rig::Hex("0007 00000000 6553F100 01F4 FC18 012C 00FA 0258 0014 0032"), rig::Ascii("Close move", 32, '\0')});
    // The count says 4, but five records follow it: three blank ones, then the same record twice.
    // The fourth must reach the grid and the fifth must not.
    actuator.DiagnosticsChannel().Serve(1203, rig::Join({rig::U16(4), rig::Bytes(3 * 56), record, record}));
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Busy);
    Open(62, 98);
    user->Click(406);
    user->Click(kRetrieve);
    // The two parameters go out before the request word in 88, whose last three digits, 4B3, are
    // the 1203 served above. The busy answer makes 94 be read twice; the data then comes in seven
    // reads, 95 to 101, of which three are done here.
    EXPECT_EQ(Traffic(8), "89=0000 90=0000 88=24B3 94 94 95 96 97");
    EXPECT_EQ(user->Text(530), "Processing Data");
    EXPECT_EQ(Progress(), 60);
    EXPECT_FALSE(user->IsEnabled(kRetrieve));

    EXPECT_EQ(Traffic(4), "98 99 100 101");
    EXPECT_EQ(Row(kGrid, 4),
              (Lines{"7", "14-11-2023 22:13:20", "50.0", "-10", "30.0", "25.0", "60.0", "2.0", "5.0", "Close move"}));
    EXPECT_EQ(Row(kGrid, 5)[0], "");
    EXPECT_EQ(Shown({530, 532}), "Actuator Movement Log Updated|* Negative value of Speed refers to Reverse Direction");
    EXPECT_EQ(Progress(), 100);

    // No tick follows this click, so the old page and its note must go at once and not when the
    // new page arrives.
    user->Click(kRetrieve);
    EXPECT_EQ(Row(kGrid, 4)[0] + user->Text(532), "");
}

TEST_F(ActuatorLogTest, HasTheColumnsOfTheLogAndNoFrameForItsProgress)
{
    Open(62, 98);
    // The columns take 14550 twips, at 15 to the pixel, and the grid scrolls to the last of them.
    SCROLLINFO bar{.cbSize = sizeof bar, .fMask = SIF_RANGE};
    // An assertion that ends the test, because `nMax` means nothing if the call fails.
    ASSERT_TRUE(GetScrollInfo(user->Item(kGrid), SB_HORZ, &bar));
    EXPECT_EQ(bar.nMax, 14550 / 15);
    EXPECT_EQ(Row(kGrid, 0)[9], "Item Text");
    EXPECT_EQ(std::ranges::count(user->Texts(), "Transfer"), 0);
}

TEST_F(ActuatorLogTest, GivesUpARequestThatFailsAndCanBeAskedAgain)
{
    Open(62, 146);
    // 98 is the fourth of the seven data reads, so part of the page has already arrived when the
    // request fails. None of it may be shown.
    bus->Answer("read 98", rig::Reply::ErrorCode);
    user->Click(kRetrieve);
    user->Tick(12);
    EXPECT_EQ(Row(kGrid, 1)[0] + user->Text(530), "");
    EXPECT_FALSE(user->IsEnabled(kRetrieve));

    user->Click(1220);
    user->Click(kRetrieve);
    // Eleven ticks are exactly one undisturbed request: three writes, one status read and seven
    // data reads.
    user->Tick(11);
    // A page fills rows 1 to 18, so the first and last rows hold records 37 and 54.
    EXPECT_EQ(Row(kGrid, 1)[0] + ' ' + Row(kGrid, 18)[0], "37 54");
    EXPECT_EQ(Row(kGrid, 18)[9], "Open move");
}

TEST_F(ActuatorLogTest, WaitsForAnActuatorThatShowsTheRequestWordUntilItHasTheAnswer)
{
    // "Newer" is asked for with the word that otherwise asks for the request again. The log reads on, as it does on any
    // status that is not ready, and does not send the request again. Its giving up on an actuator that never answers
    // takes the whole bound of unready reads, and is shown among the long fault tests.
    Open(62, 146);
    actuator.DiagnosticsChannel().Echo(10);
    // Both logs are cleared so that the counts below cover this request alone.
    bus->Requests().Clear();
    actuator.Writes().Clear();
    user->Click(407);
    user->Click(kRetrieve);
    user->TickUntil([&] { return user->IsEnabled(kRetrieve); });
    // Ten reads meet the echoed request word and the eleventh finds the answer.
    EXPECT_EQ(bus->Requests().Count("read 94"), 11);
    EXPECT_EQ(actuator.Writes().Texts("88"), Lines{"88 34B3"});
    EXPECT_EQ(user->Text(530), "Actuator Movement Log Updated");
    EXPECT_EQ(Row(kGrid, 1)[0] + ' ' + Row(kGrid, 18)[0], "19 36");
}

class ActuatorCommandTest : public StatusViewTest {
protected:
    enum { kValid = 382, kStart = 2238, kStop = 2239, kCaption = 2259, kApply = 2260 };

    // Ids 374 to 381 stand for bits 0 to 7 of the word in record 23, so 377 is 0x0008. The valid
    // box is bit 15, 0x8000.
    std::vector<int> EnabledRelays() const
    {
        return Where(374, 381, [this](int id) { return user->IsEnabled(id); });
    }
};

TEST_F(ActuatorCommandTest, WritesOnlyWhatTheUserHasChanged)
{
    actuator.Set(23, rig::Hex("0102"));
    Open(38);
    EXPECT_EQ(Traffic(6), "38 73 74 22 23 81+82+16+26");
    EXPECT_EQ(user->Text(kCaption), "Network ESD is inactive");
    // The network ESD is already inactive, so choosing Stop changes nothing and leaves Apply
    // disabled.
    user->Click(kStop);
    EXPECT_FALSE(user->IsEnabled(kApply));

    user->Click(kStart);
    user->Click(kApply);
    // The caption follows the status and not the write, so the test runs on to the next status
    // poll.
    EXPECT_EQ(Traffic(13), "22=0005 . . . . . . . . . . . 81+82+16+26");
    EXPECT_EQ(user->Text(kCaption), "Network ESD is active");
    EXPECT_FALSE(user->IsEnabled(kApply));

    EXPECT_EQ(EnabledRelays(), std::vector<int>());
    user->Click(kValid);
    EXPECT_EQ(EnabledRelays(), std::vector{377});
    user->Click(377);
    user->Click(kApply);
    // The word is read again just before it is written, and the user's changes are laid over it:
    // 0x0102 with 0x8000 and 0x0008 gives 0x810A. The first tick is silent because the ESD command
    // has not changed.
    EXPECT_EQ(Traffic(4), ". 23 23=810A .");

    user->Click(kStop);
    user->Click(kValid);
    user->Click(kApply);
    // With both commands changed, 22 goes first. Clearing the valid bit turns 0x810A into 0x010A
    // and leaves the relay bits as they are.
    EXPECT_EQ(Traffic(4), "22=0004 23 23=010A .");
}

TEST_F(ActuatorCommandTest, OffersTheCheckedEsdCommandWhileTheActuatorIsNotInThatState)
{
    // The last command started the network ESD, which has ended since.
    actuator.Set(22, rig::Hex("0005"));
    Open(38);
    EXPECT_EQ(Traffic(6), "38 73 74 22 23 81+82+16+26");
    EXPECT_EQ(user->Text(kCaption), "Network ESD is inactive");
    EXPECT_TRUE(user->IsChecked(kStart));
    EXPECT_TRUE(user->IsEnabled(kApply));
    user->Click(kApply);
    EXPECT_EQ(Traffic(3), "22=0005 . .");
    EXPECT_FALSE(user->IsEnabled(kApply));

    // It ends elsewhere again; the start radio keeps its mark, and Apply starts it once more.
    actuator.SetBits(rig::field::kStatus, rig::status::kNetworkEsd, 0);
    // Twenty ticks are enough for a status poll to bring the change to the view.
    user->Tick(20);
    EXPECT_EQ(user->Text(kCaption), "Network ESD is inactive");
    EXPECT_TRUE(user->IsEnabled(kApply));
    user->Click(kValid);
    user->Click(kApply);
    EXPECT_EQ(Traffic(4), "22=0005 23 23=8000 .");
}

TEST_F(ActuatorCommandTest, TabReachesTheEsdChoiceWhetherOrNotOneIsPicked)
{
    Open(38);
    user->Tick(6);
    // With no control to start from, `GetNextDlgTabItem` returns the view's first tab stop.
    const auto firstTabStop = [this] { return GetNextDlgTabItem(user->View(), nullptr, FALSE); };
    EXPECT_EQ(firstTabStop(), user->Item(kStart).Hwnd());
    user->Click(kStop);
    EXPECT_EQ(firstTabStop(), user->Item(kStop).Hwnd());
    // The two radios count as one stop, so Tab goes from the picked one straight past the group.
    EXPECT_EQ(GetNextDlgTabItem(user->View(), user->Item(kStop), FALSE), user->Item(kValid).Hwnd());

    user->Open(1);
    user->Open(38);
    EXPECT_EQ(firstTabStop(), user->Item(kStart).Hwnd());
}

TEST_F(ActuatorCommandTest, AppliesNothingUntilTheCommandsHaveBeenRead)
{
    // The valid bit is already set, so the relays are offered once the word has been read, without
    // a click on the valid box.
    actuator.Set(23, rig::Hex("8008"));
    Open(38);
    EXPECT_FALSE(user->IsEnabled(kValid));
    EXPECT_FALSE(user->IsEnabled(kApply));

    user->Tick(6);
    EXPECT_EQ(EnabledRelays(), std::vector{377});
    user->Click(kStart);
    bus->Answer("write 22", rig::Reply::ErrorCode);
    user->Click(kApply);
    user->Tick();
    user->Click(kStop);
    EXPECT_FALSE(user->IsEnabled(kApply));
    EXPECT_FALSE(user->IsEnabled(kValid));
    EXPECT_EQ(EnabledRelays(), std::vector<int>());
    // The failed write is not repeated by the view: these ticks hold reads alone, and the controls
    // come back when they are done.
    EXPECT_EQ(Traffic(7), ". 38 73 74 22 23 81+82+16+26");
    EXPECT_EQ(EnabledRelays(), std::vector{377});
    user->Click(kStart);
    user->Click(kApply);
    EXPECT_EQ(Traffic(3), "22=0005 . .");
}

TEST_F(ActuatorCommandTest, AfterAFailedReadOffersTheRelaysThatTakeNetworkCommandsNow)
{
    // A relay's row takes 14 bytes and the first starts at offset 1, so R3 is at 1 + 2 * 14 = 29
    // and R4 at 43.
    constexpr rig::Field kR3Function{73, 1, 29};
    constexpr rig::Field kR4Function{73, 1, 43};
    constexpr std::uint32_t kClosedLimit = 1;
    constexpr std::uint32_t kNetworkControlled = 25;
    Open(38);
    Traffic(6);
    // R3 and R4 swap roles while the view's readings are stale. Offering 377 afterwards would mean
    // that the view still went by the old record.
    ChangeBehindAFailedRead("81", [&] {
        actuator.SetNumber(kR4Function, kClosedLimit);
        actuator.SetNumber(kR3Function, kNetworkControlled);
    });
    EXPECT_EQ(Traffic(7), ". 38 73 74 22 23 81+82+16+26");
    user->Click(kValid);
    EXPECT_EQ(EnabledRelays(), std::vector{376});

    // Another master sets a bit between the relays' and the valid one since.
    actuator.Set(23, rig::Hex("0100"));
    for (const int relay : EnabledRelays()) {
        user->Click(relay);
    }
    user->Click(kApply);
    actuator.Writes().Clear();
    user->Tick(4);
    // 0x0100 was set after the view's read and survives beside the user's 0x8000 and 0x0004.
    EXPECT_EQ(actuator.Writes().Texts(), Lines{"23 8104"});
}

TEST_F(ActuatorCommandTest, AppliesOnlyTheBoxesThatTheUserChangedAndThenShowsTheWordAsWritten)
{
    actuator.Set(23, rig::Hex("0100"));
    Open(38);
    Traffic(6);
    // Another master energizes R2, which takes no network command here, since the read.
    actuator.Set(23, rig::Hex("0102"));
    user->Click(kValid);
    user->Click(377);
    user->Click(kApply);
    EXPECT_EQ(Traffic(4), ". 23 23=810A .");
    // The user never touched this box. It takes its mark from the word that was written, or it
    // would differ from the actuator and count as a change of the user's.
    EXPECT_TRUE(user->IsChecked(375));
    user->Tick(10);
    EXPECT_FALSE(user->IsEnabled(kApply));
}

TEST_F(ActuatorCommandTest, SendsNothingWhileTheKnobIsNotInRemote)
{
    actuator.SetKnob(rig::status::kKnobInLocal);
    actuator.Set(23, rig::Hex("8000"));
    // With no boards fitted, the relay records 73 and 74 are not read.
    Open(38, 146, 0);
    EXPECT_EQ(Traffic(5), "38 72 22 23 81+82+16+28+26");
    EXPECT_EQ(user->Text(kCaption), "Network ESD is inactive\nTurn the selector knob to Remote to send commands.");
    user->Click(kStart);
    user->Click(377);
    EXPECT_FALSE(user->IsEnabled(kApply));

    actuator.SetKnob(rig::status::kKnobInRemote);
    user->Tick(10);
    // The choices made in Local are kept, so Apply comes up when the knob returns, without another
    // click.
    EXPECT_TRUE(user->IsEnabled(kApply));
}

} // namespace
