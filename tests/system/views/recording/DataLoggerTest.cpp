/*
 * Plays a user at the two recording views and checks three outputs against each other: the
 * requests on the bus, the text of the plot and the saved files. Each fixture opens its view on an
 * actuator whose values were set beforehand and waits until Start is enabled, since a recording
 * can begin only after the first reads. Time passes only by ticks, so a test states the traffic
 * tick by tick, with a dot for a tick without requests. The two fixtures keep separate control ids
 * because the views number their controls differently.
 */
#include "tests/system/views/recording/RecordingViewTest.h"
#include "ui/views/common/diagnostics/RecordExchange.h"

namespace {

/// The bus traffic of a sample, without the vibration.
const std::string kSample = "21+24+44+25+47+45";

// Begins and ends with a blank, so that it fits between two samples: Quiet(2) is " . . ".
std::string Quiet(int ticks)
{
    std::string traffic;
    for (int tick = 0; tick < ticks; ++tick) {
        traffic += " .";
    }
    return traffic + ' ';
}

class DataLoggerTest : public RecordingViewTest {
protected:
    enum Control { kInterval = 527, kDuration = 8000, kDurationUnit = 528, kPlot = 253, kPositionBox = 320 };
    enum Button { kStart = 466, kStop = 465, kReset = 591, kSave = 592, kLoad = 467, kAll = 389, kNone = 388 };

    // The values are set before the view opens, so that its first reads find them. Until those
    // reads are done, none of the listed controls may be enabled.
    void OpenAndRead()
    {
        actuator.SetNumber(rig::field::kSetpoint, 40);
        actuator.SetNumber(rig::field::kPosition, 47);
        actuator.SetNumber(rig::field::kTorque, 21);
        Open(35);
        EXPECT_EQ(Enabled({kStart, kStop, kSave, kLoad, kDuration}), std::vector<int>{});
        AwaitEnabled(kStart);
    }

    // The first sample is taken on the first tick after Start, so a single tick gives each channel
    // one point. Start must already be enabled.
    void RecordOneSample()
    {
        user->Click(kStart);
        user->Tick();
        user->Click(kStop);
    }
};

TEST_F(DataLoggerTest, SamplesAtTheIntervalAndEndsByItself)
{
    OpenAndRead();
    user->Pick(kInterval, 2);
    user->Click(kStart);
    EXPECT_EQ(Enabled({kStart, kStop, kReset, kSave, kLoad, kInterval, kDuration, kDurationUnit}),
              std::vector<int>{kStop});
    // The interval is 10 s, or 20 ticks. The samples fall on ticks 1, 20 and 40, which is why the
    // first gap is one tick shorter: 1 + 18 + 1 + 19 + 1 = 40.
    EXPECT_EQ(Traffic(40), kSample + Quiet(18) + kSample + Quiet(19) + kSample);
    // Stops at tick 119, one short of the end at 120. The position changed here reaches only the
    // seventh sample, hence 31 at 60 s and a deviation of 40 - 31 = 9.
    user->Tick(79);
    EXPECT_TRUE(user->IsEnabled(kStop));
    actuator.SetNumber(rig::field::kPosition, 31);
    user->Tick();
    EXPECT_EQ(Enabled({kStart, kStop, kSave}), (std::vector<int>{kStart, kSave}));
    EXPECT_THAT(user->Text(kPlot), HasSubstr("Time [s]: -1 to 60\n"));
    EXPECT_THAT(user->Text(kPlot), HasSubstr("Setpoint: 7 points, last 40\nPosition: 7 points, last 31\n"
                                             "Deviation: 7 points, last 9\nSupply Voltage: 7 points, last 480\n"
                                             "Torque Output: 7 points, last 21\n"));
    ClickWithFile(kSave, L"log");
    EXPECT_THAT(folder.Read(L"log.lgr"), HasSubstr("0 47\r\n10 47\r\n20 47\r\n30 47\r\n40 47\r\n50 47\r\n60 31\r\n"));
}

TEST_F(DataLoggerTest, HiddenChannelsGoOnRecording)
{
    OpenAndRead();
    user->Click(kNone);
    RecordOneSample();
    EXPECT_THAT(user->Text(kPlot), Not(HasSubstr("points")));
    // The point was recorded while the channel was hidden; showing it again only reveals it.
    user->Click(kPositionBox);
    EXPECT_THAT(user->Text(kPlot), EndsWith("\nPosition: 1 points, last 47"));
    user->Click(kAll);
    EXPECT_THAT(user->Text(kPlot), AllOf(HasSubstr("Setpoint: 1 points"), Not(HasSubstr("TestSettings"))));
}

TEST_F(DataLoggerTest, ALoadedLogKeepsItsOwnUnitsUntilThePlotIsCleared)
{
    actuator.SetNumber(rig::field::kScale, 1);
    actuator.Set(48, rig::U8(1));
    OpenAndRead();
    user->Pick(kInterval, 6);
    user->Type(kDuration, L"2");
    user->Pick(kDurationUnit, 1);
    RecordOneSample();
    ClickWithFile(kSave, L"first.lgr");
    EXPECT_THAT(folder.Read(L"first.lgr"), EndsWith("0 6\r\n1 2\r\n2 1\r\n3 1\r\n4 0\r\n5 1\r\nend\r\n"));

    // Opening the view anew makes it read the changed scale and temperature unit, which then
    // differ from those in the file.
    CloseFunctions();
    actuator.SetNumber(rig::field::kScale, 2);
    actuator.Set(48, rig::U8(2));
    OpenAndRead();
    ClickWithFile(kLoad, L"first.lgr");
    // The file's settings win over the actuator's: scale 1 is 0 to 255, unit 1 is °F, and a
    // duration of 2 hours is 7200 s.
    EXPECT_THAT(user->Text(kPlot), HasSubstr("Time [s]: -1 to 7200\n0 to 255: -1 to 309\nMotor Temperature[°F]"));
    ClickWithFile(kSave, L"second.lgr");
    EXPECT_EQ(folder.Read(L"second.lgr"), folder.Read(L"first.lgr"));

    // A new recording replaces the loaded one and takes the actuator's scale and unit, so settings
    // 3 and 5 become 2.
    RecordOneSample();
    EXPECT_THAT(user->Text(kPlot), HasSubstr("0 to 4095: -1 to 4499\nMotor Temperature[K]"));
    ClickWithFile(kSave, L"third.lgr");
    EXPECT_THAT(folder.Read(L"third.lgr"), EndsWith("3 2\r\n4 0\r\n5 2\r\nend\r\n"));
}

TEST_F(DataLoggerTest, ARecordingLeavesTheScaleAxisWhereItBeginsAndALoadPutsItJustBelow)
{
    OpenAndRead();
    RecordOneSample();
    EXPECT_THAT(user->Text(kPlot), HasSubstr(": 0 to 155\n"));
    ClickWithFile(kSave, L"log.lgr");
    ClickWithFile(kLoad, L"log.lgr");
    EXPECT_THAT(user->Text(kPlot), HasSubstr(": -1 to 154\n"));
    // Recording again does not move the axis back to 0; it stays where the load put it.
    RecordOneSample();
    EXPECT_THAT(user->Text(kPlot), HasSubstr(": -1 to 154\n"));
}

TEST_F(DataLoggerTest, FilesThatFailLoseNothing)
{
    OpenAndRead();
    RecordOneSample();
    ClickWithFile(kSave, L"whole.lgr");
    const std::string whole = folder.Read(L"whole.lgr");
    folder.Write(L"cut.lgr", whole.substr(0, whole.size() / 2));
    std::string other = whole;
    folder.Write(L"other.lgr", other.replace(other.find("Deviation"), 1, "X"));
    // An interval and a unit of the duration that are none of their lists.
    const auto withSetting = [&](std::string_view sound, std::string_view damaged) {
        std::string file = whole;
        // The search starts at the settings channel, because a point of an earlier channel could
        // read the same as a setting.
        return file.replace(file.find(sound, file.find("TestSettings")), sound.size(), damaged);
    };
    folder.Write(L"interval.lgr", withSetting("\r\n0 0\r\n", "\r\n0 99\r\n"));
    folder.Write(L"unit.lgr", withSetting("\r\n2 0\r\n", "\r\n2 5\r\n"));

    const std::string shown = user->Text(kPlot);
    for (const wchar_t* name : {L"missing.lgr", L"cut.lgr", L"other.lgr", L"interval.lgr", L"unit.lgr"}) {
        ExpectLoadToFail(kLoad, name);
    }
    EXPECT_EQ(Shown({kInterval, kDurationUnit}), "2|Minutes");
    ExpectSaveToFail(kSave, L"busy.lgr");
    EXPECT_EQ(user->Text(kPlot), shown);
    // The tick carries other requests than a sample, so the failures have not set a recording
    // going.
    EXPECT_EQ(Traffic(1), "81+82+16+26");
}

TEST_F(DataLoggerTest, ACommunicationErrorEndsTheRecordingAndKeepsItsPoints)
{
    OpenAndRead();
    user->Click(kStart);
    user->Tick();
    // 45 is the last read of a sample. The position is read earlier in it, yet gains no second
    // point: a sample that fails is dropped whole.
    bus->Answer("read 45", rig::Reply::ErrorCode);
    AwaitEnabled(kStart);
    EXPECT_FALSE(user->IsEnabled(kStop));
    EXPECT_THAT(user->Text(kPlot), HasSubstr("Position: 1 points"));
}

class AdDataLoggerTest : public RecordingViewTest {
protected:
    enum Control { kPlot = 640, kStart = 427, kStop = 428, kReset = 429, kSave = 430, kLoad = 431 };

    void StartRecording()
    {
        // The three words are the X, Y and Z values: 03E8 is 1000, 0066 is 102 and 01F4 is 500.
        actuator.DiagnosticsChannel().Serve(5, rig::Hex("03E8 0066 01F4"));
        Open(67, 146);
        AwaitEnabled(kStart);
        user->Click(kStart);
    }

    const std::string request = "89=0000 90=0000 88=0005 ";
    const std::string response = "94 95 96";
};

TEST_F(AdDataLoggerTest, FetchesTheVibrationWithinTheInterval)
{
    StartRecording();
    EXPECT_EQ(Traffic(8), ". " + kSample + ' ' + request + response);
    // The first sample came on tick 2 and this one comes on tick 22, so fetching the vibration in
    // between does not delay the interval.
    EXPECT_EQ(' ' + Traffic(14), Quiet(13) + kSample);
    // Three ticks for the request and three for the response complete the second vibration point
    // before Stop.
    user->Tick(6);
    user->Click(kStop);
    const std::string traces =
        "Vibration X: 2 points, last 1000\nVibration Y: 2 points, last 102\nVibration Z: 2 points, last 500";
    EXPECT_THAT(user->Text(kPlot), EndsWith(traces));

    ClickWithFile(kSave, L"log");
    user->Click(kReset);
    EXPECT_THAT(user->Text(kPlot), EndsWith("Vibration Z: 0 points"));
    ClickWithFile(kLoad, L"log.algr");
    EXPECT_THAT(user->Text(kPlot), EndsWith(traces));
}

TEST_F(AdDataLoggerTest, GoesOnAfterARequestThatTookLongerThanTheInterval)
{
    StartRecording();
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Repeat);
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Busy, 20);
    user->Tick(2);
    // After Repeat the view sends the whole request again; after Busy it only reads 94 again.
    EXPECT_EQ(Traffic(9), request + "94 " + request + "94 94");
    user->Tick(18);
    // The sample due on tick 22 comes on tick 34, once the response is in, and the missed time is
    // not made up by extra samples.
    EXPECT_EQ(Traffic(5), response + " . " + kSample);
}

TEST_F(AdDataLoggerTest, EndsTheRecordingWhenTheVibrationNeverComes)
{
    // A board that asks for the request again each time; one that stays busy is given up alike, only later.
    constexpr int kRequests = CRecordExchange::kRepeats + 1;
    StartRecording();
    EXPECT_EQ(Traffic(8), ". " + kSample + ' ' + request + response);
    // Twice as many refusals as the view makes requests, so that it gives up before the board
    // would answer.
    actuator.DiagnosticsChannel().Stall(rig::Diagnostics::State::Repeat, 2 * kRequests);
    // Forgets the first, successful fetch, whose read of 94 would otherwise be counted too.
    bus->Requests().Clear();
    user->TickUntil([&] { return user->IsEnabled(kStart); });
    EXPECT_EQ(bus->Requests().Count("read 94"), kRequests);
    EXPECT_FALSE(user->IsEnabled(kStop));
    EXPECT_THAT(user->Text(kPlot), HasSubstr("Vibration X: 1 points"));
}

} // namespace
