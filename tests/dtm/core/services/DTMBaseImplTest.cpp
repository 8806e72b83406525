/*
 * Drives the services of a DTM against the rig's frame and checks what comes out at the other end:
 * the calls recorded by the frame, the notices received by an open control, the log, the error
 * codes and the registry. FrameCalls hands over the calls recorded so far and starts anew, so a
 * bare FrameCalls() drops those of the preparation. Answers given to the frame in advance are used
 * up in turn, after which it says yes again. Where a second thread calls the frame, the test's own
 * thread has to go on serving messages. The last tests replace a file in the system folder and put
 * it back through KeptFile.
 */
#include "dtm/core/persistence/StreamWrapper.h"
#include "dtm/fdt/dialog/UserDialog.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IPersistence.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Module.h"
#include "platform/com/Registry.h"
#include "platform/thread/Event.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"
#include "platform/xml/Document.h"
#include "rig/common/Servers.h"
#include "tests/dtm/core/support/FrameworkTest.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/support/ScratchFolder.h"

#include <fstream>

using enum DTMState;
using rig::Outcome;
using testing::ElementsAre;
using testing::HasSubstr;

// Both helpers belong to the fixture because two tests share them, and the second needs
// MakeServices.
class DTMBaseImplTest : public FrameworkTest {
protected:
    /// The satellite server where the framework installs it.
    static std::filesystem::path InstalledSatelliteServer();
    /// Has a new DTM register the satellite server, first from its own folder and then from the system folder.
    void RegisterTheSatelliteServerFromEachFolder();
};

namespace {

/// Puts a file back as it was, or removes it if there was none, however the test that changes it ends.
class KeptFile {
public:
    // Looks at m_path, not at the parameter, which has been moved from by then.
    explicit KeptFile(std::filesystem::path path) : m_path(std::move(path)), m_existed(std::filesystem::exists(m_path))
    {
        // A copy that fails stops the test before the file is touched: the constructor throws, so
        // the destructor does not run and nothing is written back.
        if (m_existed && !CopyFileW(m_path.c_str(), m_copy.c_str(), TRUE)) {
            throw std::runtime_error("cannot keep a copy of " + m_path.string());
        }
    }
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // Reports through EXPECT, which records a failure without leaving the function, so it can also
    // run while an exception unwinds the test.
    ~KeptFile()
    {
        // A library that is still loaded keeps its file.
        CoFreeUnusedLibrariesEx(0, 0);
        // Stays clear when all goes well. A file that was never there and is still absent is no
        // error either, as remove then only returns false.
        std::error_code failed;
        if (!m_existed) {
            std::filesystem::remove(m_path, failed);
        } else if (!CopyFileW(m_copy.c_str(), m_path.c_str(), FALSE)) {
            // Read before any other call into Windows, since the move below would overwrite the
            // last error.
            failed.assign(static_cast<int>(GetLastError()), std::system_category());
            // The scratch folder goes with the test, so the only copy is put beside the file it was taken of.
            std::filesystem::path kept = m_path;
            // Appended to the whole name, so the extension stays: a.dll is kept as a.dll.kept.
            kept += L".kept";
            // The scratch folder may be on another volume, where a move works only if copying is
            // allowed.
            MoveFileExW(m_copy.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
        }
        EXPECT_FALSE(failed) << m_path << ": " << failed.message() << "; what was there is kept as " << m_path
                             << ".kept";
    }

private:
    // The order of these members counts: m_copy is built from m_path and m_folder, and m_existed
    // asks for m_path, so those two have to be initialized first.
    const std::filesystem::path m_path;
    const ScratchFolder m_folder;
    // Has the file name of the original but lies in the scratch folder, so nothing is there yet
    // when the constructor copies with the flag that forbids overwriting.
    const std::filesystem::path m_copy = std::filesystem::path(m_folder.Path()) / m_path.filename();
    // Noted once at the start, since by the end the test may have created or removed the file.
    const bool m_existed;
};

} // namespace

TEST_F(DTMBaseImplTest, EventsReachTheFrameFromAnotherThread)
{
    // The worker has an apartment of its own, so its calls to the frame are carried over to the
    // thread of the test.
    const auto thread = Threading::StartThread([&] {
        const com::Apartment apartment;
        services->SignalParameterChanged();
        services->SignalFunctionFinished(L"f-1", true);
        services->SignalError(L"Broken");
        services->SignalOnlineStateChanged(false);
        services->SignalProgress(L"Upload", 40, true);
        services->SignalPreparedToReleaseCommunication();
        services->SignalPreparedToRelease();
    });
    // A plain wait would hang: the worker's calls return only when this thread serves its
    // messages.
    Threading::WaitWithMessageLoop(thread.GetHandle());

    EXPECT_THAT(FrameCalls(),
                ElementsAre("OnParameterChanged ST1", "OnInvokedFunctionFinished f-1 true", "OnErrorMessage ST1 Broken",
                            "OnOnlineStateChanged ST1 false", "OnProgress ST1 Upload 40 true",
                            "OnPreparedToReleaseCommunication ST1", "OnPreparedToRelease ST1"));
}

// As when the frame drops the DTM while its worker is calling: the call waits in the frame's queue when the link is
// cut, and the wait for the worker serves it.
TEST_F(DTMBaseImplTest, ACallOnItsWayToTheFrameWhenTheLinkIsCutReachesItNoMore)
{
    // Two events make the steps follow each other: the worker has its pointer to the frame before
    // the test goes on, and calls only when told to.
    const Threading::CEvent fetched(Threading::kManualReset);
    const Threading::CEvent send(Threading::kManualReset);
    HRESULT result = S_OK;
    const auto thread = Threading::StartThread([&] {
        const com::Apartment apartment;
        // Declared after the apartment and so released before it, as a COM pointer must not
        // outlive the apartment it was fetched in.
        const com::Ptr<IDtmEvents> events = services->GetDtmEvents();
        fetched.Set();
        send.Wait();
        result = events->OnOnlineStateChanged(com::Bstr(L"ST1").Get(), VARIANT_FALSE);
    });
    ASSERT_TRUE(Threading::WaitWithMessageLoop(fetched.GetHandle()));
    // Clears what fetching the pointer left in the queue, otherwise an old message could end the
    // wait below before the call has arrived.
    Threading::PumpWaitingMessages();
    send.Set();
    // The call has arrived when this thread's queue has a message, which nothing serves yet.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_POSTMESSAGE), WAIT_OBJECT_0);

    // Cuts the link while the call is still queued. Serving the queue first would let the call
    // through and the test would show nothing.
    services->Terminate();
    Threading::WaitWithMessageLoop(thread.GetHandle());
    // The worker has ended by now, so result can be read without a lock. The caller gets an error
    // instead of a success that nobody heard.
    EXPECT_THAT(FrameCalls(), ElementsAre());
    EXPECT_EQ(result, RPC_E_DISCONNECTED);
}

TEST_F(DTMBaseImplTest, RequestsSucceedOnlyWhenTheFrameSaysYes)
{
    frame->SetCloseHandler(L"ui-1", [] {});
    // Each request stands beside the exact text the frame records for it, which also serves as the
    // key for the answers.
    const std::pair<const char*, std::function<bool()>> requests[] = {
        {"LockDataSet ST1", [&] { return services->LockDataSet(); }},
        {"UnlockDataSet ST1", [&] { return services->UnlockDataSet(); }},
        {"OnStartTransaction ST1", [&] { return services->SignalAuditTrailTransaction(true); }},
        {"OnEndTransaction ST1", [&] { return services->SignalAuditTrailTransaction(false); }},
        {"CloseActiveXControlRequest ui-1", [&] { return services->CloseActiveXRequest(L"ui-1", true); }},
    };
    // Two answers are lined up and three requests made: refused gives false, failed gives false,
    // and the third finds no answer waiting and gives true. The braces of the vector guarantee
    // that the three run from left to right.
    for (const auto& [call, request] : requests) {
        frame->Answer(call, Outcome::Refuse);
        frame->Answer(call, Outcome::Fail);
        EXPECT_THAT((std::vector{request(), request(), request()}), ElementsAre(false, false, true)) << call;
        EXPECT_THAT(FrameCalls(), ElementsAre(call, call, call));
    }
    frame->Answer("SaveRequest", Outcome::Refuse);
    EXPECT_FALSE(services->SignalSaveRequest());
    EXPECT_THAT(FrameCalls(), ElementsAre("SaveRequest ST1"));

    services->Terminate();
    // With the link cut the same requests say no by themselves. The empty list below shows that
    // the frame was not asked.
    for (const auto& [call, request] : requests) {
        EXPECT_FALSE(request()) << call;
    }
    EXPECT_THAT(FrameCalls(), ElementsAre());
}

TEST_F(DTMBaseImplTest, WhatTheFrameRefusesIsLoggedUnderTheTag)
{
    const LogWatch log;
    // Fail makes the call itself return E_FAIL, logged as -2147467259, while Refuse lets the call
    // succeed with the answer no. Both have to leave a trace in the log.
    frame->Answer("OnProgress", Outcome::Fail);
    frame->Answer("SaveRequest", Outcome::Refuse);
    frame->Answer("LockDataSet", Outcome::Refuse);

    services->SignalProgress(L"Upload", 0, true);
    services->SignalSaveRequest();
    services->LockDataSet();

    // FV-101 is looked for because the log names the device by its tag, whereas the calls to the
    // frame carry ST1.
    for (const char* text :
         {"FV-101", "OnProgress failed!", "-2147467259", "SaveRequest was not accepted!", "Cannot lock DTM dataset"}) {
        EXPECT_THAT(log.Text(), HasSubstr(text));
    }
}

TEST_F(DTMBaseImplTest, OnlyASuccessfulTransferPublishesALoadedDataSet)
{
    // Without the lock there would be no loaded data set to publish. The bare FrameCalls() below
    // drops the record of taking it.
    services->GetPersistenceManager().LockDataSet();
    host.status.modifiedInDevice = true;
    FrameCalls();

    // A failed transfer is still reported to the frame, but no SaveRequest goes before it.
    EXPECT_FALSE(services->SignalUploadFinished(L"up-1", false));
    EXPECT_FALSE(services->SignalDownloadFinished(L"down-1", false));
    EXPECT_THAT(FrameCalls(), ElementsAre("OnUploadFinished up-1 false", "OnDownloadFinished down-1 false"));
    EXPECT_TRUE(services->GetDataSetStatus().modifiedInDevice);

    // The request to save comes before the end of the transfer is told, so the frame hears of a
    // finished transfer only once the data has been offered.
    EXPECT_TRUE(services->SignalUploadFinished(L"up-2", true));
    EXPECT_TRUE(services->SignalDownloadFinished(L"down-2", true));
    EXPECT_THAT(FrameCalls(), ElementsAre("SaveRequest ST1", "OnUploadFinished up-2 true", "SaveRequest ST1",
                                          "OnDownloadFinished down-2 true"));
    // Whether the set and the device agree is for the owner of the set to say, which knows how the transfer ended.
    EXPECT_TRUE(services->GetDataSetStatus().modifiedInDevice);
}

TEST_F(DTMBaseImplTest, ATransferWhoseDataSetCannotBePublishedEndsAsFailed)
{
    // Claims to be modified, so that publishing has to write it, and then throws on writing.
    struct Unwritable : IPersistence {
        void ReadFromXML(std::wstring_view) override {}
        std::wstring WriteToXML() const override { throw CBaseException(L"Unwritable", L"No room"); }
        bool IsModified() const override { return true; }
        void ResetModified() override {}
    } unwritable;
    services->GetPersistenceManager().RegisterPersistenceItem(unwritable);
    services->GetPersistenceManager().LockDataSet();
    FrameCalls();

    // The transfer itself went well (true), yet the frame is told false. The details of the
    // exception, "No room", reach it first as an error message.
    EXPECT_FALSE(services->SignalUploadFinished(L"up-1", true));
    EXPECT_FALSE(services->SignalDownloadFinished(L"down-1", true));
    EXPECT_THAT(FrameCalls(), ElementsAre("OnErrorMessage ST1 No room", "OnUploadFinished up-1 false",
                                          "OnErrorMessage ST1 No room", "OnDownloadFinished down-1 false"));
    // The persistence manager has been given a reference to the local item, so the DTM has to go
    // while that item still exists.
    Release();
}

TEST_F(DTMBaseImplTest, AScanResponseGoesWhereTheFrameCanReadIt)
{
    // Four responses lead to three calls: with the scan events hidden, a topology scan still gets
    // through, and a result of another kind needs a frame of FDT 1.2.1, which gets it inside a
    // TopologyScan document.
    services->SignalScanResponse(L"s-1", L"other");
    frame->Hide(__uuidof(IDtmScanEvents));
    services->SignalScanResponse(L"s-2", L"<Scan xmlns='x-schema:DTMTopologyScanSchema.xml'/>");
    services->SignalScanResponse(L"s-3", L"other");
    services->SetFdtVersion(FdtVersion::Fdt121);
    services->SignalScanResponse(L"s-4", L"other");

    EXPECT_THAT(FrameCalls(),
                ElementsAre("OnScanResponse s-1 other", HasSubstr("s-2 <Scan "), HasSubstr("<TopologyScan ")));
}

// A frame that takes other scan results only through its scan events hears them there.
TEST_F(DTMBaseImplTest, AScanResponseReachesTheScanEventsThemselves)
{
    // With the general events hidden, the response arrives only if the scan events are asked for
    // directly, not by way of the others.
    frame->Hide(__uuidof(IDtmEvents));
    services->SignalScanResponse(L"s-1", L"other");
    EXPECT_THAT(FrameCalls(), ElementsAre("OnScanResponse s-1 other"));
}

TEST_F(DTMBaseImplTest, SendsNoDocumentThatFailsItsCheck)
{
    // The text is not well-formed XML. It is dropped here without an exception, so the next call
    // runs as usual.
    services->SignalAuditTrailEvent(L"<broken");
    services->SignalPrint(9, true);
    EXPECT_THAT(FrameCalls(), ElementsAre());

    services->SignalAuditTrailEvent(L"<Entry/>");
    services->SignalPrint(9, false);
    EXPECT_THAT(FrameCalls(), ElementsAre("OnAuditTrailEvent ST1 <Entry/>", HasSubstr("functionId=\"9\"")));

    // Checked before the frame is asked for its audit trail.
    frame->Hide(__uuidof(IDtmAuditTrailEvents));
    // The frame has no audit trail events now, so a check made after asking for them would never
    // be reached. The name of the method in the log shows that it was.
    const LogWatch log;
    services->SignalAuditTrailEvent(L"<broken");
    EXPECT_THAT(log.Text(), HasSubstr("CDTMBaseImpl::SignalAuditTrailEvent"));
}

TEST_F(DTMBaseImplTest, StatusChangesAreAnnouncedOnce)
{
    const auto control = Open();
    // The owner of the data set tells what it told before, and the views hear only of what differs.
    const DataSetStatus loaded{DataSetState::AllDataLoaded, true};
    // From an empty status to loaded both fields differ, which makes two notices. The next change
    // keeps modifiedInDevice, so only the state is told.
    services->OnDataSetStateChanged({}, loaded);
    services->OnDataSetStateChanged(loaded, {DataSetState::ValidModified, true});
    // The second round repeats the values of the first and must add nothing, neither for the
    // control nor for the frame.
    for (int round = 0; round < 2; ++round) {
        services->CanOpenPrivateDialog(true);
        services->SetIsCommunicating(true);
    }
    services->SetIsCommunicating(CommunicationActivity::ActivityEnded);

    EXPECT_THAT(Received(*control),
                ElementsAre("1 <DTMInfo dataSetState='allDataLoaded' />", "1 <DTMInfo modifiedInDevice='1' />",
                            "1 <DTMInfo dataSetState='validModified' />", "1 <DTMInfo isPrivateDialogEnabled='1' />",
                            "1 <DTMInfo isCommunicating='1' />", "1 <DTMInfo isCommunicating='0' />"));
    EXPECT_THAT(FrameCalls(), ElementsAre("OnFunctionChanged ST1"));
}

// A control that the frame keeps open through the release never keeps a lock that has gone back, even when the news of
// it is still on its way to the control as the release shuts the notifications.
TEST_F(DTMBaseImplTest, AControlThatTheFrameKeepsOpenHearsOfTheLoansAtTheRelease)
{
    CPersistenceManager& persistence = services->GetPersistenceManager();
    // Opened before the lock is lent, so the control hears of the loan and has something to be
    // corrected later.
    const auto control = Open();
    ASSERT_TRUE(persistence.LendLock(L"ui-2"));
    // Takes the notice of the loan out of the record, so that what is found at the end can only
    // stem from its return.
    EXPECT_THAT(Received(*control), ElementsAre("1 <DTMInfo isDataSetLocked='1' />"));

    // Inside a delivery, so that the notice of the loan's end waits behind it when the release comes.
    control->insideNextDelivery = [&] {
        // Returning the loan queues the notice that the lock is gone, and Shutdown then closes the
        // notifications before the queue can move on. That notice has to arrive nevertheless.
        persistence.EndLoan(L"ui-2");
        services->GetUIManager().Shutdown();
    };
    services->GetUIManager().NotifyAllControls(NotificationKind::DtmInfo, L"<DTMInfo state='Configured' />");
    control->Notifications().Await("1 <DTMInfo state='Configured'");
    std::vector<std::string> told = control->Notifications().Texts();
    // Leaves out the state notice that only set the scene. Exactly one notice about the lock may
    // remain: none would leave the control with a lock it no longer has.
    std::erase_if(told, [](const std::string& text) { return text.find("isDataSetLocked") == std::string::npos; });
    EXPECT_THAT(told, ElementsAre("1 <DTMInfo isDataSetLocked='0' />"));
}

TEST_F(DTMBaseImplTest, OnlyAChangedStatusModifiesTheDataSet)
{
    CPersistenceManager& persistence = services->GetPersistenceManager();
    // The DTM publishes, and the frame stores what was published.
    const auto stores = [&] { persistence.Save(CStreamWrapper::CreateMemoryStream().Get(), /*clearDirty*/ true); };
    // Tells whether publishing made the set dirty. The flag is read before storing, because
    // storing clears it and gives the next round a clean start.
    const auto publishes = [&] {
        persistence.Publish(false, false);
        const bool dirty = persistence.IsDirty();
        stores();
        return dirty;
    };
    // The DTM may start out dirty, so one store comes first. Publishing an unchanged status then
    // leaves it clean.
    stores();
    EXPECT_FALSE(publishes());
    // Whatever the views have heard: the owner of the set knows what it holds and what it stored.
    host.status.dataSetState = DataSetState::ValidModified;
    // The first publish sees a status other than the stored one, the second sees the same one
    // again. The pair below repeats this for the other field.
    EXPECT_TRUE(publishes());
    EXPECT_FALSE(publishes());
    host.status.modifiedInDevice = true;
    EXPECT_TRUE(publishes());
    EXPECT_FALSE(publishes());
}

TEST(CommunicationIndicatorTest, RepeatsOngoingActivityEveryTenthOfASecond)
{
    using enum CommunicationActivity;
    // Activity, time in milliseconds, and whether it is announced. After the announcement at 1001,
    // 1100 is 99 ms later and stays silent, while 1101 is 100 ms later and is told. From
    // 0xFFFFFFF0 to 5 the clock wraps round: the unsigned difference is 21 ms, so nothing is told.
    const std::tuple<CommunicationActivity, std::uint32_t, bool> steps[] = {
        {ActivityEnded, 1000, false},   {ActivityStarted, 1000, true}, {ActivityOngoing, 1001, true},
        {ActivityOngoing, 1100, false}, {ActivityOngoing, 1101, true}, {ActivityOngoing, 0xFFFFFFF0, true},
        {ActivityOngoing, 5, false},    {ActivityStarted, 6, false},   {CommunicationActivity{0}, 7, false},
        {ActivityEnded, 8, false},
    };
    // One indicator takes all the steps, so each result depends on those before it and the rows
    // cannot be reordered.
    CCommunicationIndicator indicator;
    for (const auto& [activity, now, announced] : steps) {
        EXPECT_EQ(indicator.Set(activity, now), announced) << now;
    }
}

TEST_F(DTMBaseImplTest, RefusalsNameTheCallAndTheState)
{
    // The code tells the kind of refusal, the details name interface, method and current state,
    // which is what a reader of the log needs.
    const CBaseException incoming = FailureOf([&] { services->VerifyCondition(DTMCondition::Config); });
    EXPECT_EQ(incoming.GetErrorCode(), ErrorCode{525});
    EXPECT_EQ(incoming.GetDetails(), L"IDtm::Config [State:Configured]");

    const auto lock = [&] { services->VerifyCondition(DTMOutgoingCondition::LockDataSet); };
    services->SetState(NewEnabled, true);
    // CodeOf gives 0 when nothing is thrown. The same state allows the lock for one version of FDT
    // and forbids it for the next, so the version has to be part of the check.
    EXPECT_EQ(CodeOf(lock), 0);
    services->SetFdtVersion(FdtVersion::Fdt121);
    EXPECT_EQ(FailureOf(lock).GetDetails(), L"IFdtContainer::LockDataSet [State:NewEnabled]");
    // The request itself turns the refusal into false rather than throwing, and the frame is not
    // called.
    EXPECT_FALSE(services->LockDataSet());
    EXPECT_THAT(FrameCalls(), ElementsAre());

    // An unknown version falls back to FDT 1.2; it neither throws nor keeps the 1.2.1 set before.
    services->SetFdtVersion(FdtVersion{5});
    EXPECT_EQ(services->GetFdtVersion(), FdtVersion::Fdt12);
}

TEST_F(DTMBaseImplTest, TheProductHearsOfTheChangesThatItRegisteredFor)
{
    // Both changes are made before anything is registered and so must not show up in the calls at
    // the end.
    services->SetState(CommunicationSet);
    services->SetAuxiliaryText(L"unheard");
    services->RegisterLibraryNotification(LibraryNotification::StateChanged, true);
    services->RegisterLibraryNotification(LibraryNotification::AuxiliaryTextChanged, true);

    // Neither of these two is heard: the first sets the state that already holds, the second is
    // refused with 518, as Online cannot follow CommunicationSet directly.
    services->SetState(CommunicationSet);
    EXPECT_EQ(CodeOf([&] { services->SetState(Online); }), 518);
    services->SetState(Configured);
    services->SetAuxiliaryText(L"heard");

    EXPECT_THAT(host.calls.Get(), ElementsAre(L"Library(1)", L"Library(6)"));
}

TEST_F(DTMBaseImplTest, AnFdt12FrameHearsOnlyOfConnectionsThatExisted)
{
    const auto control = Open();
    // The first attempt goes from GoingOnline straight back and never reaches Online, so the frame
    // hears nothing of it. The second gets there, and its start and end make the two events.
    for (const DTMState state : {CommunicationSet, GoingOnline, CommunicationSet, GoingOnline, Online, GoingOffline,
                                 CommunicationSet, Configured}) {
        services->SetState(state);
    }

    EXPECT_THAT(FrameCalls(), ElementsAre("OnOnlineStateChanged ST1 true", "OnOnlineStateChanged ST1 false"));
    const std::vector<std::string> received = Received(*control);
    // The control, unlike the frame, gets a notice for each of the eight states, the failed
    // attempt included.
    ASSERT_EQ(received.size(), 8u);
    EXPECT_EQ(received[5], "1 <DTMInfo state='GoingOffline' />");
}

TEST_F(DTMBaseImplTest, AnAbortInsideTheOnlineEventIsTheLastWord)
{
    services->SetState(GoingOnline, true);
    const auto control = Open();
    // Changes the state from within the frame's event, while the outer SetState is still running.
    // The error passed along makes the control see Aborted instead of CommunicationSet.
    frame->During("OnOnlineStateChanged ST1 true", [&] { services->SetState(CommunicationSet, false, L"<Error/>"); });

    services->SetState(Online);

    // Online is told before the abort on both sides. If the outer change sent its news after the
    // event, the control would end up believing the DTM is online.
    EXPECT_THAT(FrameCalls(), ElementsAre("OnOnlineStateChanged ST1 true", "OnOnlineStateChanged ST1 false"));
    EXPECT_THAT(Received(*control), ElementsAre("1 <DTMInfo state='Online' />", "1 <DTMInfo state='Aborted' />"));
}

TEST_F(DTMBaseImplTest, AnFdt121FrameGetsEachTransitionWithItsError)
{
    services->SetFdtVersion(FdtVersion::Fdt121);
    services->SetState(CommunicationSet);
    // An error text that cannot be parsed must not stop the change: the last transition below does
    // start from goingOnline.
    services->SetState(GoingOnline, false, L"not XML");
    services->SetState(
        CommunicationSet, false,
        L"<FDT xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:CommunicationError communicationError='abort'/></FDT>");

    const std::vector<rig::Call> calls = frame->Calls().Entries("OnStateChanged ST1");
    // Three changes make two calls, and the second call is the one that carries the communication
    // error.
    ASSERT_EQ(calls.size(), 2u);
    const auto document = xml::Document::Parse(calls[1].arguments.at(1));
    const std::vector<xml::Node> content = document.Select(L"//DtmStateTransition").Elements();
    // The transition holds the state left, the state entered and the error, in this order.
    ASSERT_EQ(content.size(), 3u);
    EXPECT_EQ(content[0].Attribute(L"fdt:dtmStateMachine"), L"goingOnline");
    EXPECT_EQ(content[1].Attribute(L"fdt:dtmStateMachine"), L"communicationSet");
    EXPECT_EQ(content[2].Attribute(L"communicationError"), L"abort");
}

TEST_F(DTMBaseImplTest, ReadsTheUsersRights)
{
    const CUserInfo& user = services->GetUserInfo();
    // A document that cannot be read leaves the lowest assumption in place, Observer. Asking for
    // the administrator flag before any document was read throws instead of answering no.
    EXPECT_EQ(CodeOf([&] { services->SetUserInfo(L"<broken"); }), 526);
    EXPECT_EQ(user.GetUserLevel(), UserLevel::Observer);
    EXPECT_EQ(CodeOf([&] { user.IsAdministrator(); }), 528);

    services->SetUserInfo(L"<FDT xmlns='x-schema:FDTUserInformationSchema.xml'>"
                          L"<FDTUserInformation userLevel='maintenance' administrator='true' oemService='1'/></FDT>");
    EXPECT_EQ(user.GetUserLevel(), UserLevel::Maintenance);
    // The flag given as '1' counts as set, the one given as the word 'true' does not.
    EXPECT_FALSE(user.IsAdministrator());
    EXPECT_TRUE(user.IsOEMService());

    // Well-formed, but of another schema, so it must be refused too.
    EXPECT_NE(CodeOf([&] { services->SetUserInfo(L"<FDT xmlns='x-schema:Other.xml'/>"); }), 0);
}

TEST_F(DTMBaseImplTest, ShowsUserMessagesThroughTheFrame)
{
    const CUserDialog dialog(*services);
    const auto ask = [&] {
        return dialog.ShowDialog(MessageType::Question, L"Valve", L"Move?", MessageButtons::YesNo, MessageButton::No);
    };
    // The angle brackets, quotes, ampersand and line break would spoil an XML document if they
    // were not escaped; below they come back unchanged. With no buttons named, OK is both the
    // choice and the default.
    dialog.ShowDialog(MessageType::Stop, L"<Title>", L"It's \"A\" & B\nSecond line");
    frame->PressInNextDialog(L"buttonYes");
    EXPECT_EQ(ask(), MessageResult::Yes);

    EXPECT_THAT(frame->Dialogs(),
                ElementsAre(testing::FieldsAre(L"messageStop", L"<Title>", L"It's \"A\" & B\nSecond line", L"buttonsOk",
                                               L"buttonOk"),
                            testing::FieldsAre(L"messageQuestion", L"Valve", L"Move?", L"buttonsYesNo", L"buttonNo")));

    frame->Hide(__uuidof(IFdtDialog));
    // NoButton, not the default button No, so a caller can tell that nobody was asked.
    EXPECT_EQ(ask(), MessageResult::NoButton);
}

TEST_F(DTMBaseImplTest, TheLastInstanceTakesTheSharedTextsWithIt)
{
    const auto other = MakeServices();
    GetLanguageSupport().SetText(L"key", L"text");

    // Ending the same instance twice must count once. Otherwise the second call would take away
    // the texts while the first DTM still uses them.
    other->Terminate();
    other->Terminate();
    EXPECT_TRUE(GetLanguageSupport().HasText(L"key"));
    Release();
    EXPECT_FALSE(GetLanguageSupport().HasText(L"key"));
}

std::filesystem::path DTMBaseImplTest::InstalledSatelliteServer()
{
    wchar_t system[MAX_PATH];
    EXPECT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    return std::filesystem::path(system) / rig::kStandInServer;
}

void DTMBaseImplTest::RegisterTheSatelliteServerFromEachFolder()
{
    const std::wstring server = L"CLSID\\{1F876E6A-6836-4A46-A725-71C7CC9E8772}\\InprocServer32";
    const std::filesystem::path own = com::Module::Folder() / rig::kStandInServer;
    const std::filesystem::path installed = InstalledSatelliteServer();
    // Where the framework is installed, the file is its own.
    const KeptFile kept(installed);
    // The overload with an error code does not throw, and a missing file is the usual case here.
    std::error_code absent;
    std::filesystem::remove(installed, absent);

    // The framework installed in the system folder is the one to use; the copy beside the DTM only stands in for it.
    for (const bool inSystem : {false, true}) {
        SCOPED_TRACE(inSystem ? "installed in the system folder" : "beside the DTM only");
        // Removes the entry that the test run set up, so a path found afterwards was written by
        // the new DTM.
        rig::UnregisterServer(rig::kStandInServer);
        ASSERT_FALSE(win::RegistryKeyExists(HKEY_CLASSES_ROOT, server));
        if (inSystem) {
            ASSERT_TRUE(CopyFileW(own.c_str(), installed.c_str(), FALSE));
        }
        // Made anew in each round and gone at its end, so the server can be unloaded before the
        // file is put back.
        const auto other = MakeServices();

        EXPECT_TRUE(other->GetChannelCollection());
        // In the second round both files exist and the one in the system folder has to win.
        EXPECT_EQ(win::ReadRegistryText(HKEY_CLASSES_ROOT, server), (inSystem ? installed : own).wstring());
        other->Terminate();
    }
    // The other tests rely on the entry. It is restored before kept puts the file back at the end
    // of the function.
    rig::RegisterServer(rig::kStandInServer);
}

TEST_F(DTMBaseImplTest, RegistersTheSatelliteServerFromTheSystemFolderElseFromItsOwnWhenItIsMissing)
{
    RegisterTheSatelliteServerFromEachFolder();
}

TEST_F(DTMBaseImplTest, TheSatelliteServerInTheSystemFolderIsLeftAsItWasFound)
{
    const std::filesystem::path installed = InstalledSatelliteServer();
    // The outermost guard: this test overwrites the file itself, so what was there before has to
    // come back last.
    const KeptFile beforeThisTest(installed);
    const std::string framework = "the framework's own server";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the helper looks at the file.
    std::ofstream(installed, std::ios::binary) << framework;

    RegisterTheSatelliteServerFromEachFolder();
    EXPECT_TRUE(ReadBytes(installed) == framework);

    try {
        // Destroyed by the unwinding, before the handler is entered, so the removed file is back
        // when it is read below.
        const KeptFile kept(installed);
        std::filesystem::remove(installed);
        throw std::runtime_error("a test that ends early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(ReadBytes(installed) == framework);
}
