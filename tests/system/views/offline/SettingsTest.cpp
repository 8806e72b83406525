/*
 * Plays an engineer who edits settings on the offline pages and compares the text and mark of a
 * field, the value in the device's offline set, and what reaches the actuator. A typed value
 * enters the set when its field is left, so Stored shows it before an Apply, and an Apply or a
 * Discard then ends the mark. Tests that show views or send frame actions by the controller start
 * with OpenFromWithin, the others with Open or with a start that has communication. Type, Click
 * and Pick take control ids, whereas Stored takes parameter ids.
 */
#include "platform/text/Encoding.h"
#include "rig/common/Pump.h"
#include "tests/system/views/offline/OfflineTest.h"

#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"

namespace {

using OfflineSettings = OfflineTest;

// The parameter ids run against the order of the fields: open torque is parameter 78 and close
// torque is 77.
enum Actuator { kOpenTorque = 234, kCloseTorque = 242, kBoost = 609, kApply = 648 };
// The deadband is stored as parameter 10, the proportional band as 11 and the scale as 3.
enum Tuning { kDeadband = 691, kProportionalBand = 262, kScale = 1021, kTuningApply = 687 };

TEST_F(OfflineSettings, EditsAreStoredReloadedAndDownloaded)
{
    Open(401);
    ASSERT_TRUE(device->SetTagAndAddress(L"FV-101", L"17"));
    // Setting the tag comes before this, so that the single SaveRequest counted below is the one
    // that Apply causes.
    frame->Calls().Clear();
    EXPECT_EQ(user->Text(kOpenTorque), "60");
    EXPECT_EQ(user->Text(kCloseTorque), "60");
    user->Type(kOpenTorque, L"85");
    user->Click(kApply);
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);
    EXPECT_EQ(frame->Calls().Count("SaveRequest"), 1u);
    EXPECT_EQ(Stored(78), L"85");
    // Apply changes the offline set alone: the online value stays 60 although the offline one is
    // now 85.
    EXPECT_EQ(device->Describe(ViewType::Online, 78).Value(), L"60");

    user->Open(402);
    user->Click(343);
    user->Click(349);
    user->Click(337);
    user->Open(403);
    user->Pick(245, 2);
    user->Click(1964);
    user->Open(404);
    // The blanks at both ends are cut by the Apply, and the download below carries the trimmed
    // text.
    user->Type(280, L"  Acme Valves ");
    user->Pick(540, 2);
    user->Click(623);
    EXPECT_EQ(user->Text(280), "Acme Valves");
    // Nothing may have gone over the bus up to here, because the device gets its communication
    // only before the download.
    EXPECT_THAT(bus->Requests().Texts(), IsEmpty());

    CloseFunctions();
    device = &Load(device->Save());
    // The member user still points to the engineer of the closed function, so the reloaded page is
    // read through the engineer that OpenFunction returns.
    EXPECT_EQ(OpenFunction(*device, rig::kOfflineFunction).Text(kOpenTorque), "85");
    CloseFunctions();

    device->SetCommunication(bus.Get());
    ASSERT_TRUE(device->Download(L"down-1"));
    frame->Calls().Await("OnDownloadFinished down-1 true");
    // Write 52 carries both torques in one block: 3C is the untouched close torque of 60 and 55 is
    // the open torque of 85. The bytes after 35 spell "Acme Valves" in ASCII. The order of the
    // writes is left open.
    EXPECT_THAT(actuator.Writes().Texts(),
                testing::UnorderedElementsAre("52 3C5503", "53 00040004", "48 02", "46 00",
                                              testing::StartsWith("35 41636D652056616C766573")));
}

TEST_F(OfflineSettings, EnterOnApplyStoresTheEntry)
{
    Open(401);
    user->Type(kOpenTorque, L"85");
    // Moving the focus leaves the torque field, which puts 85 into the set. Return then has to act
    // as a click on the button, or the mark would stay.
    user->Focus(kApply);
    user->Press(VK_RETURN);
    EXPECT_EQ(Stored(78), L"85");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);
}

TEST_F(OfflineSettings, AnInvalidEntryHoldsApplyBackAndLeavingDropsItButNotTheSetsEdits)
{
    Open(401);
    EXPECT_FALSE(user->IsEnabled(kBoost));
    // Too low, not whole, too high and empty. The valid 50 in the other field must not enable
    // Apply while one entry is invalid.
    for (const wchar_t* entry : {L"35", L"45.5", L"101", L""}) {
        user->Type(kOpenTorque, entry);
        user->Type(kCloseTorque, L"50");
        EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Invalid) << entry;
        EXPECT_FALSE(user->IsEnabled(kApply)) << entry;
    }
    // Typing the value that the set already holds ends the mark. Apply is enabled all the same,
    // because the close torque of 50 is still an unapplied edit.
    user->Type(kOpenTorque, L"60");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);
    EXPECT_TRUE(user->IsEnabled(kApply));

    user->Type(kOpenTorque, L"35");
    user->Open(404);
    user->Pick(540, 1);
    user->Pick(540, 0);
    // Picking the first choice again takes the edit back. The button looks at its own page: the
    // close torque edited on page 401 is still pending and does not enable it.
    EXPECT_FALSE(user->IsEnabled(623));
    // The page comes back with 60 instead of the invalid 35, which never reached the set, while
    // the valid 50 is still there and still marked.
    user->Open(401);
    EXPECT_EQ(user->Text(kOpenTorque), "60");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);
    EXPECT_EQ(user->Text(kCloseTorque), "50");
    EXPECT_EQ(user->MarkOf(kCloseTorque), Mark::Changed);
    EXPECT_TRUE(user->IsEnabled(kApply));
}

TEST_F(OfflineSettings, ApplySetsOnlyWhatIsMarked)
{
    Open(401);
    // SetText changes the text without the steps of typing, so the field gets no mark and Apply
    // must pass over the 99.
    user->Item(kOpenTorque).SetText(L"99");
    user->Type(kCloseTorque, L"50");
    user->Click(kApply);

    EXPECT_EQ(Stored(77), L"50");
    EXPECT_EQ(Stored(78), L"60");
}

TEST_F(OfflineSettings, OverridesKeepTheBitsThatHaveNoBox)
{
    Open(401);
    // 513 is 0x0201. The box 341 shows the bit 0x0001, and 0x0200 is the bit that has no box.
    ASSERT_EQ(device->SetValue(ViewType::Offline, 80, L"513"), L"");
    user->Open(402);
    EXPECT_TRUE(user->IsChecked(341));
    user->Click(341);
    user->Click(348);
    // Box 341 clears 0x0001 and box 348 sets 0x4000, so 0x0201 becomes 0x4200, which is 16896 and
    // still has 0x0200. The value is in the set before Apply is clicked.
    EXPECT_EQ(Stored(80), L"16896");
    user->Click(337);
    EXPECT_EQ(Stored(80), L"16896");

    // A click is an edit of the set, which a discard takes back.
    user->Click(343);
    // Box 343 adds 0x0004: 16896 + 4 = 16900.
    EXPECT_EQ(Stored(80), L"16900");
    device->Session(ViewType::Offline, SessionCommand::Discard);
    user->Settle();
    EXPECT_FALSE(user->IsChecked(343));
}

TEST_F(OfflineSettings, AValueThatTheDtmReportsReplacesOnlyItsOwnField)
{
    Open(401);
    user->Type(kOpenTorque, L"85");
    device->SetValue(ViewType::Offline, 77, L"45");
    // Reports parameter 77 to the control as changed. Its field takes the new 45, and the
    // unapplied 85 next to it must survive the refresh.
    rig::Ask(user->Window().Control(), &IUpdateUI::UpdateUI, 100, com::Variant(L"77").Get());

    EXPECT_EQ(user->Text(kCloseTorque), "45");
    EXPECT_EQ(user->Text(kOpenTorque), "85");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Changed);
}

TEST_F(OfflineSettings, AnUploadThatFailsLeavesTheStoredValuesShown)
{
    device = &Start(Stage::CommunicationSet);
    user = &OpenFunction(*device, rig::kOfflineFunction);
    user->Open(401);
    // Holds 45 (2D) and 75 (4B) for the two torques. Either would show up below if a failed upload
    // left part of its values in the set.
    actuator.Set(52, rig::Hex("2D4B04"));
    bus->Answer("read 53", rig::Reply::Abort);
    ASSERT_TRUE(device->Upload(L"up-1"));
    frame->Calls().Await("OnUploadFinished up-1 false");
    user->Settle();

    EXPECT_EQ(Stored(77), L"60");
    EXPECT_EQ(user->Text(kCloseTorque), "60");
    EXPECT_EQ(user->Text(kOpenTorque), "60");
}

// What the user typed goes into the set once the entry is left: an upload asks before it throws it away, and the
// frame's Apply and a discard act on what the page shows.
TEST_F(OfflineSettings, ATypedValueIsAnEditOfTheSet)
{
    IUIController& controller = OpenFromWithin();
    device->SetCommunication(bus.Get());
    user->Open(401);
    // The actuator has 60 (3C) for the close torque and 75 (4B) for the open torque, so an open
    // torque of 75 on the page proves that the upload replaced the typed 85.
    actuator.Set(52, rig::Hex("3C4B03"));

    user->Type(kOpenTorque, L"85");
    ASSERT_TRUE(device->Upload(L"up-1"));
    // The upload ends when the user keeps the edits, as the question's default does.
    frame->Calls().Await("OnProgress ST1 100 false");
    user->Settle();
    EXPECT_EQ(user->Text(kOpenTorque), "85");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Changed);
    EXPECT_EQ(Stored(78), L"85");
    EXPECT_EQ(Messages().size(), 1u);

    // The answer has to be set up before the upload starts, since the upload itself raises the
    // question. This time the edits are given up.
    frame->PressInNextDialog(L"buttonOk");
    ASSERT_TRUE(device->Upload(L"up-2"));
    frame->Calls().Await("OnUploadFinished up-2 true");
    user->Settle();
    EXPECT_EQ(user->Text(kOpenTorque), "75");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);

    user->Type(kCloseTorque, L"50");
    // Sends the frame's own Apply action in place of a click on the page's button. The close
    // torque of 50 is already in the set, because Type leaves the field.
    CActionEvent apply(FrameAction::kApplyOffline);
    EXPECT_TRUE(controller.HandleEvent(apply));
    user->Settle();
    EXPECT_EQ(user->MarkOf(kCloseTorque), Mark::Unchanged);

    user->Type(kOpenTorque, L"90");
    device->Session(ViewType::Offline, SessionCommand::Discard);
    user->Settle();
    // The discard drops the 90 alone: 50 was applied before it, and 75 is what the upload brought.
    EXPECT_EQ(Stored(77), L"50");
    EXPECT_EQ(Stored(78), L"75");
    EXPECT_EQ(user->Text(kOpenTorque), "75");
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);
}

// The marker of a field says whether the set holds an edit of its value: a page built anew marks what the user
// entered before as changed, and a report of the value keeps the user's text while it means the set's value.
TEST_F(OfflineSettings, APageBuiltAnewMarksTheSetsEdits)
{
    IUIController& controller = OpenFromWithin();
    controller.ShowView(401);
    user->Type(kOpenTorque, L"85");
    controller.ShowView(403);
    user->Pick(245, 2);
    controller.ShowView(45);
    user->Type(kDeadband, L"1.5");
    // Reports the deadband while its field shows "1.5". The set writes the same value as "1.50",
    // and as both mean one number the user's text stays.
    rig::Ask(user->Window().Control(), &IUpdateUI::UpdateUI, 100, com::Variant(L"10").Get());
    EXPECT_EQ(user->Text(kDeadband), "1.5");

    // Drops the built pages, so that the marks below come from the set and not from controls that
    // remember them. The deadband now reads "1.50", as the set writes it.
    controller.RemoveAllViews();
    constexpr struct {
        int viewId;
        int field;
        const char* text;
        Mark mark;
    } kFields[] = {
        {401, kOpenTorque, "85", Mark::Changed}, {401, kCloseTorque, "60", Mark::Unchanged},
        {403, 245, nullptr, Mark::Changed},      {403, 243, nullptr, Mark::Unchanged},
        {45, kDeadband, "1.50", Mark::Changed},  {45, kProportionalBand, nullptr, Mark::Unchanged},
    };
    for (const auto& each : kFields) {
        controller.ShowView(each.viewId);
        EXPECT_EQ(user->MarkOf(each.field), each.mark) << each.field;
        // Rows without a text check the mark alone.
        if (each.text) {
            EXPECT_EQ(user->Text(each.field), each.text) << each.field;
        }
    }
}

// Whatever road an Apply or a Discard takes, the shown page marks no edit that the set no longer holds, and shows what
// the set holds: the applied value as the set writes it, or the value that the edit went back to.
TEST_F(OfflineSettings, AnApplyOrADiscardOnAnyRoadEndsTheMarksOfTheShownPage)
{
    constexpr int kHub = 400;
    // The rows build on each other and must keep their order: the discard of 90 goes back to the
    // 85 that the first row applied, and the discard of 2.5 to the "1.50" of the third.
    constexpr struct {
        SessionCommand command;
        int viewId;
        int field;
        const wchar_t* entry;
        const char* shown;
        bool byAction = false;
    } kCases[] = {
        {SessionCommand::Apply, 401, kOpenTorque, L"85", "85"},
        {SessionCommand::Discard, 401, kOpenTorque, L"90", "85"},
        {SessionCommand::Apply, 45, kDeadband, L"1.5", "1.50"},
        {SessionCommand::Discard, 45, kDeadband, L"2.5", "1.50"},
        // The frame's Apply action, while a view that shows no settings is shown.
        {SessionCommand::Apply, 401, kCloseTorque, L"50", "50", true},
    };
    IUIController& controller = OpenFromWithin();
    for (const auto& each : kCases) {
        SCOPED_TRACE(testing::Message() << each.viewId << ' ' << each.field << ' ' << each.entry);
        controller.ShowView(each.viewId);
        user->Type(each.field, each.entry);
        ASSERT_EQ(user->MarkOf(each.field), Mark::Changed);
        if (each.byAction) {
            // Leaves the settings page first, so that the action must reach edits whose page is
            // not the shown one.
            controller.ShowView(kHub);
            CActionEvent apply(FrameAction::kApplyOffline);
            EXPECT_TRUE(controller.HandleEvent(apply));
            controller.ShowView(each.viewId);
        } else {
            device->Session(ViewType::Offline, each.command);
        }
        user->Settle();
        EXPECT_EQ(user->MarkOf(each.field), Mark::Unchanged);
        EXPECT_EQ(user->Text(each.field), each.shown);
    }
    EXPECT_EQ(Stored(78), L"85");
    EXPECT_EQ(Stored(77), L"50");
}

// During an upload an Apply takes the edits aside until its end, and a Discard drops them: either ends their marks.
TEST_F(OfflineSettings, AnApplyOrADiscardDuringAnUploadEndsTheMarksOfTheShownPage)
{
    device = &Start(Stage::CommunicationSet);
    user = &OpenFunction(*device, rig::kOfflineFunction);
    user->Open(401);
    actuator.Set(52, rig::Hex("3C4B03"));
    // Holds back the reply to this read, which keeps the upload running until AnswerHeld. Both
    // commands of the loop fall into that time.
    bus->Answer("read 48", rig::Reply::WhenTold);
    ASSERT_TRUE(device->Upload(L"up-1"));
    bus->Requests().Await("read 48");

    // The second round depends on the first: discarding 90 must go back to the 85 that was applied
    // while the upload ran.
    for (const auto& [command, entry] : {std::pair{SessionCommand::Apply, L"85"}, {SessionCommand::Discard, L"90"}}) {
        // The upload holds the worker, for which typing would wait: the entry is left for the next field.
        user->Focus(kOpenTorque);
        user->Item(kOpenTorque).SetText(entry);
        user->Focus(kCloseTorque);
        ASSERT_EQ(user->MarkOf(kOpenTorque), Mark::Changed) << entry;
        device->Session(ViewType::Offline, command);
        EXPECT_TRUE(rig::PumpUntil([&] {
            return user->MarkOf(kOpenTorque) == Mark::Unchanged && user->Text(kOpenTorque) == "85";
        })) << entry;
    }

    bus->AnswerHeld();
    frame->Calls().Await("OnUploadFinished up-1 true");
    user->Settle();
    // The applied 85 outlasts the 75 (4B) that the upload read from the actuator, while the close
    // torque comes out as 60 (3C).
    EXPECT_EQ(user->MarkOf(kOpenTorque), Mark::Unchanged);
    EXPECT_EQ(user->Text(kOpenTorque), "85");
    EXPECT_EQ(user->Text(kCloseTorque), "60");
    EXPECT_EQ(Stored(78), L"85");
}

TEST_F(OfflineSettings, ObserversAndOperatorsOnlyLook)
{
    // The last id of the rows 401, 403 and 404, and 337 of 402, is the page's Apply button; the
    // others are fields and boxes.
    constexpr std::pair<int, std::array<int, 3>> kControls[] = {
        {401, {234, 242, 648}}, {402, {341, 349, 337}}, {403, {245, 243, 1964}}, {404, {280, 540, 623}}};
    for (const wchar_t* userLevel : {L"observer", L"operator"}) {
        Open(401, userLevel);
        for (const auto& [viewId, ids] : kControls) {
            user->Open(viewId);
            for (const int id : ids) {
                EXPECT_FALSE(user->IsEnabled(id)) << userLevel << ' ' << viewId << ' ' << id;
            }
        }
    }
}

TEST_F(OfflineSettings, TheDeadbandStaysBelowTheProportionalBand)
{
    // The deadband is held 0.5 below the band and not under 0.5: 12 against 10 gives 9.5, and 0.8
    // - 0.5 = 0.3 gives 0.5. Leaving the band has a lower ceiling: 30 against 20 gives 5, not
    // 19.5. "abc" falls back to the 0.5 of the row before. A value out of range, such as 60 or
    // 150, is not corrected but disables Apply, as does a band of 0.5, which leaves no room below
    // it.
    constexpr struct {
        const wchar_t* deadband;
        const wchar_t* band;
        int left;
        const char* result;
        bool valid;
    } kCases[] = {
        {L"12", L"10", kDeadband, "9.5", true},          {L"3", L"0.8", kDeadband, "0.5", true},
        {L"abc", L"10", kDeadband, "0.5", true},         {L"60", L"100", kDeadband, "60", false},
        {L"30", L"20", kProportionalBand, "5", true},    {L"2.8", L"3", kProportionalBand, "2.5", true},
        {L"1", L"3", kProportionalBand, "1", true},      {L"2", L"150", kProportionalBand, "2", false},
        {L"2", L"0.5", kProportionalBand, "0.5", false},
    };
    // The fields must read and write a decimal point even where the system's locale has a comma.
    const DecimalComma locale;
    IUIController& controller = OpenFromWithin();
    for (const auto& each : kCases) {
        controller.ShowView(45);
        // Puts both texts in place without leaving a field. Typing into the field named by left
        // then starts the correction from that side.
        user->Item(kDeadband).SetText(each.deadband);
        user->Item(kProportionalBand).SetText(each.band);
        user->Type(each.left, each.left == kDeadband ? each.deadband : each.band);
        EXPECT_EQ(user->Text(kDeadband), each.result) << each.deadband << ' ' << each.band;
        EXPECT_EQ(user->IsEnabled(kTuningApply), each.valid) << each.deadband << ' ' << each.band;
    }

    user->Type(kProportionalBand, L"2");
    user->Type(kDeadband, L"7");
    user->Pick(kScale, 2);
    user->Click(kTuningApply);
    // The 7 was corrected against the band of 2 to 1.5 on leaving the field, and the corrected
    // value is what gets stored.
    EXPECT_EQ(std::stod(Stored(10)), 1.5);
    EXPECT_EQ(std::stod(Stored(11)), 2);
    EXPECT_EQ(Stored(3), L"2");
}

TEST_F(OfflineSettings, ABandThatIsNoNumberGoesBackToTheBandThatItHeld)
{
    const DecimalComma locale;
    OpenFromWithin().ShowView(45);
    const std::string deadband = user->Text(kDeadband);
    const std::string band = user->Text(kProportionalBand);
    const std::wstring stored = Stored(10);
    for (const int field : {kDeadband, kProportionalBand}) {
        // With a decimal comma in the locale, "1,5" still counts as no number here.
        for (const wchar_t* entry : {L"abc", L"", L"1,5", L"5-"}) {
            user->Type(field, entry);
            EXPECT_EQ(user->Text(kDeadband), deadband) << field << ' ' << entry;
            EXPECT_EQ(user->Text(kProportionalBand), band) << field << ' ' << entry;
            EXPECT_EQ(user->MarkOf(kDeadband), Mark::Unchanged) << field << ' ' << entry;
            EXPECT_EQ(user->MarkOf(kProportionalBand), Mark::Unchanged) << field << ' ' << entry;
        }
    }
    user->Type(kProportionalBand, text::FromUtf8(band));
    user->Click(kTuningApply);
    // Typing the shown band again is no edit, and the stored deadband keeps its exact text, not
    // just its number.
    EXPECT_EQ(Stored(10), stored);

    // A band that the user typed is what it goes back to.
    user->Type(kDeadband, L"3");
    user->Type(kDeadband, L"abc");
    EXPECT_EQ(user->Text(kDeadband), "3");
    EXPECT_EQ(user->MarkOf(kDeadband), Mark::Changed);
    user->Click(kTuningApply);
    EXPECT_EQ(std::stod(Stored(10)), 3);
}

TEST_F(OfflineSettings, BackButtonsAreTheArrowAlone)
{
    IUIController& controller = OpenFromWithin();
    for (const auto& [viewId, back] : {std::pair{401, 647}, {402, 335}, {403, 624}, {404, 622}, {45, 686}}) {
        controller.ShowView(viewId);
        EXPECT_EQ(user->Text(back), "") << viewId;
        // A handle other than zero means that the button carries an icon, which is all it shows,
        // as its text is empty.
        EXPECT_NE(user->Item(back).Send(BM_GETIMAGE, IMAGE_ICON), 0) << viewId;
    }
}

TEST_F(OfflineSettings, TheFormsAddNoWordsOfTheirOwn)
{
    IUIController& controller = OpenFromWithin();
    controller.ShowView(401);
    EXPECT_THAT(Words(*user), testing::Not(testing::Contains("%")));
    controller.ShowView(50);
    EXPECT_THAT(Words(*user), testing::UnorderedElementsAre("Combo Type", "Edit Type", "Apply"));
}

TEST_F(OfflineSettings, TheTestViewMarksWithoutComparingAndIsOpenToOperators)
{
    OpenFromWithin(L"operator").ShowView(50);
    user->Pick(281, 0);
    // The mark appears at the first pick, without a look at whether the choice differs from the
    // stored one.
    EXPECT_EQ(user->MarkOf(281), Mark::Changed);
    user->Pick(281, 1);
    user->Type(282, L" Acme ");
    user->Click(285);
    EXPECT_EQ(Stored(1150), L"128");
    EXPECT_EQ(user->Text(282), "Acme");
    EXPECT_EQ(user->MarkOf(282), Mark::Unchanged);
}

} // namespace
