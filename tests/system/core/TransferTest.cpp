/*
 * Runs uploads and downloads of a device's configuration against a simulated bus, actuator and
 * frame, and checks what the frame hears, what the views hear and what the data set holds
 * afterwards. A transfer runs on the device's worker while the test goes on, so a test first
 * scripts the answers of the bus or frame, then asks for the transfer, awaits its finishing call
 * and settles the device before it compares anything. Cases that need a transfer caught midway
 * hold one bus exchange, act, and release it. Stored results are checked by loading the saved set
 * into a second device.
 */
#include "platform/text/Encoding.h"
#include "rig/frame/ProjectStream.h"
#include "interfaces/ParameterIds.h"
#include "tests/system/core/CoreTest.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

// Adds to the common fixture what several transfer cases share: cancelling by invoke id, listing
// the ends of transfers in the order the frame heard them, and acting in the middle of one upload
// and one download.
class Transfer : public CoreTest {
protected:
    // Expects the DTM to accept the call whatever the id names: the cases below also cancel a
    // transfer that has already ended and an id that was never used.
    static void Cancel(const rig::Device& device, std::wstring_view invokeId)
    {
        EXPECT_TRUE(Ask(device.Dtm(), &IDtmOnlineParameter::CancelAction, invokeId));
    }

    std::vector<std::string> Finished() const { return CallsOf({"OnUploadFinished", "OnDownloadFinished"}); }

    /// Runs an upload "up-1" and then a download "down-1", each held at its exchange of one record while the action
    /// runs, and waits until each has ended.
    void DuringEachTransfer(rig::Device& device, const std::function<void()>& action)
    {
        // The text is the exchange at which the transfer is held. Record 48 lies in the middle: an
        // upload reads 33, 52, 53, 48, 46, 35, so when it stops there the torques of record 52
        // have been read but the set has not been taken over. A download has likewise written 52
        // and 53 by then.
        const std::pair<const char*, std::function<void()>> transfers[] = {
            {"read 48", [&] { device.Upload(L"up-1"); }},
            {"write 48", [&] { device.Download(L"down-1"); }},
        };
        for (const auto& [held, transfer] : transfers) {
            SCOPED_TRACE(held);
            // The reply has to be held before the transfer is asked for; otherwise the worker
            // could pass this exchange before the action gets its turn.
            bus->Answer(held, Reply::WhenTold);
            transfer();
            // From here until the held reply is released the transfer is certain to be under way,
            // so the action can't run too early or too late.
            bus->Requests().Await(held);
            action();
            bus->AnswerHeld();
            // Ends the upload and what waited behind it before the download is asked for, so the
            // second action meets the download alone.
            Settle(device);
        }
        // Compares the whole list of finished transfers, so an action must leave the frame's calls
        // uncleared and must not bring another transfer to its end. It also proves that the action
        // disturbed neither transfer.
        EXPECT_THAT(Finished(), ElementsAre("OnUploadFinished up-1 true", "OnDownloadFinished down-1 true"));
    }
};

// Follows one upload from the bus to the stored set, then checks that a cancel which comes too
// late has no effect on the next upload.
TEST_F(Transfer, UploadsTheConfigurationAndStoresIt)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    auto& heard = Listen(device).Notifications();
    // Record 52 holds one byte for each of the parameters 77, 78 and 79: hex 50 46 04 is 80, 70
    // and 4. The cases below set it to tell by parameter 77 whose values a set holds.
    actuator.Set(52, Hex("504604"));

    EXPECT_TRUE(device.Upload(L"up-1"));
    frame->Calls().Await("OnUploadFinished up-1 true");
    std::vector<std::string> reads = bus->Requests().Texts("read");
    // Keeps the first six reads, which are the transfer's own; reads that follow them are not part
    // of this check. With fewer than six, resize would fill up with empty texts and the comparison
    // would fail.
    reads.resize(6);
    EXPECT_THAT(reads, ElementsAre("read 33", "read 52", "read 53", "read 48", "read 46", "read 35"));
    EXPECT_EQ(device.Info(L"dataSetState"), L"allDataLoaded");
    heard.Await("501");
    heard.Await("503 Success");

    // The upload named here has ended, so the cancel finds nothing to stop. If the DTM remembered
    // it, up-2 would end as canceled instead of bringing in the new values.
    Cancel(device, L"up-1");
    actuator.Set(52, Hex("2D3C04"));
    EXPECT_TRUE(device.Upload(L"up-2"));
    frame->Calls().Await("OnUploadFinished up-2 true");
    Settle(device);
    EXPECT_EQ(heard.Count("503 Canceled"), 0u);
    // Hex 2D is 45. Reading it from the set that the frame stored, not from the running device,
    // shows that the upload was also saved.
    EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"45");
}

// An upload takes its values over as a whole or not at all: up-2 has already read 45 from record
// 52 when the link breaks at record 53, yet the set still shows the 80 of up-1.
TEST_F(Transfer, AnAbortedUploadLeavesTheDataSetAndTheNextOneConnectsAnew)
{
    const rig::Device& device = Start(Stage::Online);
    actuator.Set(52, Hex("504604"));
    device.Upload(L"up-1");
    frame->Calls().Await("OnUploadFinished up-1 true");

    actuator.Set(52, Hex("2D3C04"));
    bus->Answer("read 53", Reply::Abort);
    device.Upload(L"up-2");
    // The loss of the connection is reported before the end of the upload. Awaiting both means
    // that up-3 is asked for when the old connection is known to be gone.
    frame->Calls().Await("OnOnlineStateChanged ST1 false");
    frame->Calls().Await("OnUploadFinished up-2 false");
    EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), L"80");

    device.Upload(L"up-3");
    frame->Calls().Await("OnUploadFinished up-3 true");
    // The single connect belongs to up-3. Had the DTM gone on using the aborted connection, the
    // count would be zero.
    EXPECT_EQ(bus->Requests().Count("connect 17"), 1u);
    EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), L"45");
}

// An upload would overwrite edits, so the DTM asks the user first. A refusal and a dialog that
// can't be shown count alike: the upload ends with false, the views hear an error, and the edit
// stays.
TEST_F(Transfer, AnUploadThatTheUserDeclinesEndsForTheFrameAsOneThatDidNotRun)
{
    const std::pair<const char*, std::function<void()>> answers[] = {
        {"the user keeps the edits", [&] { frame->PressInNextDialog(L"buttonCancel"); }},
        {"the frame's dialog fails", [&] { frame->Answer("UserDialog", Outcome::Fail); }},
    };
    for (const auto& [answer, answerDialog] : answers) {
        SCOPED_TRACE(answer);
        rig::Device& device = Start(Stage::CommunicationSet);
        auto& heard = Listen(device).Notifications();
        // Edits and unlocks without an Apply, which leaves 77 marked as modified. That open edit
        // is what makes the upload ask its question.
        EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
        EXPECT_EQ(device.SetValue(ViewType::Offline, 77, L"45"), L"");
        Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet);
        answerDialog();

        EXPECT_TRUE(device.Upload(L"up-1"));
        frame->Calls().Await("OnUploadFinished up-1 false");
        heard.Await("503 Error");
        Settle(device);
        EXPECT_EQ(frame->Calls().Count("UserDialog"), 1u);
        // Nothing failed: the frame hears no failure of the upload.
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
        EXPECT_EQ(heard.Count("503 Canceled"), 0u);
        // The question comes before the configuration is read: record 52 is not even requested
        // when the answer is no.
        EXPECT_THAT(bus->Requests().Texts("read"), testing::Not(Contains("read 52")));
        EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), L"45");
        // The value alone would not be enough: the edit must also still count as one, so that a
        // later Apply takes it.
        EXPECT_EQ(device.Describe(ViewType::Offline, 77).controlData.ValueAt(L"//@modified"), L"1");
        frame->Recover();
    }
}

// The user's consent covers the edits as they stood when the question went out. An edit changed or
// made while the dialog is open survives the upload, with its mark, and can still be applied.
TEST_F(Transfer, AnUploadDiscardsOnlyTheEditsThatTheUserWasAskedAbout)
{
    struct Row {
        ULONG id;
        const wchar_t* asked;     ///< The edit when the question goes out, if any.
        const wchar_t* meanwhile; ///< What the user enters while it is open, if anything.
        const wchar_t* after;     ///< What the set holds once the upload has ended.
        const wchar_t* modified;
    };
    // Record 52 is set to 45, 60 and 4 below. Row 77 therefore ends at the 45 from the actuator,
    // while 78 keeps the user's 75 and not the 60 that was read. Parameter 11 comes back as 20.00
    // because the set formats the value that was entered as 20.
    const Row rows[] = {
        {77, L"50", nullptr, L"45", L"0"},    // asked about and left: the upload's value
        {78, L"65", L"75", L"75", L"1"},      // changed since the question: the user's
        {11, nullptr, L"20", L"20.00", L"1"}, // made since the question: the user's
    };
    rig::Device& device = Start(Stage::CommunicationSet);
    actuator.Set(52, Hex("2D3C04"));
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    for (const Row& row : rows) {
        if (row.asked) {
            EXPECT_EQ(device.SetValue(ViewType::Offline, row.id, row.asked), L"");
        }
    }
    // Runs while the upload waits for the answer, so these edits fall between the question and the
    // consent. The handler must return the button that lets the upload go on, or nothing would be
    // discarded at all.
    frame->SetDialogHandler([&](const rig::UserMessage&) {
        for (const Row& row : rows) {
            if (row.meanwhile) {
                EXPECT_EQ(device.SetValue(ViewType::Offline, row.id, row.meanwhile), L"");
            }
        }
        return std::wstring(L"buttonOk");
    });

    EXPECT_TRUE(device.Upload(L"up-1"));
    frame->Calls().Await("OnUploadFinished up-1 true");
    Settle(device);
    EXPECT_EQ(frame->Calls().Count("UserDialog"), 1u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const rig::ParameterDescription description = device.Describe(ViewType::Offline, row.id);
        EXPECT_EQ(description.Value(), row.after);
        EXPECT_EQ(description.controlData.ValueAt(L"//@modified"), row.modified);
    }
    // The surviving edits are applied while the lock is still held, then read back from a saved
    // project, which shows that they are ordinary edits and not just something left on display.
    device.Session(ViewType::Offline, SessionCommand::Apply);
    Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet);
    Settle(device);
    const rig::Device& saved = Load(device.Save());
    for (const Row& row : rows) {
        EXPECT_EQ(saved.Describe(ViewType::Offline, row.id).Value(), row.after) << row.id;
    }
}

// The Apply is given while the upload is held at record 48, and the upload then fails at record
// 46. The applied 20 must reach the set, and the 45 already read from record 52 must not come
// along with it.
TEST_F(Transfer, AnApplyDuringAnUploadWaitsUntilItHasEnded)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    const std::wstring before = device.Describe(ViewType::Offline, 77).Value();
    actuator.Set(52, Hex("2D3C04"));
    // Both answers are scripted before the upload starts. Record 46 is read after record 48, so
    // the failure can't happen until the held reply is released and the Apply has been given.
    bus->Answer("read 48", Reply::WhenTold);
    bus->Answer("read 46", Reply::ErrorCode);
    device.Upload(L"up-1");
    bus->Requests().Await("read 48");
    UnderLentLock(device, [&] {
        EXPECT_EQ(device.SetValue(ViewType::Offline, 11, L"20"), L"");
        device.Session(ViewType::Offline, SessionCommand::Apply);
    });
    bus->AnswerHeld();
    frame->Calls().Await("OnUploadFinished up-1 false");
    Settle(device);

    // Checks the running device, the set that the frame stored and a fresh save. Any one of them
    // could differ if the Apply had been lost or had been stored together with part of the upload.
    for (const rig::Device* set : {&device, &Load(device.Node().dataSet), &Load(device.Save())}) {
        EXPECT_EQ(set->Describe(ViewType::Offline, 11).Value(), L"20.00");
        EXPECT_EQ(set->Describe(ViewType::Offline, 77).Value(), before);
    }
}

TEST_F(Transfer, AnUploadAskedForInsideTheSaveRequestOfAnApplyRunsAndStoresWhatItRead)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    actuator.Set(52, Hex("2D3C04"));
    ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Offline, 11, L"20"), L"");
    // The frame asks for an upload inside the save request of the Apply, and saves: nothing of that waits for the
    // worker, and the upload waits for nothing of the frame's.
    frame->During("SaveRequest ST1", [&] { EXPECT_TRUE(device.Upload(L"up-1")); });
    device.Session(ViewType::Offline, SessionCommand::Apply);
    frame->Calls().Await("OnUploadFinished up-1 true");
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
    Settle(device);

    // One request comes from the Apply and one from the end of the upload. A single one would mean
    // that what the upload read was never offered for saving.
    EXPECT_EQ(frame->Calls().Count("SaveRequest"), 2u);
    EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"45");
}

// Both transfers wait behind the held worker, and the download goes first although it was asked
// for second. The upload then reads back what the download wrote; in the other order it would have
// replaced the applied values before they reached the actuator.
TEST_F(Transfer, ADownloadOvertakesAnUploadAndBothHoldTheCommunication)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    ApplyOffline(device, {{77, L"45"}, {78, L"60"}, {79, L"4"}});

    HoldWorker(device);
    device.Upload(L"up-1");
    device.Download(L"down-1");
    // The waiting transfers are enough to refuse the release; neither has to be on the bus yet.
    EXPECT_FALSE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
    bus->AnswerHeld();
    Settle(device);

    EXPECT_THAT(Finished(), ElementsAre("OnDownloadFinished down-1 true", "OnUploadFinished up-1 true"));
    // A download writes the five records 52, 53, 48, 46 and 35 once each. The applied 45, 60 and 4
    // appear as 2D 3C 04 in the first of them.
    EXPECT_EQ(actuator.Writes().Count(), 5u);
    EXPECT_EQ(actuator.Writes().Count("52 2D3C04"), 1u);
    // The views hear 500 when a download starts and 502 when it ends; 501 and 503 are the same
    // pair for an upload.
    EXPECT_EQ(heard.Count("500"), 1u);
    EXPECT_THAT(heard.Texts("502"), ElementsAre("502 Success"));
}

// A download may pass an upload but not a write from an online view: writes asked for before it go
// out before it, and writes asked for after it follow it.
TEST_F(Transfer, ADownloadKeepsItsTurnAmongTheWrites)
{
    const rig::Device& device = Start(Stage::Online);
    HoldWorker(device);
    // A write that a download overtook would put the entry back over the downloaded value. The first write reads the
    // rest of its record, which this connection has not read yet.
    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"45"), L"");
    // Naming 79 writes the whole record that holds it, and 77 lies in the same record. That is how
    // the 45 entered above goes out.
    device.Session(ViewType::Online, SessionCommand::Write, L"79");
    device.Download(L"down-1");
    EXPECT_EQ(device.SetValue(ViewType::Online, 11, L"20"), L"");
    device.Session(ViewType::Online, SessionCommand::Write, L"11");
    bus->AnswerHeld();
    Settle(device);

    // The first write is 45 for parameter 77 with the actuator's own 70 and 4 beside it. The
    // download then puts its 60, 60 and 3 over them, followed by its other four records. Last
    // comes parameter 11: 41A00000 is 20 as a 32-bit float.
    EXPECT_THAT(actuator.Writes().Texts(), ElementsAre("52 2D4604", "52 3C3C03", "53 00000000", "48 00", "46 00",
                                                       testing::StartsWith("35 "), "11 41A00000"));
    EXPECT_THAT(Finished(), ElementsAre("OnDownloadFinished down-1 true"));
}

// Covers a transfer that is running, one that waits, a download behind them and an id that nobody
// used. Canceled transfers send the frame no finishing call, so the one upload left alone is the
// only entry.
TEST_F(Transfer, ACancelStopsOnlyTheRequestThatItNames)
{
    const rig::Device& device = Start(Stage::Online);
    // Holds the first upload in its middle so that the cancels meet one running transfer and three
    // waiting ones.
    bus->Answer("read 53", Reply::WhenTold);
    for (const wchar_t* invokeId : {L"running", L"queued", L"wanted"}) {
        device.Upload(invokeId);
    }
    bus->Requests().Await("read 53");
    device.Download(L"down-1");
    for (const wchar_t* invokeId : {L"running", L"queued", L"down-1", L"unknown"}) {
        Cancel(device, invokeId);
    }
    bus->AnswerHeld();
    Settle(device);

    EXPECT_THAT(Finished(), ElementsAre("OnUploadFinished wanted true"));
    // Record 35 is the last that an upload reads. One read of it means that the canceled running
    // upload stopped on its way and that the canceled waiting one did not get that far.
    EXPECT_EQ(bus->Requests().Count("read 35"), 1u);
    EXPECT_THAT(actuator.Writes().Texts(), IsEmpty());
}

// The save request at the end of an upload is put once, and the lock goes back whatever the frame
// answers: refused, failed or granted.
TEST_F(Transfer, GivesTheLockBackOnceTheFrameHasAnsweredItsSaveRequest)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    const struct {
        Outcome answer;
        const wchar_t* invokeId;
    } answers[] = {{Outcome::Refuse, L"up-1"}, {Outcome::Fail, L"up-2"}, {Outcome::Grant, L"up-3"}};
    for (const auto& [answer, invokeId] : answers) {
        SCOPED_TRACE(text::ToUtf8(invokeId));
        // The answer is set for far more requests than can come. If the DTM asked again, the
        // second request would get the same answer and show up in the list below, not be hidden by
        // a default answer.
        constexpr int kEveryRequest = 100;
        frame->Answer("SaveRequest ST1", answer, kEveryRequest);
        frame->Calls().Clear();
        EXPECT_TRUE(device.Upload(invokeId));
        Settle(device);
        frame->Recover();

        // Asked once: the frame's answer is its answer.
        EXPECT_THAT(CallsOf({"LockDataSet", "SaveRequest", "UnlockDataSet"}),
                    ElementsAre("LockDataSet ST1", "SaveRequest ST1", "UnlockDataSet ST1"));
        // The frame's own count of locks has to agree with the calls; a lock left over would keep
        // the set from being edited elsewhere.
        EXPECT_EQ(device.Node().locks, 0);
    }
}

// Three ways to fail: the frame refuses the lock, the device reports an error, and there is no
// communication. The first two end in a finishing call with false, the third is refused in the
// call itself.
TEST_F(Transfer, FailsWithoutTheLockOrTheDevice)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    // Two refusals, one for each of the two transfers that follow; the third transfer gets its
    // lock again.
    frame->Answer("LockDataSet", Outcome::Refuse, 2);
    device.Download(L"down-1");
    device.Upload(L"up-1");
    Settle(device);
    // The lock comes before the bus: without it nothing is sent, not even a connect.
    EXPECT_THAT(bus->Requests().Texts(), IsEmpty());
    EXPECT_THAT(frame->Calls().Texts(),
                Contains("OnErrorMessage ST1 Locking data set failed. Downloading parameters can not be performed."));

    bus->Answer("write 53", Reply::ErrorCode);
    device.Download(L"down-2");
    Settle(device);
    EXPECT_THAT(Finished(), ElementsAre("OnDownloadFinished down-1 false", "OnUploadFinished up-1 false",
                                        "OnDownloadFinished down-2 false"));
    // A download that did not get the lock has nothing to report to the views beyond its start.
    EXPECT_THAT(heard.Texts("502"), ElementsAre("502 Error"));
    // This error is from up-1, which did not get the lock. An upload reports its end to the views
    // in that case too, unlike the download.
    EXPECT_THAT(heard.Texts("503"), ElementsAre("503 Error"));

    device.ReleaseCommunication();
    // Once the communication is released, a transfer is not queued to fail later: the call itself
    // ends with E_FAIL.
    EXPECT_EQ(ResultOf([&] { device.Upload(L"up-2"); }), E_FAIL);
    EXPECT_EQ(ResultOf([&] { device.Download(L"down-3"); }), E_FAIL);
}

// A start that views are told of must be followed by an end. The two refused calls must therefore
// leave no 501 or 500 behind, and the one 501 belongs to up-2.
TEST_F(Transfer, TellsTheViewsOfATransferOnlyOnceItIsTaken)
{
    rig::Device& device = Start(Stage::Configured);
    auto& heard = Listen(device).Notifications();
    // Without a communication neither is taken, and a view that heard of its start would wait for its end for ever.
    EXPECT_EQ(ResultOf([&] { device.Upload(L"up-1"); }), E_FAIL);
    EXPECT_EQ(ResultOf([&] { device.Download(L"down-1"); }), E_FAIL);
    device.SetCommunication(bus.Get());
    EXPECT_TRUE(device.Upload(L"up-2"));
    heard.Await("503 Success");
    EXPECT_EQ(heard.Count("501"), 1u);
    EXPECT_EQ(heard.Count("500"), 0u);
}

// The save request of the Apply is still unanswered while the frame waits for the upload, so the
// upload has to reach its end without needing that call to return. Otherwise both sides would wait
// for each other.
TEST_F(Transfer, AFrameMayWaitInsideTheSaveRequestOfAnApplyForTheUploadThatItAskedFor)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    actuator.Set(52, Hex("2D3C04"));
    ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Offline, 11, L"20"), L"");
    bool asked = false;
    frame->During("SaveRequest ST1", [&] {
        // The upload sends a save request of its own. The exchange returns the old value and sets
        // the flag, so just the first run of the handler asks for an upload and waits.
        if (!std::exchange(asked, true)) {
            EXPECT_TRUE(device.Upload(L"up-1"));
            frame->Calls().Await("OnUploadFinished up-1 true");
        }
    });
    device.Session(ViewType::Offline, SessionCommand::Apply);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
    Settle(device);

    const rig::Device& stored = Load(device.Node().dataSet);
    // Both changes must be in the stored set: 45 from the actuator and 20 from the Apply whose
    // request was open meanwhile. Saving one must not put back an older state of the other.
    EXPECT_EQ(stored.Describe(ViewType::Offline, 77).Value(), L"45");
    EXPECT_EQ(stored.Describe(ViewType::Offline, 11).Value(), L"20.00");
}

// The same wait as in the case before, but from within UnlockDataSet: the lock is on its way back
// when the upload needs it.
TEST_F(Transfer, AFrameMayWaitForTheUploadThatItAskedForInsideTheSaveRequestOfTheLastUnlock)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    actuator.Set(52, Hex("2D3C04"));
    ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Offline, 11, L"20"), L"");
    // The Apply's save request is declined, so the last unlock asks again; inside that request the frame waits for
    // the upload, whose lock must not wait for the unlock's end.
    frame->Answer("SaveRequest ST1", Outcome::Refuse);
    device.Session(ViewType::Offline, SessionCommand::Apply);
    bool asked = false;
    // Installed after the Apply so that it answers the request of the unlock and not the one that
    // was declined.
    frame->During("SaveRequest ST1", [&] {
        asked = true;
        EXPECT_TRUE(device.Upload(L"up-1"));
        frame->Calls().Await("OnUploadFinished up-1 true");
    });
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
    EXPECT_TRUE(asked);
    Settle(device);

    const rig::Device& stored = Load(device.Node().dataSet);
    EXPECT_EQ(stored.Describe(ViewType::Offline, 77).Value(), L"45");
    EXPECT_EQ(stored.Describe(ViewType::Offline, 11).Value(), L"20.00");
    // The upload took part in a lock that the frame was just giving up. Both uses have to be
    // counted off, or the frame's lock would stay behind.
    EXPECT_EQ(device.Node().locks, 0);
}

TEST_F(Transfer, KeepsTheLockUntilEverySaveRequestOfALastUnlockHasBeenAnswered)
{
    // Inside the request of the frame's last unlock, the frame asks for an upload and waits for it: the upload's last
    // unlock comes while that request is out. Declined, the upload's requests leave the image unsaved and ask again;
    // granted, they leave nothing to save.
    for (const Outcome answer : {Outcome::Refuse, Outcome::Grant}) {
        SCOPED_TRACE(answer == Outcome::Refuse ? "declined" : "saved");
        rig::Device& device = Start(Stage::CommunicationSet);
        // Each round starts another device, so the expected calls are built from its own tag and
        // not from a fixed name.
        const std::string saveRequest = "SaveRequest " + text::ToUtf8(device.SystemTag());
        ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
        EXPECT_EQ(device.SetValue(ViewType::Offline, 11, L"20"), L"");
        // This refusal is for the request of the Apply, so that the set is still unsaved when the
        // unlock comes. The answer set below then covers the requests of the unlock and of the
        // upload.
        frame->Answer(saveRequest, Outcome::Refuse);
        device.Session(ViewType::Offline, SessionCommand::Apply);

        constexpr int kEveryRequest = 100;
        frame->Answer(saveRequest, answer, kEveryRequest);
        // Drops the LockDataSet call of the frame's own lock from the list. What is listed
        // afterwards begins with the unlock under test.
        frame->Calls().Clear();
        std::vector<std::string> inside;
        int locksInside = 0;
        frame->During(saveRequest, [&] {
            EXPECT_TRUE(device.Upload(L"up-1"));
            frame->Calls().Await("OnUploadFinished up-1 true");
            // The finishing call may come before the worker is through with its own unlock.
            // Waiting for the worker makes sure that the lock would already be gone here if that
            // unlock gave it back.
            rig::AwaitWorker(device);
            inside = CallsOf({"UnlockDataSet"});
            locksInside = device.Node().locks;
        });
        EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
        frame->Recover();
        Settle(device);
        const std::string tag = text::ToUtf8(device.SystemTag());

        EXPECT_THAT(inside, IsEmpty()) << "the lock went back while a save request was out";
        EXPECT_EQ(locksInside, 1);
        // No LockDataSet appears, because the upload uses the lock that is still held, and a
        // single UnlockDataSet gives it back at the very end.
        EXPECT_THAT(CallsOf({"LockDataSet", "UnlockDataSet"}), ElementsAre("UnlockDataSet " + tag));
        EXPECT_EQ(device.Node().locks, 0);
    }
}

// Each road names a call in which the worker waits for the frame. A transfer asked for inside it
// must be refused with a message, and taken again as soon as the frame has answered.
TEST_F(Transfer, RefusesATransferThatTheFrameAsksForWhileItAnswersTheWorker)
{
    // The worker waits for the frame's answer in each of these calls, so a transfer asked for inside one could run
    // only after it: a frame that waited there for the transfer's end would wait for ever, and the worker with it.
    enum class Road { Upload, Download, ApplyDuringUpload };
    const struct {
        const char* name;
        Road road;
        const char* call;
    } roads[] = {
        {"the save request of an Apply that waited", Road::ApplyDuringUpload, "SaveRequest"},
        {"the save request at the end of an upload", Road::Upload, "SaveRequest"},
        {"the save request at the end of a download", Road::Download, "SaveRequest"},
        {"the lock of a transfer", Road::Upload, "LockDataSet"},
        {"the end of an upload", Road::Upload, "OnUploadFinished"},
        {"the end of a download", Road::Download, "OnDownloadFinished"},
    };
    // A real frame would wait for ever.
    constexpr std::chrono::seconds kFrameWaits{2};
    for (const auto& [name, road, call] : roads) {
        SCOPED_TRACE(name);
        rig::Device& device = Start(Stage::CommunicationSet);
        frame->Calls().Clear();
        const bool upload = road != Road::Download;
        const auto transfer = [&](const wchar_t* invokeId) {
            return upload ? device.Upload(invokeId) : device.Download(invokeId);
        };
        const std::string finished = upload ? "OnUploadFinished" : "OnDownloadFinished";
        const std::wstring first = upload ? L"up-1" : L"down-1";
        const std::wstring asked = upload ? L"up-2" : L"down-2";
        // The finishing calls carry the invoke id, the others the device's tag. For the lock this
        // gives "LockDataSet" with the tag, for the end of an upload "OnUploadFinished up-1".
        const std::wstring argument = rig::Matches(call, finished) ? first : device.SystemTag();

        // Empty until the handler has run. The check below compares with false, so it also fails
        // if the awaited call never came.
        std::optional<bool> taken;
        frame->During(std::string(call) + " " + text::ToUtf8(argument), [&] {
            taken = transfer(asked.c_str());
            if (*taken) {
                const std::string end = finished + " " + text::ToUtf8(asked);
                // Reached just when the transfer was wrongly taken. The wait is bounded, so the
                // case then fails with a message instead of hanging.
                EXPECT_TRUE(rig::PumpUntil([&] { return frame->Calls().Count(end) > 0; }, kFrameWaits))
                    << "the transfer that the frame waits for did not run";
            }
        });
        // Here the Apply has to be given while the upload is held, for then its save request is
        // left to the worker and comes after the held reply is released.
        if (road == Road::ApplyDuringUpload) {
            bus->Answer("read 48", Reply::WhenTold);
            transfer(first.c_str());
            bus->Requests().Await("read 48");
            UnderLentLock(device, [&] {
                EXPECT_EQ(device.SetValue(ViewType::Offline, 11, L"20"), L"");
                device.Session(ViewType::Offline, SessionCommand::Apply);
            });
            bus->AnswerHeld();
        } else {
            EXPECT_TRUE(transfer(first.c_str()));
        }
        frame->Calls().Await(finished + " " + text::ToUtf8(first) + " true");
        Settle(device);
        frame->Recover();

        EXPECT_EQ(taken, false);
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    Contains(testing::HasSubstr("Nothing that works with the device can start while the DTM waits")));
        // A refused transfer also has no end: a finishing call for it would confuse a frame that
        // was told it was not taken.
        EXPECT_EQ(frame->Calls().Count(finished + " " + text::ToUtf8(asked)), 0u);
        EXPECT_TRUE(transfer(L"again")) << "asked for once the frame has answered";
        frame->Calls().Await(finished + " again true");
    }
}

// A set edited during a transfer no longer matches the device when the transfer ends, so the end
// must not declare it loaded or in step with the actuator.
TEST_F(Transfer, AnApplyThatWaitedForATransferLeavesTheDataSetModified)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    int round = 0;
    DuringEachTransfer(device, [&] {
        UnderLentLock(device, [&] {
            // The first round enters 20 and the second 5. With the same value twice, the second
            // Apply would have nothing to change.
            EXPECT_EQ(device.SetValue(ViewType::Offline, 11, ++round % 2 ? L"20" : L"5"), L"");
            device.Session(ViewType::Offline, SessionCommand::Apply);
        });
    });
    for (const rig::Device* set : {&device, &Load(device.Node().dataSet)}) {
        EXPECT_EQ(set->Info(L"dataSetState"), L"validModified") << "the actuator never got what was applied";
    }
}

// In contrast to an applied parameter, a changed tag does not leave the set modified once the
// transfer has ended: the state is validModified while the transfer runs and allDataLoaded after
// it. The tag is FV-1 in the upload and FV-2 in the download, so the latter must be stored.
TEST_F(Transfer, ATagThatTheFrameChangesDuringATransferIsStoredWithWhatTheTransferLeaves)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    int renamed = 0;
    DuringEachTransfer(device, [&] {
        EXPECT_TRUE(device.SetTagAndAddress(L"FV-" + std::to_wstring(++renamed), L"17"));
        EXPECT_EQ(device.Info(L"dataSetState"), L"validModified");
    });
    // No device holds the tag: what the set holds after each transfer is what it holds after a change of the tag made
    // before it, the device's set, and so is what the DTM says of it.
    for (const rig::Device* set : {&device, &Load(device.Node().dataSet)}) {
        EXPECT_EQ(set->Info(L"dataSetState"), L"allDataLoaded");
        EXPECT_EQ(set->Parameters().ValueAt(L"//DtmDevice/@fdt:tag"), L"FV-2");
    }
}

// The user enters 70 and then the old value again while the upload is held. That leaves no edit,
// so the uploaded 45 wins. Comparing the set merely with the uploaded values would mistake the old
// value for something the user had entered.
TEST_F(Transfer, AnEditTakenBackDuringAnUploadLeavesTheUploadedValue)
{
    for (const bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "applied each time" : "never applied");
        rig::Device& device = Start(Stage::CommunicationSet);
        const std::wstring before = device.Describe(ViewType::Offline, 77).Value();
        // Preconditions of the case: with a start value of 45 or 70, taking the edit back could
        // not be told from the upload or from the edit itself.
        ASSERT_NE(before, L"45");
        ASSERT_NE(before, L"70");
        actuator.Set(52, Hex("2D3C04"));
        bus->Answer("read 48", Reply::WhenTold);
        device.Upload(L"up-1");
        bus->Requests().Await("read 48");
        UnderLentLock(device, [&] {
            for (const std::wstring& torque : {std::wstring(L"70"), before}) {
                EXPECT_EQ(device.SetValue(ViewType::Offline, 77, torque), L"");
                if (applied) {
                    device.Session(ViewType::Offline, SessionCommand::Apply);
                }
            }
        });
        bus->AnswerHeld();
        frame->Calls().Await("OnUploadFinished up-1 true");
        Settle(device);

        for (const rig::Device* set : {&device, &Load(device.Node().dataSet)}) {
            EXPECT_EQ(set->Describe(ViewType::Offline, 77).Value(), L"45");
            EXPECT_EQ(set->Info(L"dataSetState"), L"allDataLoaded");
        }
        // An edit wrongly kept would be applied here and turn the state to modified.
        device.Session(ViewType::Offline, SessionCommand::Apply);
        Settle(device);
        EXPECT_EQ(device.Info(L"dataSetState"), L"allDataLoaded") << "no edit was left to apply";
    }
}

// After an upload the set counts as that of the device. A write from an online view ends this,
// makes the project dirty, and the mark has to survive saving and loading.
TEST_F(Transfer, AnOnlineWriteAfterAnUploadIsStoredAsAChangeOfTheDevice)
{
    // A setting, and writes that change nothing that a transfer moves: the valve moved, a stroke test started. The
    // device is no longer known to hold the uploaded set after any of them, for what a write changes in the actuator
    // besides its own record is the actuator's business.
    const std::tuple<Param::Id, const wchar_t*, Param::Id> cases[] = {
        {10, L"5", 10},
        {Param::kCommand, L"3", Param::kCommand},
        {Param::kPstCommand, L"1", Param::kPstTargetPosition},
    };
    for (const auto& [id, value, written] : cases) {
        SCOPED_TRACE(id);
        rig::Device& device = Start(Stage::CommunicationSet);
        EXPECT_TRUE(device.Upload(L"up-1"));
        frame->Calls().Await("OnUploadFinished up-1 true");
        Settle(device);
        const auto persist = device.Dtm().As<IPersistStreamInit>();
        EXPECT_EQ(Load(device.Save()).Info(L"dataSetState"), L"allDataLoaded");
        // The state before the write: the set has just been saved and is clean, so the dirty mark
        // found later can come from the write alone.
        EXPECT_EQ(persist->IsDirty(), S_FALSE);

        EXPECT_EQ(device.SetValue(ViewType::Online, id, value), L"");
        EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::Write, std::to_wstring(written)));
        Settle(device);
        EXPECT_EQ(device.Info(L"modifiedInDevice"), L"1");
        EXPECT_EQ(persist->IsDirty(), S_OK);
        const rig::Device& restored = Load(device.Save());
        EXPECT_EQ(restored.Info(L"modifiedInDevice"), L"1");
        EXPECT_EQ(restored.Info(L"dataSetState"), L"validModified");
    }
}

// Loading a project would replace the set that a transfer is working on, so it fails with E_FAIL
// during both directions, and the set and its state stay as they were.
TEST_F(Transfer, NoProjectIsLoadedWhileATransferRuns)
{
    rig::Device& other = Start(Stage::Configured);
    ApplyOffline(other, {{11, L"5"}});
    const rig::Bytes project = other.Save();
    rig::Device& device = Start(Stage::CommunicationSet);
    const std::wstring before = device.Describe(ViewType::Offline, 11).Value();
    const auto load = [&](const rig::Device& into) {
        return into.Dtm().As<IPersistStreamInit>()->Load(rig::MakeStream(project).Get());
    };
    // The frame loads a project only into a DTM that has never been connected, or one that it has released.
    DuringEachTransfer(device, [&] { EXPECT_EQ(load(device), E_FAIL); });
    for (const rig::Device* set : {&device, &Load(device.Node().dataSet)}) {
        EXPECT_EQ(set->Describe(ViewType::Offline, 11).Value(), before);
        EXPECT_EQ(set->Info(L"dataSetState"), L"allDataLoaded");
    }

    // A transfer has not connected yet when it tells the frame that it begins. A frame that releases the
    // communication there, and then the DTM, has ended the DTM.
    const rig::Device& released = Start(Stage::CommunicationSet);
    const std::string begins = "OnProgress " + text::ToUtf8(released.SystemTag()) + " Uploading from the device 0 true";
    frame->During(begins, [&] { EXPECT_TRUE(Ask(released.Dtm(), &IDtm::ReleaseCommunication)); });
    released.Upload(L"up-2");
    frame->Calls().Await(begins);
    EXPECT_TRUE(Ask(released.Dtm(), &IDtm::PrepareToRelease));
    EXPECT_EQ(load(released), E_FAIL);
}

// The address decides which station the transfer talks to. A change is refused while one runs,
// with a message to the frame, and accepted afterwards.
TEST_F(Transfer, TheBusAddressStaysWhileATransferRuns)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    DuringEachTransfer(device, [&] { EXPECT_FALSE(device.SetTagAndAddress(L"FV-101", L"18")); });
    EXPECT_EQ(device.Parameters().ValueAt(L"//MasterSlaveBus/@busAddress"), L"17");
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                Contains(testing::HasSubstr("The bus address cannot change while the configuration is transferred.")));
    // The refused address must not be kept for later either: no connection to station 18 may have
    // been tried.
    EXPECT_EQ(bus->Requests().Count("connect 18"), 0u);
    EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"18")) << "once the transfers have ended";
}

TEST_F(Transfer, ADocumentRefusedForItsAddressLeavesTheUserParametersOfItsPartUntaken)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    constexpr std::wstring_view kPart = L"//MasterSlaveBus/@busMasterConfigurationPart";
    // Takes the device's current parameters and changes just the address and the part, so a
    // refusal can be due to nothing else in the document.
    const auto send = [&](std::wstring_view address, std::wstring_view part) {
        const xml::Document parameters = device.Parameters();
        parameters.Select(L"//MasterSlaveBus")
            .SetAttributes({{L"busAddress", address}, {L"busMasterConfigurationPart", part}});
        return device.SetParameters(parameters);
    };
    // A refused document takes none of the values of its part, not even for a while: the part held before could not
    // be taken back in, for its head names another device, which the frame may hand back and a stored part may not.
    std::wstring held = device.Parameters().ValueAt(kPart);
    constexpr std::size_t kIdent = 44;
    ASSERT_EQ(held.substr(kIdent, 4), L"0F4C");
    held.replace(kIdent, 4, L"1234");
    ASSERT_TRUE(send(L"17", held));
    // The DP user parameter 307 holds 60 among the values; the document brings 61.
    std::wstring offered = held;
    const std::size_t userParameter = offered.find(L"003c000000001400000032");
    ASSERT_NE(userParameter, std::wstring::npos) << text::ToUtf8(offered);
    // Two digits are one byte: the position skips the leading 00 and turns 3c into 3d, which is 60
    // into 61. The rest of the part stays the same.
    offered.replace(userParameter + 2, 2, L"3d");

    DuringEachTransfer(device, [&] { EXPECT_FALSE(send(L"18", offered)); });
    EXPECT_EQ(device.Parameters().ValueAt(kPart), held);
    // Another module and back again build the part anew from the user parameters.
    const int module = std::stoi(Modules(device).ValueAt(L"//Slot/@selModuleID"));
    // The round trip needs a real change of module. If the device started with module 2, selecting
    // it would build nothing anew.
    ASSERT_NE(module, 2);
    ASSERT_TRUE(SelectModule(device, 2));
    ASSERT_TRUE(SelectModule(device, module));
    // Equal to the part held before, so the 61 of the refused document is not hidden among the
    // user parameters either.
    EXPECT_EQ(device.Parameters().ValueAt(kPart), held);
}

// A real change of module is refused during a transfer, while selecting the module already held is
// accepted. After the transfers the same change goes through and marks the set as modified.
TEST_F(Transfer, TheModulesStayWhileATransferRuns)
{
    // The modules decide what a transfer moves, and so what its end takes for the device's set.
    rig::Device& device = Start(Stage::CommunicationSet);
    const std::wstring held = Modules(device).ValueAt(L"//Slot/@selModuleID");
    ASSERT_NE(held, L"2");
    DuringEachTransfer(device, [&] {
        EXPECT_FALSE(SelectModule(device, 2));
        EXPECT_TRUE(SelectModule(device, std::stoi(held))) << "the modules held are no change";
    });
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                Contains(testing::HasSubstr("The modules cannot change while the configuration is transferred.")));
    for (const rig::Device* set : {&device, &Load(device.Node().dataSet)}) {
        EXPECT_EQ(Modules(*set).ValueAt(L"//Slot/@selModuleID"), held);
        EXPECT_EQ(set->Info(L"dataSetState"), L"allDataLoaded");
    }
    EXPECT_TRUE(SelectModule(device, 2)) << "once the transfers have ended";
    EXPECT_EQ(device.Info(L"dataSetState"), L"validModified");
}

// Waiting for the lock inside the frame's own answer could not succeed, since the answer is given
// after this call returns. The refusal must therefore come without a wait, and the upload goes on
// with address 17.
TEST_F(Transfer, AFrameThatChangesTheBusAddressWhileItAnswersTheTransfersLockRequestIsRefusedAtOnce)
{
    // The DTM has the lock only once the frame has answered, and the frame is making that answer under this call.
    rig::Device& device = Start(Stage::CommunicationSet);
    std::optional<bool> changed;
    std::chrono::steady_clock::duration took{};
    frame->During("LockDataSet ST1", [&] {
        const auto start = std::chrono::steady_clock::now();
        changed = device.SetTagAndAddress(L"FV-101", L"18");
        took = std::chrono::steady_clock::now() - start;
    });
    EXPECT_TRUE(device.Upload(L"up-1"));
    frame->Calls().Await("OnUploadFinished up-1 true");
    Settle(device);
    EXPECT_EQ(changed, false);
    // The result alone would also be false after a long wait that timed out; the measured time
    // tells the two apart.
    EXPECT_LT(took, std::chrono::seconds(10)) << "not after the wait for the frame's answer to another request";
    EXPECT_EQ(device.Parameters().ValueAt(L"//MasterSlaveBus/@busAddress"), L"17");
}

// An open connection belongs to the old address. After the change to 18, the next transfer must
// end it and connect anew, or it would read from or write to station 17.
TEST_F(Transfer, ANewBusAddressIsANewDeviceEvenWhileConnected)
{
    rig::Actuator& moved = bus->StationAt(18);
    actuator.Set(52, Hex("504604"));
    // The stations hold different values: 80 for parameter 77 at station 17 and 45 at station 18.
    // The value uploaded below shows which one was read.
    moved.Set(52, Hex("2D3C04"));
    // The first transfer after the change, each behind a connection to station 17 that still stands.
    const std::pair<const char*, std::function<void(rig::Device&)>> transfers[] = {
        {"upload",
         [&](rig::Device& device) {
             EXPECT_TRUE(device.Upload(L"up-2"));
             frame->Calls().Await("OnUploadFinished up-2 true");
             Settle(device);
             EXPECT_EQ(bus->Requests().Count("connect 18"), 1u);
             // Before the set is read back: that starts another DTM, and clears the requests.
             EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"45");
         }},
        {"download",
         [&](rig::Device& device) {
             // Taken before the download, so the comparison afterwards shows that station 17
             // received nothing more.
             const std::size_t written = actuator.Writes().Count();
             EXPECT_TRUE(device.Download(L"down-2"));
             frame->Calls().Await("OnDownloadFinished down-2 true");
             Settle(device);
             EXPECT_EQ(actuator.Writes().Count(), written) << "station 17";
             EXPECT_GT(moved.Writes().Count(), 0u);
             EXPECT_EQ(bus->Requests().Count("connect 18"), 1u);
         }},
    };
    std::size_t devices = 0;
    for (const auto& [name, transfer] : transfers) {
        SCOPED_TRACE(name);
        rig::Device& device = Start(Stage::CommunicationSet);
        EXPECT_TRUE(device.Upload(L"up-1"));
        frame->Calls().Await("OnUploadFinished up-1 true");
        Settle(device);

        EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"18"));
        transfer(device);
        // Each round leaves its device connected to station 18, so one connection is expected
        // after the first round and two after the second. A connection to station 17 that stayed
        // open would raise the count.
        EXPECT_EQ(bus->OpenConnections(), ++devices) << "the one to station 17 has ended";
    }
}

// Breaks the link right after the exchange of record 52, in both directions and with either
// actuator answering afterwards. The transfer must end with false and must not resume on a new
// connection.
TEST_F(Transfer, EndsWhenTheLinkIsLostBetweenTwoOfItsExchanges)
{
    // What answers on a new connection may be the same actuator or another of the type, which holds other torques:
    // the identity check cannot tell them apart, so nothing more goes to either, and nothing of it enters the set.
    const std::pair<const char*, std::function<void()>> reconnections[] = {
        {"the same actuator", [] {}},
        {"another actuator of the type", [this] { actuator.Set(53, Hex("00040409")); }},
    };
    struct Direction {
        const char* lostAfter;
        std::function<bool(rig::Device&, std::wstring_view)> transfer;
        const char* finished;
    };
    const Direction directions[] = {
        {"write 52", [](rig::Device& device, std::wstring_view id) { return device.Download(id); },
         "OnDownloadFinished"},
        {"read 52", [](rig::Device& device, std::wstring_view id) { return device.Upload(id); }, "OnUploadFinished"},
    };
    rig::Device& device = Start(Stage::Online);
    ApplyOffline(device, {{77, L"45"}, {78, L"60"}, {79, L"4"}});
    int run = 0;
    for (const auto& [lostAfter, transfer, finished] : directions) {
        for (const auto& [actuatorThere, reconnect] : reconnections) {
            SCOPED_TRACE(testing::Message() << lostAfter << ", " << actuatorThere);
            const std::string id = "t-" + std::to_string(++run);
            frame->Calls().Clear();
            bus->Requests().Clear();
            // Gives the actuator 90, 60 and 5, unlike the set's 45, 60 and 4. If values of a
            // broken upload entered the set, parameter 77 would show 90. Each run starts from
            // these values, whatever an earlier download wrote.
            actuator.Set(52, Hex("5A3C05"));
            // The exchange itself is still answered and the link is lost after it, so the transfer
            // notices the loss between two exchanges and not as a failed one.
            bus->Answer(lostAfter, Reply::InsideThenAbort);
            bus->During(lostAfter, reconnect);
            EXPECT_TRUE(transfer(device, std::wstring(id.begin(), id.end())));
            frame->Calls().Await(std::string(finished) + " " + id + " false");
            Settle(device);
            const std::vector<std::string> exchanges = bus->Requests().Texts();
            const auto lost =
                std::ranges::find_if(exchanges, [&](const std::string& text) { return rig::Matches(text, lostAfter); });
            // Needed before the next step: taking the successor of the end would be undefined, and
            // a missing exchange means that the transfer never got this far.
            ASSERT_NE(lost, exchanges.end());
            EXPECT_THAT(std::vector(std::next(lost), exchanges.end()), IsEmpty());
            EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                        Contains(testing::HasSubstr("The connection to the device was lost")));
            EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), L"45");
        }
    }
    // The loss ends just the transfer that it hit. A new one, asked for explicitly, connects and
    // runs to its end.
    EXPECT_TRUE(device.Download(L"t-again"));
    frame->Calls().Await("OnDownloadFinished t-again true");
}

// The first work with the device checks its identity, whichever road leads there. If the check
// refuses it, the values read for the check must neither be announced to the views nor be shown as
// available.
TEST_F(Transfer, AnIdentityCheckThatRefusesTheDeviceTellsNoViewWhatItRead)
{
    const struct {
        const char* road;
        std::function<void(rig::Device&)> check;
    } roads[] = {
        {"a view's read",
         [&](rig::Device& device) {
             device.Session(ViewType::Online, SessionCommand::Read, L"10");
             // A view's read has no finishing call to await. The request for record 33 shows that
             // the check has begun, and the Settle after it lets the check end.
             bus->Requests().Await("read 33");
         }},
        {"an upload",
         [&](rig::Device& device) {
             EXPECT_TRUE(device.Upload(L"up-1"));
             frame->Calls().Await("OnUploadFinished up-1 false");
         }},
        {"a download",
         [&](rig::Device& device) {
             EXPECT_TRUE(device.Download(L"down-1"));
             frame->Calls().Await("OnDownloadFinished down-1 false");
         }},
    };
    for (const auto& [road, check] : roads) {
        SCOPED_TRACE(road);
        rig::Device& device = Start(Stage::CommunicationSet);
        auto& heard = Listen(device).Notifications();
        // Changes the start of the identity record after the device has started but before it
        // connects, so the check is the first to read the foreign name.
        actuator.Patch(rig::record::kIdentity, 0, rig::Ascii("Someone Else", 16));
        check(device);
        Settle(device);
        EXPECT_THAT(heard.Texts(), testing::Not(Contains("100 38")));
        EXPECT_EQ(device.Describe(ViewType::Online, 38).controlData.ValueAt(L"//@available"), L"0");
    }
}

} // namespace
