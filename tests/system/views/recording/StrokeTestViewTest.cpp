#include "tests/system/views/recording/RecordingViewTest.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"

#include <cstring>

namespace {

enum Field { kPresent = 886, kTarget = 884, kFrom = 882, kDeadband = 883, kNow = 881, kTorque = 593, kGreatest = 880 };
enum Control { kStatus = 885, kResult = 581, kLed = 935, kWarning = 2171, kPlot = 736 };
enum Unit { kPresentUnit = 313, kTargetUnit = 310, kFromUnit = 311 };
enum Button { kStart = 579, kStop = 569, kClearAll = 570, kSave = 582, kLoad = 571, kBack = 755 };

/// A file of a completed test without curves.
std::string StrokeFile(std::string_view target, std::string_view scale)
{
    const std::string_view settings[] = {"40", "60", "35", target, "2", "2", "50", "2", scale};
    std::string file = "Kestrovane plot 1\r\nchannel 0 Position\r\nchannel 0 Torque\r\nchannel 9 TestSettings\r\n";
    for (int x = 0; x < std::ssize(settings); ++x) {
        file += std::to_string(x) + ' ' + std::string(settings[x]) + "\r\n";
    }
    return file + "end\r\n";
}

class StrokeTestViewTest : public RecordingViewTest {
protected:
    void OpenAt(std::uint32_t position, std::uint32_t scale = 0, float deadband = 2)
    {
        actuator.SetNumber(rig::field::kScale, scale);
        actuator.SetNumber(rig::field::kPosition, position);
        actuator.Set(10, rig::F32(deadband));
        Open(33);
        EXPECT_EQ(Traffic(4), "3 10 27+26 24");
    }

    void Confirm(std::wstring_view target)
    {
        user->Type(kTarget, target);
        ConfirmStart();
    }

    /// Starts a test with the target that the field shows.
    void ConfirmStart()
    {
        frame->PressInNextDialog(L"buttonYes");
        user->Click(kStart);
        frame->Calls().Clear();
        EXPECT_EQ(Enabled({kStart, kStop, kTarget, kClearAll, kSave, kLoad, kBack}), std::vector<int>{kStop});
        EXPECT_FALSE(user->NavigationTree().IsShown() || user->Toolbar().IsShown());
    }

    /// Opens the view, and takes a test as far as its first sample.
    void RunATest()
    {
        OpenAt(100);
        Confirm(L"80");
        EXPECT_EQ(Traffic(2), "27+26+24 54=0142A00000");
        Answer("01 01 00", 95, 20);
    }

    void Answer(std::string_view status, std::uint32_t position, std::uint32_t torque)
    {
        actuator.Set(55, rig::Hex(status));
        actuator.SetNumber(rig::field::kPosition, position);
        actuator.SetNumber(rig::field::kTorque, torque);
        EXPECT_EQ(Traffic(3), "55 24 25");
    }

    void ExpectEnded()
    {
        EXPECT_EQ(Enabled({kStart, kStop, kTarget, kClearAll, kSave, kLoad, kBack}),
                  (std::vector<int>{kStart, kTarget, kClearAll, kSave, kLoad, kBack}));
        EXPECT_TRUE(IsWindowVisible(user->NavigationTree()) && IsWindowVisible(user->Toolbar()));
    }

    /// Sends the command of a button whether or not it is enabled, and leaves the focus where it is.
    void Command(int button)
    {
        const win::WindowHandle item = user->Item(button);
        item.Parent().Send(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), item.Hwnd());
        user->Settle();
    }

    /// The actuator is set to 0 to 4095 at 3000, which the view learns only from the reads after an error: the next
    /// read of the position fails.
    void ChangeTheScaleBehindAFailedRead(std::uint32_t scale = 2)
    {
        actuator.SetNumber(rig::field::kScale, scale);
        actuator.SetNumber(rig::field::kPosition, 3000);
        bus->Answer("read 24", rig::Reply::ErrorCode);
        bus->Requests().Clear();
        user->TickUntil([&] { return bus->Requests().Count("read 24") > 0; });
    }

    /// Answers the question of Start with Yes once another reader's read has failed behind it, and the view has read
    /// all again or, where `afterTheReads` is false, has begun to. Before the read fails, `behind` changes the
    /// actuator. Each question adds the target that the field showed to `asked`.
    void AnswerAcrossAnError(Lines& asked, std::function<void()> behind, bool afterTheReads = true)
    {
        frame->SetDialogHandler([&, behind, afterTheReads](const rig::UserMessage& message) -> std::wstring {
            if (message.text.find(L"move the valve") == std::wstring::npos) {
                return message.defaultButton;
            }
            asked.push_back(user->Text(kTarget));
            if (asked.size() == 1) {
                behind();
                bus->Answer("read 24", rig::Reply::ErrorCode);
                device->Session(ViewType::Online, SessionCommand::Read, L"24");
                user->Settle();
                bus->Requests().Clear();
                if (afterTheReads) {
                    user->TickUntil([&] { return user->IsEnabled(kClearAll); });
                } else {
                    user->TickUntil([&] { return bus->Requests().Count("read 3") > 0; });
                }
            }
            return L"buttonYes";
        });
    }

    std::string Outcome() const { return Shown({kStatus, kResult, kLed}); }
    std::string Numbers() const { return Shown({kTarget, kFrom, kDeadband, kNow, kTorque, kGreatest}); }
};

TEST_F(StrokeTestViewTest, ShowsWhatItReadsWithAllItsDigitsAndWhatAFileGivesWithOneDecimal)
{
    OpenAt(40, 0, 2.34f);
    EXPECT_EQ(Shown({kDeadband, kTarget}), "2.34|47.34");
    ClickWithFile(kSave, L"deadband.pst");
    ClickWithFile(kLoad, L"deadband.pst");
    // The file holds no test, and its target of 0 is none that the user chose.
    EXPECT_EQ(Shown({kDeadband, kTarget}), "2.3|47.34");
    // Saved again unchanged, the file keeps every digit.
    ClickWithFile(kSave, L"again.pst");
    EXPECT_EQ(folder.Read(L"again.pst"), folder.Read(L"deadband.pst"));
    // A file of no test has neither status nor result: each shows a blank.
    EXPECT_EQ(Outcome(), " | |grey");

    std::vector<int> results{kResult, kTorque, kGreatest, kNow};
    std::ranges::sort(results, {}, [&](int id) { return user->Item(id).Bounds().y; });
    EXPECT_EQ(results, (std::vector<int>{kNow, kGreatest, kTorque, kResult}));
}

TEST_F(StrokeTestViewTest, FollowsATestAndSavesAndLoadsIt)
{
    RunATest();
    EXPECT_EQ(Outcome(), "In Progress| |yellow");
    Answer("01 01 00", 90, 35);
    Answer("01 01 00", 85, 30);
    Answer("02 02 00", 80, 10);
    ExpectEnded();
    EXPECT_EQ(Outcome() + ' ' + Numbers(), "Completed|Passed|green 80|100|2|80|10|35");
    EXPECT_EQ(Traffic(2), "81+82+16+26 24");
    EXPECT_EQ(user->Text(kPresent), "80");

    const std::string plot = user->Text(kPlot);
    EXPECT_THAT(plot, HasSubstr("Time [s]: "));
    ClickWithFile(kSave, L"test");
    EXPECT_THAT(folder.Read(L"test.pst"), HasSubstr("0 100\r\n0.5 95\r\n1 90\r\n1.5 85\r\n2 80\r\n"));
    EXPECT_THAT(folder.Read(L"test.pst"),
                EndsWith("0 35\r\n1 80\r\n2 10\r\n3 80\r\n4 2\r\n5 2\r\n6 100\r\n7 2\r\n8 0\r\nend\r\n"));
    user->Click(kClearAll);
    EXPECT_EQ(Shown({kStatus, kResult}), "Not Started| ");
    // The initial conditions of the next test.
    EXPECT_EQ(Numbers(), "87|80|2|0|0|0");
    ClickWithFile(kLoad, L"test.pst");
    ExpectLoadToFail(kLoad, L"missing.pst");
    ExpectSaveToFail(kSave, L"busy.pst");
    EXPECT_EQ(Outcome() + ' ' + Numbers(), "Completed|Passed|green 80|100|2|80|10|35");
    EXPECT_EQ(user->Text(kPlot), plot);
}

TEST_F(StrokeTestViewTest, SendsTheTargetInPercentAndSavesTheScaleOfTheTest)
{
    const DecimalComma comma;
    OpenAt(1000, 2);
    EXPECT_EQ(Shown({kTarget, kTargetUnit}), "993|");
    EXPECT_EQ(std::ranges::count(user->Texts(), "%"), 0);
    Confirm(L"511,875");
    EXPECT_EQ(Traffic(2), "27+26+24 54=0141480000");
    Answer("02 03 00", 990, 900);
    EXPECT_EQ(Outcome(), "Completed|Failed|red");
    ClickWithFile(kSave, L"first.pst");

    CloseFunctions();
    OpenAt(50);
    ClickWithFile(kLoad, L"first.pst");
    // The target of the next test is in the actuator's own scale: 511,875 of 4095 is 12,5 %.
    EXPECT_EQ(Outcome() + ' ' + Shown({kTarget, kTargetUnit}), "Completed|Failed|red 12,5|%");
    ClickWithFile(kSave, L"second.pst");
    EXPECT_EQ(folder.Read(L"second.pst"), folder.Read(L"first.pst"));
    user->Click(kClearAll);
    EXPECT_EQ(user->Text(kTargetUnit), "%");
    // Those of the positions and torques, but none for the deadband.
    EXPECT_EQ(std::ranges::count(user->Texts(), "%"), 6);
}

TEST_F(StrokeTestViewTest, ATestCompletedWithoutAVerdictKeepsItsLampUntilItIsLoadedFromAFile)
{
    RunATest();
    Answer("02 01 00", 80, 10);
    EXPECT_EQ(Outcome(), "Completed| |yellow");
    ClickWithFile(kSave, L"unjudged.pst");
    user->Click(kClearAll);
    ClickWithFile(kLoad, L"unjudged.pst");
    EXPECT_EQ(Outcome(), "Completed| |green");
}

TEST_F(StrokeTestViewTest, OnlyAYesToItsOwnQuestionMovesTheValve)
{
    OpenAt(100);
    EXPECT_EQ(user->Text(kTarget), "93");
    frame->PressInNextDialog(L"buttonNo");
    user->Click(kStart);
    EXPECT_EQ(TakeMessages(), Lines{"The test will move the valve. Do you want to start it?"});

    frame->PressInNextDialog(L"buttonYes");
    rig::Ask(device->Dtm(), &IDTMBaseServices::SetItem, L"UserDialog", L"Another window's question");
    EXPECT_EQ(Traffic(4), "81+82+16+26 24 . .");
    ExpectEnded();
}

TEST_F(StrokeTestViewTest, StopWaitsForTheActuatorToConfirm)
{
    RunATest();
    user->Click(kStop);
    EXPECT_EQ(Traffic(1), "54=0242A00000");
    actuator.Set(55, rig::Hex("01 01 00"));
    EXPECT_EQ(Traffic(2), "55 55");
    actuator.Set(55, rig::Hex("00 00 00"));
    EXPECT_EQ(Traffic(1), "55");
    EXPECT_EQ(Outcome(), "Aborted||red");
    ExpectEnded();
}

TEST_F(StrokeTestViewTest, AsksAgainForAStatusThatSaysNothing)
{
    RunATest();
    for (const char* status : {"00 00 00", "09 00 00"}) {
        actuator.Set(55, rig::Hex(status));
        EXPECT_EQ(Traffic(2), "55 55");
    }
    actuator.Set(55, rig::Hex("03 00 00"));
    user->Tick();
    EXPECT_EQ(Outcome(), "Aborted||red");
    ExpectEnded();
}

TEST_F(StrokeTestViewTest, ACommunicationErrorEndsTheTestAndFreesTheTarget)
{
    RunATest();
    bus->Answer("read 55", rig::Reply::ErrorCode);
    user->Tick();
    // What may be started or proposed waits for the reads after the error.
    EXPECT_EQ(Enabled({kStart, kStop, kTarget, kClearAll, kSave, kLoad, kBack}),
              (std::vector<int>{kSave, kLoad, kBack}));
    EXPECT_EQ(Traffic(5), ". 3 10 27+26 24");
    ExpectEnded();
    EXPECT_EQ(Shown({kStatus, kTarget}), "Not Started|88");
}

TEST_F(StrokeTestViewTest, ProposesTheTargetAgainWhereTheDisplayWasClearedAndSendsOnlyWhatTheUserSaw)
{
    RunATest();
    Answer("02 02 00", 80, 10);
    user->Click(kClearAll);
    EXPECT_EQ(user->Text(kTarget), "87");
    ConfirmStart();
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142AE0000");

    Answer("01 01 00", 85, 20);
    bus->Answer("read 55", rig::Reply::ErrorCode);
    user->Tick();
    EXPECT_EQ(Traffic(5), ". 3 10 27+26 24");
    EXPECT_EQ(user->Text(kTarget), "92");
    ConfirmStart();
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142B80000");

    // A full close is for the user to ask for.
    Answer("01 01 00", 85, 20);
    user->Click(kStop);
    actuator.Set(55, rig::Hex("03 00 00"));
    EXPECT_EQ(Traffic(2), "54=0242B80000 55");
    Confirm(L"0");
    EXPECT_EQ(Traffic(2), "27+26+24 54=0100000000");
}

// What a decimal number of the user's locale would not be: grouped, signed behind or in brackets, or with the
// separator of another locale.
TEST_F(StrokeTestViewTest, NeverTakesATargetThatIsNoNumber)
{
    constexpr struct {
        const wchar_t* text;
        bool comma = false;
    } kCases[] = {
        {L"abc"}, {L""}, {L"12,5"}, {L"1,5"}, {L"1,0,0"}, {L"50-"}, {L"(50)"}, {L"50.5", true}, {L"99.9", true},
    };
    OpenAt(100);
    for (const auto& each : kCases) {
        std::optional<DecimalComma> comma;
        if (each.comma) {
            comma.emplace();
        }
        user->Type(kTarget, each.text);
        EXPECT_EQ(user->Text(kTarget), "93") << text::ToUtf8(each.text);
        // Start from the keyboard, which leaves the focus in the field.
        rig::TypeOver(user->Item(kTarget), each.text);
        Command(kStart);
        EXPECT_EQ(TakeMessages(), Lines{}) << text::ToUtf8(each.text);
        EXPECT_EQ(user->Text(kTarget), "93");
        EXPECT_THAT(Traffic(2), Not(HasSubstr("54="))) << text::ToUtf8(each.text);
    }
}

TEST_F(StrokeTestViewTest, AsksWithTheTargetThatTheValveWillStrokeTo)
{
    OpenAt(50);
    std::string asked;
    frame->SetDialogHandler([&](const rig::UserMessage&) {
        asked = user->Text(kTarget);
        return L"buttonNo";
    });
    for (const auto& [typed, target] : {std::pair{L"150", "100"}, {L"-20", "0"}, {L"52", "57"}, {L"20", "20"}}) {
        // Started from the keyboard, as the field has not lost the focus.
        rig::TypeOver(user->Item(kTarget), typed);
        Command(kStart);
        EXPECT_EQ(asked, target) << text::ToUtf8(typed);
    }
}

// The initial conditions that the fields show may be a file's, in its own scale, or those of an earlier test.
TEST_F(StrokeTestViewTest, AdjustsTheTargetToWhereTheValveIsAndNotToWhatTheFieldsShow)
{
    std::string asked;
    frame->SetDialogHandler([&](const rig::UserMessage&) {
        asked = user->Text(kTarget);
        return L"buttonYes";
    });
    // A percent file whose test began at 50, on an actuator of 0 to 4095 at 3000.
    OpenAt(3000, 2);
    folder.Write(L"test.pst", StrokeFile("100", "0"));
    ClickWithFile(kLoad, L"test.pst");
    user->Type(kTarget, L"52");
    user->Click(kStart);
    EXPECT_EQ(asked, "52");
    EXPECT_EQ(Traffic(2), "27+26+24 54=013FA28A29");
}

// The fields kept the file's start of 50 % and its deadband, shown under the actuator's scale and saved in it.
TEST_F(StrokeTestViewTest, ClearAllShowsTheInitialConditionsOfTheActuatorInPlaceOfThoseOfAFile)
{
    OpenAt(3000, 2, 7.5f);
    folder.Write(L"test.pst", StrokeFile("100", "0"));
    ClickWithFile(kLoad, L"test.pst");
    EXPECT_EQ(Shown({kFrom, kFromUnit, kDeadband}), "50|%|2");
    user->Click(kClearAll);
    EXPECT_EQ(Shown({kFrom, kFromUnit, kDeadband}), "3000||7.5");
    ClickWithFile(kSave, L"cleared.pst");
    EXPECT_THAT(folder.Read(L"cleared.pst"), EndsWith("\r\n6 3000\r\n7 7.5\r\n8 2\r\nend\r\n"));
}

TEST_F(StrokeTestViewTest, RefusesAFileWhoseSettingIsNoneThatATestCanHave)
{
    OpenAt(100);
    ClickWithFile(kSave, L"sound.pst");
    const std::string sound = folder.Read(L"sound.pst");
    const auto damaged = [&](std::string_view line, std::string_view by) {
        std::string file = sound;
        const std::size_t setting = file.find(line, file.find("TestSettings"));
        EXPECT_NE(setting, std::string::npos) << line;
        return file.replace(setting, line.size(), by);
    };
    const std::string files[] = {
        damaged("\r\n3 0\r\n", "\r\n3 nan\r\n"), // The target, and the deadband.
        damaged("\r\n7 2\r\n", "\r\n7 inf\r\n"),
        StrokeFile("1e308", "0"), // Targets beyond their scale, and beyond any position on a scale that is not known.
        StrokeFile("4096", "2"),
        StrokeFile("-1", "1"),
        StrokeFile("65536", "7"),
    };
    for (const std::string& file : files) {
        folder.Write(L"damaged.pst", file);
        ExpectLoadToFail(kLoad, L"damaged.pst");
        EXPECT_EQ(Shown({kTarget, kDeadband}), "93|2") << file;
    }
    ConfirmStart();
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142BA0000");
}

// On an actuator whose analog scale has a value that is none of its choices, Save wrote "8 -1", and Load of that file
// said "The file could not be opened."
TEST_F(StrokeTestViewTest, OpensAgainAFileSavedOnAScaleThatItDoesNotKnow)
{
    for (const std::uint32_t scale : {3, 255}) {
        OpenAt(50, scale);
        ClickWithFile(kSave, L"unknown.pst");
        user->Click(kClearAll);
        ClickWithFile(kLoad, L"unknown.pst");
        EXPECT_EQ(TakeMessages(), Lines{}) << scale;
        EXPECT_EQ(Shown({kFrom, kFromUnit, kDeadband}), "50||2") << scale;
        EXPECT_THAT(user->Text(kPlot), HasSubstr("\nUnknown value: ")) << scale;
        CloseFunctions();
    }
    // On an actuator of a known scale the file keeps its own, and the next test's target is proposed.
    OpenAt(40);
    ClickWithFile(kLoad, L"unknown.pst");
    EXPECT_EQ(Shown({kFrom, kFromUnit, kTarget, kTargetUnit}), "50||47|%");
    EXPECT_THAT(user->Text(kPlot), HasSubstr("\nUnknown value: "));
}

// The actuator takes its target in percent, but the view reads it in the scale of the actuator's positions. The
// present position and the target are the actuator's, the start position is the file's.
TEST_F(StrokeTestViewTest, StrokesToALoadedTargetOnlyInTheScaleOfTheActuator)
{
    constexpr struct {
        const char* target;
        const char* fileScale;
        std::uint32_t scale, position;
        const char* shown;
        const char* sent;
    } kCases[] = {
        {"512", "2", 0, 50, "50|%|12.5|%|", "54=0141480000"},    // 12,5 %, not 100 %
        {"100", "0", 2, 3000, "3000||4095||%", "54=0142C80000"}, // 100 %, not 2,4 %
        {"51", "1", 0, 50, "50|%|20|%|", "54=0141A00000"},
        {"512", "2", 2, 3000, "3000||512||", "54=0141480C81"}, // The file's own digits, in its own scale.
    };
    for (const auto& each : kCases) {
        OpenAt(each.position, each.scale);
        folder.Write(L"test.pst", StrokeFile(each.target, each.fileScale));
        ClickWithFile(kLoad, L"test.pst");
        EXPECT_EQ(Shown({kPresent, kPresentUnit, kTarget, kTargetUnit, kFromUnit}), each.shown) << each.target;
        ClickWithFile(kSave, L"again.pst");
        EXPECT_EQ(folder.Read(L"again.pst"), folder.Read(L"test.pst"));
        ConfirmStart();
        EXPECT_EQ(Traffic(2), std::string("27+26+24 ") + each.sent) << each.target;
        CloseFunctions();
    }
}

// The view learns of a new scale only where it reads it again, as after a communication error.
TEST_F(StrokeTestViewTest, StrokesToTheTargetThatItShowsAfterTheScaleHasChanged)
{
    // A text that is still being typed is no number: Start would take the target that the field held before.
    enum class From { Typed, BeingTyped, Loaded, Proposed };
    constexpr struct {
        From from;
        const char* before;
        const char* after;
        const char* sent;
    } kCases[] = {
        {From::Typed, "20|%", "819|", "54=0141A00000"}, // 20 %, not 0,49 %
        {From::Loaded, "20|%", "819|", "54=0141A00000"},
        {From::Proposed, "57|%", "2334.1|", "54=014263FEC0"}, // 57 % as the field shows it, not 1,4 %
        {From::BeingTyped, "2x|%", "2334.1|", "54=014263FEC0"},
    };
    for (const auto& each : kCases) {
        OpenAt(50);
        if (each.from == From::Typed) {
            user->Type(kTarget, L"20");
        } else if (each.from == From::BeingTyped) {
            rig::TypeOver(user->Item(kTarget), L"2x");
        } else if (each.from == From::Loaded) {
            folder.Write(L"test.pst", StrokeFile("20", "0"));
            ClickWithFile(kLoad, L"test.pst");
        }
        EXPECT_EQ(Shown({kTarget, kTargetUnit}), each.before);
        ChangeTheScaleBehindAFailedRead();
        EXPECT_EQ(Traffic(5), ". 3 10 27+26 24");
        EXPECT_EQ(Shown({kTarget, kTargetUnit}), each.after) << each.before;
        ConfirmStart();
        EXPECT_EQ(Traffic(2), std::string("27+26+24 ") + each.sent) << each.before;
        CloseFunctions();
    }
}

TEST_F(StrokeTestViewTest, ReadsTheScaleAgainWhereAButtonCutShortTheReadsAfterAnError)
{
    OpenAt(50);
    ChangeTheScaleBehindAFailedRead();
    user->Tick();
    ClickWithFile(kSave, L"meanwhile.pst");
    EXPECT_EQ(Traffic(4), "3 10 27+26 24");
    EXPECT_EQ(Shown({kPresent, kPresentUnit, kTargetUnit}), "3000||");
}

// Save pressed once the reads after an error or an activation had read the new scale of 0 to 4095, and before they
// read the position: the file said "6 50" and "8 2", a start of 50 % as 50 of 4095.
TEST_F(StrokeTestViewTest, SavesThePositionsInTheScaleThatTheFileNamesAlsoDuringTheReads)
{
    for (const bool afterAnError : {true, false}) {
        OpenAt(50);
        if (afterAnError) {
            ChangeTheScaleBehindAFailedRead();
            EXPECT_EQ(Traffic(2), ". 3");
        } else {
            user->Open(3);
            actuator.SetNumber(rig::field::kScale, 2);
            actuator.SetNumber(rig::field::kPosition, 3000);
            user->Open(33);
            EXPECT_EQ(Traffic(1), "3");
        }
        ClickWithFile(kSave, L"meanwhile.pst");
        EXPECT_THAT(folder.Read(L"meanwhile.pst"), EndsWith("\r\n6 50\r\n7 2\r\n8 0\r\nend\r\n")) << afterAnError;
        CloseFunctions();
    }
}

// Clear All or Start pressed during the reads after an error, after the scale and before the position, proposed 57
// from the percent position 50 in the scale of 0 to 4095: 1,4 %, nearly closed, from 73 %.
TEST_F(StrokeTestViewTest, ProposesATargetOnlyFromAPositionReadInTheScaleThatItShows)
{
    constexpr struct {
        int button;
        bool failsAgain;
        int ticks;
        const char* reads;
    } kCases[] = {
        {kClearAll, false, 3, "10 27+26 24"},
        {kStart, true, 8, "10 27+26 24 . 3 10 27+26 24"},
    };
    for (const auto& each : kCases) {
        OpenAt(50);
        ChangeTheScaleBehindAFailedRead();
        EXPECT_EQ(Traffic(2), ". 3");
        EXPECT_EQ(Enabled({kStart, kTarget, kClearAll}), std::vector<int>{});
        if (each.failsAgain) {
            bus->Answer("read 24", rig::Reply::ErrorCode);
        }
        Command(each.button);
        EXPECT_EQ(Traffic(each.ticks), each.reads) << each.button;
        // The proposal of the activation, in the scale of the actuator.
        EXPECT_EQ(Shown({kTarget, kTargetUnit}), "2334.1|") << each.button;
        ConfirmStart();
        EXPECT_EQ(Traffic(2), "27+26+24 54=014263FEC0") << each.button;
        CloseFunctions();
    }
}

// A test confirmed before the reads after an error was asked for with "73.2 %", and then sent 73.565 %: the target
// moved into the new scale and out of the new deadband around the new position.
TEST_F(StrokeTestViewTest, ATestWaitsForTheReadsAfterAnErrorAndSendsTheTargetOfItsQuestion)
{
    OpenAt(50);
    user->Type(kTarget, L"73.2");
    actuator.Set(10, rig::F32(7.5f));
    ChangeTheScaleBehindAFailedRead();
    user->Tick();
    Lines asked;
    frame->SetDialogHandler([&](const rig::UserMessage&) {
        asked.push_back(user->Text(kTarget));
        return L"buttonYes";
    });
    EXPECT_FALSE(user->IsEnabled(kStart));
    Command(kStart);
    EXPECT_EQ(asked, Lines{});
    EXPECT_EQ(Traffic(4), "3 10 27+26 24");
    EXPECT_EQ(Shown({kTarget, kTargetUnit, kDeadband}), "2997.5||7.5");
    user->Click(kStart);
    EXPECT_EQ(asked, Lines{"3012.5"});
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142932172");
    EXPECT_EQ(Shown({kTarget, kFrom, kFromUnit}), "3012.5|3000|");
}

// The user is asked at 50 % for 73.2 % while another reader's read fails, behind which the actuator was set to 0 to
// 4095 at 3000 with the deadband 7.5. The answer comes while the view reads again, or once it has.
TEST_F(StrokeTestViewTest, ATestAskedForAcrossAnErrorSendsOnlyATargetThatTheUserWasAskedFor)
{
    for (const bool answersAfterTheReads : {false, true}) {
        OpenAt(50);
        user->Type(kTarget, L"73.2");
        Lines asked;
        AnswerAcrossAnError(
            asked,
            [&] {
                actuator.Set(10, rig::F32(7.5f));
                actuator.SetNumber(rig::field::kScale, 2);
                actuator.SetNumber(rig::field::kPosition, 3000);
            },
            answersAfterTheReads);
        user->Click(kStart);
        if (!answersAfterTheReads) {
            // An answer to a question that the reads have overtaken starts nothing.
            EXPECT_EQ(Traffic(4), "3 10 27+26 24");
            EXPECT_EQ(Shown({kTarget, kDeadband}), "2997.5|7.5");
            user->Click(kStart);
        }
        EXPECT_THAT(Traffic(3), HasSubstr("27+26+24 54=0142932172")) << answersAfterTheReads;
        // Moved out of the new deadband around the new position, the target was asked for again.
        EXPECT_EQ(asked, (Lines{"73.2", "3012.5"})) << answersAfterTheReads;
        frame->SetDialogHandler({});
        CloseFunctions();
    }
}

// The actuator was set to percent at 50 behind a failed read while the user was asked for 3012 of 4095 (73.553 %):
// the field took the target as 73.6, and Yes sent 54=0142933333 without asking.
TEST_F(StrokeTestViewTest, AsksAgainForATargetThatTheReadsMovedIntoAnotherScale)
{
    OpenAt(1000, 2);
    user->Type(kTarget, L"3012");
    Lines asked;
    AnswerAcrossAnError(asked, [&] {
        actuator.SetNumber(rig::field::kScale, 0);
        actuator.SetNumber(rig::field::kPosition, 50);
    });
    user->Click(kStart);
    EXPECT_THAT(Traffic(3), HasSubstr("27+26+24 54=0142933333"));
    EXPECT_EQ(asked, (Lines{"3012", "73.6"}));
}

TEST_F(StrokeTestViewTest, AsksAgainWhereTheValveHasMovedSinceItAsked)
{
    OpenAt(50);
    Lines asked;
    frame->SetDialogHandler([&](const rig::UserMessage&) {
        asked.push_back(user->Text(kTarget));
        return L"buttonYes";
    });
    user->Type(kTarget, L"60");
    // Another master moves the valve, which the view learns when the stroke begins from where it is.
    actuator.SetNumber(rig::field::kPosition, 56);
    user->Click(kStart);
    EXPECT_EQ(Traffic(3), "27+26+24 27+26+24 54=01427C0000");
    EXPECT_EQ(asked, (Lines{"60", "63"}));
}

// The test that the view shows, confirmed or loaded, keeps its own target, initial conditions and scale until the
// user clears it or runs another: a stopped test was saved again with a start of 3000 %, a completed one was
// cleared, and a loaded file's start became the present position. With the knob turned to Local meanwhile, the reads
// after the error cleared the test.
TEST_F(StrokeTestViewTest, KeepsTheTestThatItShowsThroughTheReadsAfterAnError)
{
    enum class Test { Completed, Stopped, Loaded };
    constexpr struct {
        Test test;
        const char* settings;
        bool turnsTheKnob = false;
    } kCases[] = {
        {Test::Completed, "\r\n3 80\r\n4 2\r\n5 2\r\n6 50\r\n7 2\r\n8 0\r\nend\r\n"},
        {Test::Stopped, "\r\n3 80\r\n4 3\r\n5 4\r\n6 50\r\n7 2\r\n8 0\r\nend\r\n"},
        {Test::Loaded, "\r\n3 20\r\n4 2\r\n5 2\r\n6 50\r\n7 2\r\n8 0\r\nend\r\n"},
        {Test::Completed, "\r\n3 80\r\n4 2\r\n5 2\r\n6 50\r\n7 2\r\n8 0\r\nend\r\n", true},
        {Test::Loaded, "\r\n3 20\r\n4 2\r\n5 2\r\n6 50\r\n7 2\r\n8 0\r\nend\r\n", true},
    };
    for (const auto& each : kCases) {
        actuator.SetKnob(rig::status::kKnobInRemote);
        OpenAt(50);
        if (each.test == Test::Loaded) {
            folder.Write(L"test.pst", StrokeFile("20", "0"));
            ClickWithFile(kLoad, L"test.pst");
        } else {
            Confirm(L"80");
        }
        if (each.test == Test::Completed) {
            EXPECT_EQ(Traffic(2), "27+26+24 54=0142A00000");
            Answer("02 02 00", 80, 10);
        } else if (each.test == Test::Stopped) {
            user->Click(kStop);
            actuator.Set(55, rig::Hex("00 00 00"));
            // The stop sends the rest of its record as the actuator holds it, which this connection reads first: the
            // target of the test before.
            EXPECT_EQ(Traffic(2), "54=0242A00000+54 55");
        }
        ClickWithFile(kSave, L"before.pst");
        EXPECT_THAT(folder.Read(L"before.pst"), EndsWith(each.settings));
        const std::string shown = Shown({kFrom, kFromUnit, kDeadband, kStatus, kResult, kLed});

        actuator.Set(10, rig::F32(7.5f));
        if (each.turnsTheKnob) {
            actuator.SetKnob(rig::status::kKnobInLocal);
        }
        ChangeTheScaleBehindAFailedRead();
        EXPECT_EQ(Traffic(5), ". 3 10 27+26 24");
        EXPECT_EQ(Shown({kFrom, kFromUnit, kDeadband, kStatus, kResult, kLed}), shown) << each.settings;
        EXPECT_EQ(user->IsEnabled(kStart), !each.turnsTheKnob) << each.settings;
        EXPECT_EQ(user->Text(kWarning).empty(), !each.turnsTheKnob) << each.settings;
        ClickWithFile(kSave, L"after.pst");
        EXPECT_EQ(folder.Read(L"after.pst"), folder.Read(L"before.pst")) << each.settings;
        CloseFunctions();
    }
}

// A scale that was set behind a failed read to a value that has no choice: the positions were shown with "%", and
// 20 % was sent.
TEST_F(StrokeTestViewTest, StartsNothingOnAScaleThatItDoesNotKnow)
{
    OpenAt(50);
    user->Type(kTarget, L"20");
    ChangeTheScaleBehindAFailedRead(3);
    EXPECT_EQ(Traffic(5), ". 3 10 27+26 24");
    // The target stays in the scale in which it was typed.
    EXPECT_EQ(Shown({kPresent, kPresentUnit, kTarget, kTargetUnit}), "3000||20|%");
    EXPECT_THAT(user->Text(kPlot), HasSubstr("\nUnknown value: "));
    EXPECT_FALSE(user->IsEnabled(kStart));
    TakeMessages();
    Command(kStart);
    EXPECT_EQ(TakeMessages(), Lines{});
    EXPECT_THAT(Traffic(2), Not(HasSubstr("54=")));

    ChangeTheScaleBehindAFailedRead();
    EXPECT_EQ(Traffic(5), ". 3 10 27+26 24");
    EXPECT_EQ(Shown({kPresentUnit, kTarget, kTargetUnit}), "|819|");
    EXPECT_THAT(user->Text(kPlot), HasSubstr("\n0 to 4095: "));
    ConfirmStart();
    EXPECT_EQ(Traffic(2), "27+26+24 54=0141A00000");
}

// With an empty decimal separator the target 93 is shown as "93", and "93" must not be read as 0.93.
TEST_F(StrokeTestViewTest, ReadsTheTargetAsItShowsItWithoutADecimalSeparator)
{
    const UserSeparators locale(L"", L",");
    OpenAt(100);
    EXPECT_EQ(user->Text(kTarget), "93");
    ConfirmStart();
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142BA0000");
    Answer("02 02 00", 100, 10);
    ExpectEnded();
    Confirm(L"93");
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142BA0000");
}

// A file saved before any test holds the target 0, which nobody chose: Start would close the valve.
TEST_F(StrokeTestViewTest, ProposesATargetInPlaceOfThatOfAFileThatHoldsNoTest)
{
    OpenAt(100);
    ClickWithFile(kSave, L"untested.pst");
    const std::string file = folder.Read(L"untested.pst");
    constexpr std::string_view kNoTest = "\r\n3 0\r\n4 0\r\n";
    ASSERT_THAT(file, HasSubstr(kNoTest));
    // A status that tells of no test that the view knows.
    std::string unknown = file;
    folder.Write(L"unknown.pst", unknown.replace(unknown.find(kNoTest), kNoTest.size(), "\r\n3 0\r\n4 9\r\n"));
    for (const wchar_t* name : {L"untested.pst", L"unknown.pst"}) {
        user->Type(kTarget, L"80");
        ClickWithFile(kLoad, name);
        EXPECT_EQ(TakeMessages(), Lines{});
        EXPECT_EQ(Outcome() + ' ' + user->Text(kTarget), " | |grey 93") << text::ToUtf8(name);
    }
    ConfirmStart();
    EXPECT_EQ(Traffic(2), "27+26+24 54=0142BA0000");

    // Before the position is known, there is nothing to propose.
    CloseFunctions();
    Open(33);
    ClickWithFile(kLoad, L"untested.pst");
    EXPECT_FALSE(user->IsEnabled(kStart));
    EXPECT_EQ(Traffic(4), "3 10 27+26 24");
    EXPECT_EQ(user->Text(kTarget) + ' ' + std::to_string(user->IsEnabled(kStart)), "93 1");
}

TEST_F(StrokeTestViewTest, ATestStoppedBeforeTheValveMovedIsSavedWithTheTargetThatTheUserConfirmed)
{
    OpenAt(100);
    Confirm(L"80");
    user->Click(kStop);
    actuator.Set(55, rig::Hex("00 00 00"));
    // The stop sends the rest of its record as the actuator holds it, which this connection reads first.
    EXPECT_EQ(Traffic(2), "54=0242480000+54 55");
    EXPECT_EQ(Outcome() + ' ' + user->Text(kTarget), "Aborted||red 80");
    ClickWithFile(kSave, L"stopped.pst");
    user->Click(kClearAll);
    ClickWithFile(kLoad, L"stopped.pst");
    EXPECT_EQ(Outcome() + ' ' + user->Text(kTarget), "Aborted||red 80");
}

// A disabled button draws its icon from the icon's mask; a mask that covered the whole picture showed a grey block.
TEST_F(StrokeTestViewTest, TheBackButtonKeepsTheShapeOfItsArrowWhileATestRuns)
{
    // Pixels that are not the button's face: the border, the arrow and the text.
    const auto inked = [&] {
        const rig::Screenshot shot(user->Item(kBack).Hwnd());
        const COLORREF face = shot.At({shot.Width() / 2, 4});
        return shot.Width() * shot.Height() - shot.Count(face);
    };
    constexpr size_t kQuarterOfTheIcon = 16 * 16 / 4;
    OpenAt(100);
    const size_t enabled = inked();
    Confirm(L"80");
    ASSERT_FALSE(user->IsEnabled(kBack));
    EXPECT_LT(inked(), enabled + kQuarterOfTheIcon);
}

TEST_F(StrokeTestViewTest, CannotStartWithTheKnobAwayOrFaulty)
{
    actuator.SetKnob(rig::status::kKnobInLocal);
    OpenAt(50);
    user->Click(kClearAll);
    EXPECT_FALSE(user->IsEnabled(kStart));
    EXPECT_THAT(user->Text(kWarning), HasSubstr("Remote"));

    actuator.SetKnob(rig::status::kKnobInRemote);
    for (const std::uint32_t faults : {0x0400, 0}) {
        actuator.SetFaults(faults);
        user->Open(3);
        user->Open(33);
        user->Tick(4);
        EXPECT_EQ(user->IsEnabled(kStart), faults == 0);
        EXPECT_EQ(user->Text(kWarning).empty(), faults == 0);
    }
}

// The reads after another reader's failed read found the knob's fault while the user was asked: Start rested and the
// warning showed, and Yes sent 54=0142640000.
TEST_F(StrokeTestViewTest, AYesStartsNothingThatTheStartConditionsForbid)
{
    constexpr struct {
        std::uint32_t faults, knob;
    } kForbidden[] = {{0x0400, rig::status::kKnobInRemote}, {0, rig::status::kKnobInLocal}};
    for (const auto& each : kForbidden) {
        OpenAt(50);
        Lines asked;
        AnswerAcrossAnError(asked, [&] {
            actuator.SetFaults(each.faults);
            actuator.SetKnob(each.knob);
        });
        user->Click(kStart);
        EXPECT_THAT(Traffic(3), Not(HasSubstr("54=")));
        EXPECT_FALSE(user->IsEnabled(kStart));
        EXPECT_THAT(user->Text(kWarning), HasSubstr("Remote"));
        frame->SetDialogHandler({});
        CloseFunctions();
        actuator.SetFaults(0);
        actuator.SetKnob(rig::status::kKnobInRemote);
    }
}

// A knob that failed after the reads: Start stayed offered for ever, with no warning, and Yes sent 54=0142640000.
TEST_F(StrokeTestViewTest, DecidesWhatAYesStartsOnTheConditionsOfNow)
{
    OpenAt(50);
    actuator.SetFaults(0x0400);
    // Long enough for the banner to be read again, twice.
    user->Tick(25);
    frame->PressInNextDialog(L"buttonYes");
    user->Click(kStart);
    EXPECT_EQ(Traffic(2), "27+26+24 81+82+16+26");
    EXPECT_FALSE(user->IsEnabled(kStart));
    EXPECT_THAT(user->Text(kWarning), HasSubstr("Remote"));
    EXPECT_EQ(Outcome(), "Not Started| |dark grey");

    // The knob's position comes with the banner, and takes Start away while the view idles.
    CloseFunctions();
    actuator.SetFaults(0);
    OpenAt(50);
    actuator.SetKnob(rig::status::kKnobInLocal);
    user->Tick(25);
    EXPECT_FALSE(user->IsEnabled(kStart));
    EXPECT_THAT(user->Text(kWarning), HasSubstr("Remote"));
}

TEST_F(StrokeTestViewTest, CannotStartBeforeTheScaleIsKnown)
{
    Open(33);
    EXPECT_EQ(Enabled({kStart, kTarget, kClearAll}), std::vector<int>{});
    Command(kClearAll);
    EXPECT_FALSE(user->IsEnabled(kStart));
    EXPECT_EQ(Traffic(4), "3 10 27+26 24");
    EXPECT_TRUE(user->IsEnabled(kStart));
}

} // namespace
