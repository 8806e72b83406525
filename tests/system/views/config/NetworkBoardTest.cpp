/*
 * Edits the settings of the network board view and checks which records reach the actuator, in
 * which order and after which question. In the traffic strings a bare number is a read,
 * "10=40A00000" a write, "+" joins what falls into one tick, and "." is a tick without requests.
 * Most tests first call OpenAndRead, change fields, prepare the answer to a coming dialog, and
 * then compare the string that Apply returns. After an ordinary Apply the view goes through its
 * reading order again but reads only records 1, 9 and those it has written.
 */
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "tests/system/views/config/ConfigViewTest.h"

namespace {

using namespace rig;

enum Control {
    kApply = 336,
    kLossAction = 340,
    kLossPosition = 341,
    kLossDelay = 342,
    kDeadband = 349,
    kBand = 350,
    kScale = 351,
    kEsdAction = 357,
    kEsdPosition = 358,
    kTerminationA = 360,
    kTerminationB = 361,
    kSwap = 364,
    kRedundancy = 366,
    kUsingGsd = 370,
    kNotUsingGsd = 371,
};
// The position in an action list that makes the matching position field count.
constexpr int kGoToPosition = 4;

class NetworkBoardTest : public ConfigViewTest {
protected:
    NetworkBoardTest() : ConfigViewTest({45, 335, kApply}) {}

    /// The user asks for a redundant mode with the second channel terminated, and says yes to it; another master sets
    /// the control word to `word` before Apply. Answers the traffic of Apply.
    std::string ApplyRedundancyAfterAnotherMasterSets(std::string_view word)
    {
        // The view has to read the old control word first and the other master's must follow, or
        // there would be no difference between what the view remembers and what the actuator
        // holds.
        actuator.Set(9, Hex("0000"));
        OpenAndRead();
        user->Pick(kRedundancy, 3);
        user->Click(kTerminationB);
        actuator.Set(9, Hex(word));
        frame->PressInNextDialog(L"buttonYes");
        return Apply();
    }
};

TEST_F(NetworkBoardTest, ShowsTheSettingsAndEnablesWhatApplies)
{
    actuator.Set(6, U8(4));
    OpenAndRead();
    EXPECT_EQ(firstRead, "1 2 4 5 6 7 8 9 10 11 3");
    EXPECT_EQ(Shown({kRedundancy, kEsdAction, kLossAction, kLossDelay, kDeadband, kBand, kScale}),
              "Non redundant mode|Close|Position|30|2.50|15.00|0 to 100");
    EXPECT_EQ(Checked(kUsingGsd, kNotUsingGsd), Ids{kNotUsingGsd});
    // The radio buttons have no caption; their words stand in labels beside them.
    EXPECT_EQ(Shown({kUsingGsd, 372, kNotUsingGsd, 373}), "|Using GSD Only||Not Using GSD");
    EXPECT_GE(user->Item(372).Bounds().x, user->Item(kUsingGsd).Bounds().Right());
    EXPECT_EQ(user->Item(373).Bounds().y, user->Item(kNotUsingGsd).Bounds().y);
    EXPECT_EQ(Shown({365}), "Profibus Control");
    // Checks the whole range from 360 to 364, in which only 362 is on.
    EXPECT_EQ(Checked(kTerminationA, kSwap), Ids{362});
    // The ESD action is Close, so its position is off, while the loss action set above needs one.
    // Without redundancy the second channel's box and the swap are off.
    EXPECT_EQ(Enabled({kEsdPosition, kLossPosition, kTerminationA, kTerminationB, kSwap}),
              (Ids{kLossPosition, kTerminationA}));
}

TEST_F(NetworkBoardTest, TheSourceIsPickedWithTheArrowKeysOrItsWordsAndShowsTheFocus)
{
    OpenAndRead();
    const win::WindowHandle words = user->Item(372);
    user->Focus(kNotUsingGsd);
    // The radio button has no words of its own, so the focus has to be seen in the label. The
    // picture without focus is kept to compare with both states.
    const rig::Screenshot unfocused(words);
    user->Press(VK_UP);
    EXPECT_TRUE(user->Item(kUsingGsd).HasFocus());
    EXPECT_EQ(Checked(kUsingGsd, kNotUsingGsd), Ids{kUsingGsd});
    EXPECT_FALSE(user->IsEnabled(kEsdAction));
    EXPECT_NE(rig::Screenshot(words), unfocused);

    user->Press(VK_DOWN);
    EXPECT_TRUE(user->Item(kNotUsingGsd).HasFocus());
    EXPECT_TRUE(user->IsEnabled(kEsdAction));
    EXPECT_EQ(rig::Screenshot(words), unfocused);

    rig::Click(words, {4, 4});
    EXPECT_EQ(Checked(kUsingGsd, kNotUsingGsd), Ids{kUsingGsd});
}

TEST_F(NetworkBoardTest, WritesPlainSettingsAtOnceWithoutAQuestion)
{
    OpenAndRead();
    user->Type(kDeadband, L"5");
    user->Pick(kScale, 2);
    // 5 is 40A00000 as a float. The part after the writes follows the reading order 1 2 4 5 6 7 8
    // 9 10 11 3, with a "." for each record left out.
    EXPECT_EQ(Apply(), "10 10=40A00000 3 3=02 1 . . . . . . 9 10 . 3");
    EXPECT_TRUE(frame->Dialogs().empty());
}

TEST_F(NetworkBoardTest, WritesInTheOrderGivenWhileTheDtmIsBusy)
{
    OpenAndRead();
    user->Type(kDeadband, L"4");
    user->Type(kBand, L"20");
    user->Pick(kScale, 2);
    HoldWorker(*device);
    user->Item(kApply).Send(BM_CLICK);
    // The first read goes into the queue behind the one that the worker is busy with.
    user->TickWithoutSettling();
    // Until now the worker was held, so the changes had to wait in the queue. Once it is released
    // they must still arrive as deadband, band and scale.
    bus->AnswerHeld();
    user->TickUntil([&] { return CanRetrieve(); });
    EXPECT_EQ(actuator.Writes().Texts(), (Lines{"10 40800000", "11 41A00000", "3 02"}));
}

TEST_F(NetworkBoardTest, AsksBeforeARedundantModeAndThenLeavesTheBusAlone)
{
    actuator.Set(9, Hex("0000"));
    OpenAndRead();
    user->Pick(kRedundancy, 3);
    user->Click(kTerminationB);
    frame->SetDialogHandler([&](const UserMessage&) {
        // Runs while the question is open, and so proves that nothing is written before the
        // answer.
        EXPECT_EQ(actuator.Writes().Count(), 0U);
        return L"buttonYes";
    });
    // The control word goes first, then the mode, in the same tick. The third entry of the list is
    // not the code: position 3 is sent as 04.
    EXPECT_EQ(Apply(), "9 9=0002+2=04 .");
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_TRUE(CanApply());
    // Not even the status is read any more, until Retrieve starts the reads again.
    EXPECT_EQ(Traffic(12), ". . . . . . . . . . . .");
    EXPECT_EQ(Retrieve(), firstRead);
}

TEST_F(NetworkBoardTest, TheControlWordKeepsWhatAnotherMasterHasSetSinceTheViewReadIt)
{
    // The word is read again right before it is written: 0100 from the other master plus 0002 for
    // the second termination gives 0102.
    EXPECT_EQ(ApplyRedundancyAfterAnotherMasterSets("0100"), "9 9=0102+2=04 .");
}

TEST_F(NetworkBoardTest, WhileTheBusIsLeftAloneTheBoxesShowTheControlWordAsWritten)
{
    // Another master terminates channel A.
    EXPECT_EQ(ApplyRedundancyAfterAnotherMasterSets("0001"), "9 9=0003+2=04 .");
    EXPECT_TRUE(user->IsChecked(kTerminationA));
}

TEST_F(NetworkBoardTest, ANoKeepsBackOnlyWhatWasAskedAbout)
{
    OpenAndRead();
    user->Pick(kRedundancy, 1);
    user->Click(kTerminationA);
    user->Type(kLossDelay, L"9");
    frame->PressInNextDialog(L"buttonNo");
    // Delay 9 is written though the user says no. Mode and termination were part of the question
    // and are held back; the mode stays marked as changed.
    EXPECT_EQ(Apply(), "8 8=09 1 . . . . . 8 9 . . .");
    EXPECT_EQ(Marks({kRedundancy, kLossDelay}), "cu");
    EXPECT_FALSE(user->IsChecked(kTerminationA));
}

TEST_F(NetworkBoardTest, WithoutRedundancyTheSecondChannelsBitsStayAsTheyAre)
{
    actuator.Set(2, U8(1));
    actuator.Set(9, Hex("0102"));
    OpenAndRead();
    // These clicks come before the mode is picked, because the second channel's boxes are enabled
    // only in a redundant mode.
    user->Click(kTerminationA);
    user->Click(kTerminationB);
    user->Click(kSwap);
    user->Pick(kRedundancy, 0);
    frame->PressInNextDialog(L"buttonYes");
    // Only 0001 for the first termination is added to 0102; the clicks on the second channel and
    // the swap leave no trace in the word.
    EXPECT_EQ(Apply(), "9 9=0103+2=00 1 2 . . . . . 9 . . .");
}

TEST_F(NetworkBoardTest, WithTheGsdAloneNothingElseIsEditedOrWritten)
{
    actuator.Set(4, U8(4));
    OpenAndRead();
    user->Type(kDeadband, L"5");
    user->Click(kUsingGsd);
    // The typed deadband is dropped: only the source is written, and everything else is read anew.
    EXPECT_EQ(Apply(), "1=00 2 4 5 6 7 8 9 10 11 3");
    EXPECT_EQ(Enabled({kRedundancy, kEsdAction, kEsdPosition, kLossDelay, kDeadband, kScale, kTerminationA}), Ids{});
    EXPECT_EQ(user->Text(kDeadband), "2.50");
    // With the source unchanged there is nothing to write, and Apply just reads.
    EXPECT_EQ(Apply(), "2 4 5 6 7 8 9 10 11 3");

    user->Click(kNotUsingGsd);
    EXPECT_EQ(Enabled({kEsdPosition, kLossPosition, kDeadband}), (Ids{kEsdPosition, kDeadband}));
    EXPECT_EQ(Apply(), "1=01 1 . . . . . . 9 . . .");
}

TEST_F(NetworkBoardTest, ASourceThatTheQueueRefusesIsWrittenOnTheNextTick)
{
    OpenAndRead();
    user->Click(kUsingGsd);
    user->Click(kApply);
    // The queue takes nothing during this tick, so the write has to be tried again and may then
    // appear only once.
    TickWithFullQueue();
    EXPECT_EQ(TrafficUntilReady(), "1=00 2 4 5 6 7 8 9 10 11 3");
    EXPECT_EQ(actuator.Get(1), Hex("00"));
}

TEST_F(NetworkBoardTest, AnApplyThatTheGateRefusesEndsAndAllIsReadAgain)
{
    OpenAndRead();
    user->Type(kDeadband, L"5");
    FailAStatusRead();
    // As if the view had left Apply enabled during the reads after the error.
    EnableWindow(user->Item(kApply).Hwnd(), TRUE);
    user->Click(kApply);
    // The Apply gets as far as reading record 10. No write follows, and the full reading order
    // replaces the typed value.
    EXPECT_EQ(TrafficUntilReady(), "10 " + firstRead);
    EXPECT_EQ(Marks({kDeadband}), "u");
}

TEST_F(NetworkBoardTest, KeepsTheDeadbandBelowTheProportionalBandInAnyLocale)
{
    const DecimalComma locale;
    actuator.Set(11, F32(5));
    OpenAndRead();
    // The band is 5, so an entry of 8 is accepted but cut to 4.5. The 0.4 is too small for this
    // type and is refused as it stands.
    EXPECT_EQ(MarksOfEntries(kDeadband, {L"2.5", L"0.4", L"0.5", L"8"}), "u!cc");
    EXPECT_EQ(user->Text(kDeadband), "4.5");
    // With the deadband at 4.5, a band of 4.9 is too close. A comma is refused even in a locale
    // that uses one.
    EXPECT_EQ(MarksOfEntries(kBand, {L"4.9", L"101", L"7,5", L"7.5"}), "!!!c");
    EXPECT_EQ(Apply(), "10 10=40900000 11 11=40F00000 1 . . . . . . 9 10 11 .");
}

TEST_F(NetworkBoardTest, OneTypeTakesAFinerDeadband)
{
    OpenAndRead(11);
    EXPECT_EQ(MarksOfEntries(kDeadband, {L"0.09", L"0.1"}), "!c");
}

TEST_F(NetworkBoardTest, APositionCountsOnlyWhileItsActionNeedsIt)
{
    OpenAndRead();
    user->Pick(kEsdAction, kGoToPosition);
    user->Type(kEsdPosition, L"120");
    // An invalid position blocks Apply only while the action uses it. The entry is kept meanwhile,
    // and is marked again once the action returns.
    EXPECT_FALSE(CanApply());
    user->Pick(kEsdAction, 1);
    EXPECT_TRUE(CanApply());
    user->Pick(kEsdAction, kGoToPosition);
    EXPECT_EQ(Marks({kEsdPosition}), "!");

    user->Type(kEsdPosition, L"50");
    user->Pick(kEsdAction, 1);
    user->Pick(kEsdAction, kGoToPosition);
    EXPECT_EQ(Apply(), "4 4=04 5 5=42480000 1 . 4 5 . . . 9 . . .");
}

TEST_F(NetworkBoardTest, RetrieveForgetsAnInvalidEntry)
{
    OpenAndRead();
    EXPECT_EQ(MarksOfEntries(kLossDelay, {L"1.5"}), "!");
    Retrieve();
    user->Type(kDeadband, L"3");
    // Apply would stay disabled if the invalid delay were still remembered.
    EXPECT_TRUE(CanApply());
}

TEST_F(NetworkBoardTest, TheAnswerToAnotherWindowsQuestionWritesNothing)
{
    OpenAndRead();
    user->Type(kDeadband, L"5");
    frame->PressInNextDialog(L"buttonYes");
    // Raises a dialog that the view has not asked for. The Yes given to it must not be taken for
    // consent to an Apply.
    SetItem(L"UserDialog", L"Something else?");
    user->Settle();
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_EQ(actuator.Writes().Count(), 0U);
    EXPECT_EQ(Marks({kDeadband}), "c");
}

TEST_F(NetworkBoardTest, GivesUpAtTheFirstDeclinedRetry)
{
    // Opened without waiting for the reads, which would never finish here: the declined retry
    // leads to view 1000 instead.
    Open(45);
    bus->Answer("read 2", Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonNo");
    user->Tick(3);
    EXPECT_EQ(user->ShownViewId(), 1000);
}

} // namespace
