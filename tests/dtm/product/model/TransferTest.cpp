/*
 * Runs uploads, downloads, online snapshots and XML storage of a device model against a simulated
 * device, and checks the results, the values held and the recorded calls. The fixture turns a
 * transfer's result and progress into short strings, so that a test can compare a whole course of
 * events at once. Faults come from the access and actuator objects, which fail a record, deliver
 * nothing or hold other bytes. A callback on the call log acts in the middle of a transfer, which
 * is how edits, applies, cancels and new connections land at a chosen record. Much of the checking
 * rests on the difference between an edit, which only the working values show, and an applied
 * value, which is stored and downloaded. The log is shared and grows until it is taken, so several
 * checks depend on when it was last emptied.
 */
#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/storage/PersistenceService.h"
#include "dtm/DeviceModel/transfer/DownloadService.h"
#include "dtm/DeviceModel/transfer/IIdentificationService.h"
#include "dtm/DeviceModel/transfer/OnlineConsistencyService.h"
#include "dtm/DeviceModel/transfer/UploadService.h"
#include "platform/text/Strings.h"
#include "tests/dtm/product/WholeModelTest.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

namespace {

class TransferTest : public WholeModelTest {
protected:
    // Gives "done" or "failed", with ", cancelled" added when the service reports a cancel, so
    // that one comparison covers both the return value and the flag.
    std::string Upload() { return Outcome(upload.PerformUploadFromDevice(m_cancelled)); }
    std::string Download() { return Outcome(download.PerformDownloadToDevice(m_cancelled)); }

    /// The percentages that the frame was told; one that closes its display is marked "!".
    std::wstring Progress() const
    {
        // A call is split at its commas and the blank before the second argument is kept, which
        // separates the numbers: arguments " 100" and " 0)" add " 100!" to the line. Any third
        // argument other than " 0)" leaves the display open and adds no mark.
        std::wstring line;
        for (const std::wstring& call : calls.Get(L"SignalProgress")) {
            const auto arguments = text::Split(call, L",");
            line += arguments[1] + (arguments[2] == L" 0)" ? L"!" : L"");
        }
        return line;
    }

    void Callback_OnTransferBegun() override { calls.Record(L"OnTransferBegun"); }

    // Runs the action inside every recorded call whose text starts with the prefix, so on the
    // thread and at the moment of that call. There is one callback slot: a second When replaces
    // the first, and setting calls.onCall to nullptr ends it. A prefix without its closing bracket
    // also matches longer numbers.
    void When(const std::wstring& prefix, std::function<void()> action)
    {
        calls.onCall = [=](const std::wstring& call) {
            if (call.starts_with(prefix)) {
                action();
            }
        };
    }

    // The references are bound in the order of their declaration. This one must stay ahead of
    // offline and download's neighbours that are taken from it, since offline is initialised
    // through it.
    CParameters& sets = model.GetParameters();
    IVirtualMemory& offline = sets.GetMemory(kOfflineMemory);
    CUploadService& upload = *model.GetUploadService();
    CDownloadService& download = *model.GetDownloadService();
    CCommunicationService& communication = *model.GetCommunicationService();

private:
    std::string Outcome(bool success)
    {
        // However a transfer ends, the online set has to be the selected one afterwards. The check
        // sits here so that each Upload() and Download() makes it.
        EXPECT_EQ(sets.GetSelectedKey(), kOnlineMemory);
        return std::string(success ? "done" : "failed") + (m_cancelled ? ", cancelled" : "");
    }

    // Handed to the services by reference and not reset here between transfers. A plain "done"
    // after a "failed, cancelled" therefore also shows that the service cleared the flag itself.
    bool m_cancelled = false;
};

TEST_F(TransferTest, AConfigurationIsUploadedEditedStoredRestoredAndDownloaded)
{
    EXPECT_EQ(Upload(), "done");
    // The identity, record 33, comes before the five records of the configuration. The order is
    // part of what is checked.
    EXPECT_EQ(calls.Get(L"Read"),
              (Calls{L"Read(33)", L"Read(52)", L"Read(53)", L"Read(48)", L"Read(46)", L"Read(35)"}));
    // One 0 opens the display, then each of the five records reports its start in steps of 100 /
    // 5: 0, 20, 40, 60, 80. The closing 100 comes last.
    EXPECT_EQ(Progress(), L" 0 0 20 40 60 80 100!");
    EXPECT_EQ(model.GetOfflineSetOwner()->GetDataSetStatus().state, DataSetState::AllDataLoaded);
    EXPECT_EQ(calls.Get(L"Publish"), Calls{L"Publish(1, 0)"});
    EXPECT_EQ(Describe(kOfflineMemory, 77), L"80");
    // The upload puts what it read into the offline set; the online set does not take the value
    // along.
    EXPECT_NE(Describe(kOnlineMemory, 77), L"80");

    // Clears the mark that the upload left, so that the next two checks show which step sets it:
    // the edit does not, the Apply does.
    model.GetPersistenceService()->ResetModified();
    Edit(77, L"45");
    EXPECT_EQ(Describe(kOfflineMemory, 77, L"modified"), L"1");
    EXPECT_FALSE(model.GetPersistenceService()->IsModified());
    Apply();
    EXPECT_TRUE(model.GetPersistenceService()->IsModified());
    Edit(78, L"99");

    // A second model with a device of its own, filled only from the stored text. What it downloads
    // later can therefore come only from the document.
    StartedModel restored;
    restored.model.GetPersistenceService()->ReadFromXML(model.GetPersistenceService()->WriteToXML());
    EXPECT_FALSE(restored.model.GetPersistenceService()->IsModified());
    EXPECT_EQ(restored.Describe(kOfflineMemory, 78), L"70") << "an edit that was not applied is not stored";

    // Starts as true on purpose: a value left over in the caller's variable must not be taken for
    // a cancel.
    bool cancelled = true;
    EXPECT_TRUE(restored.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
    const Calls writes = restored.calls.Get(L"Write");
    ASSERT_EQ(writes.size(), 5u);
    // Parameter 77 is the first byte and 78 the second: 2D is 45, the applied edit, and 46 is 70,
    // the uploaded value. The unapplied 99 would have shown as 63.
    EXPECT_EQ(writes[0], L"Write(52, 2D4604)");
    EXPECT_EQ(writes[1], L"Write(53, 00000009)");
    EXPECT_FALSE(restored.model.GetOfflineSetOwner()->GetDataSetStatus().modifiedInDevice)
        << "the device holds the set";
    EXPECT_EQ(restored.calls.Get(L"SignalError"), Calls{});
}

TEST_F(TransferTest, WhatIsToBeStoredFollowsFromWhatTheSetHoldsAndWhatWasStored)
{
    CPersistenceService& item = *model.GetPersistenceService();
    // As a publish of the project takes the item.
    const auto storeIfModified = [&] {
        const bool modified = item.IsModified();
        item.ResetModified();
        return modified;
    };
    storeIfModified();
    EXPECT_EQ(Upload(), "done");
    EXPECT_TRUE(storeIfModified()) << "what the upload read passes for stored";
    EXPECT_EQ(Upload(), "done");
    EXPECT_FALSE(storeIfModified()) << "the device held what was stored";

    // Record 52 now differs from what is stored, and the failure comes at 46, after 52 has been
    // read. A set that took records one by one would count as modified here.
    actuator.Set(52, rig::Hex("2D3C04"));
    access.failingIndex = 46;
    EXPECT_EQ(Upload(), "failed");
    access.failingIndex = -1;
    EXPECT_FALSE(storeIfModified()) << "nothing of a failed upload went in";

    const std::wstring stored = Describe(kOfflineMemory, 77);
    // Two applied changes that cancel each other out leave nothing to store: the mark compares
    // values and does not count applies. Applying 45 once more makes a real difference again.
    Edit(77, L"45");
    Apply();
    Edit(77, stored);
    Apply();
    EXPECT_FALSE(storeIfModified()) << "the set holds what was stored";
    Edit(77, L"45");
    Apply();
    EXPECT_TRUE(storeIfModified());
    EXPECT_THAT(calls.Get(L"Publish"), testing::Contains(L"Publish(1, 0)").Times(3));
}

TEST_F(TransferTest, AnEditMadeDuringAnUploadStaysAnEditThatOnlyAnApplyCommits)
{
    // Record 52, which holds parameter 77, has already been read when the edit comes at record 48.
    // Afterwards the applied value is the device's 80 and the edit 45 lies over it, still marked
    // as modified.
    When(L"Read(48", [&] { Edit(77, L"45"); });
    EXPECT_EQ(Upload(), "done");
    calls.onCall = nullptr;
    EXPECT_EQ(Describe(kOfflineMemory, 77, L"modified"), L"1");

    EXPECT_EQ(Stored(*this, 77), L"80") << "an edit that was not applied is stored as the device's value";
    Apply();
    EXPECT_EQ(Stored(*this, 77), L"45");
}

TEST_F(TransferTest, AnUploadThatComesWhileAnApplyPublishesLeavesWhatTheApplyPublishesWhole)
{
    // Gives parameter 77 the value 45 (2D) in the device only. If 45 turned up in the stored text,
    // it could have come from nowhere but the upload; the assertion below makes sure that the set
    // did not hold it already.
    actuator.Set(52, rig::Hex("2D4604"));
    const std::wstring before = Describe(kOfflineMemory, 77);
    ASSERT_NE(before, L"45");
    Edit(11, L"20");

    // The upload publishes too when it ends. This flag lets only the first publish, that of the
    // Apply, start a thread.
    std::atomic<bool> started = false;
    // Together the two promises fix the order: the upload reads record 52, the frame stores, the
    // upload goes on to record 53. Each can be set only once, so the callback allows for a single
    // upload that reads record 52 once.
    std::promise<void> readTheRecord;
    std::promise<void> stored;
    std::thread uploading;
    bool uploaded = false;
    std::wstring published;
    calls.onCall = [&](const std::wstring& call) {
        if (call.starts_with(L"Read(52")) {
            readTheRecord.set_value();
        } else if (call.starts_with(L"Read(53")) {
            // The upload is half way through while the frame stores.
            stored.get_future().wait();
        } else if (call.starts_with(L"Publish") && !started.exchange(true)) {
            // The Apply has committed and publishes; the frame asks for an upload meanwhile, which starts at once.
            uploading = std::thread([&] {
                bool cancelled = false;
                uploaded = upload.PerformUploadFromDevice(cancelled);
            });
            // Waits inside the publish of the Apply until the upload has read record 52. If an
            // Apply kept uploads out until its publish returned, this wait would never end.
            readTheRecord.get_future().wait();
            published = model.GetPersistenceService()->WriteToXML();
            stored.set_value();
        }
    };
    Apply();
    // Joining comes before the callback is removed and before uploaded is read, since the other
    // thread uses both.
    uploading.join();
    calls.onCall = nullptr;

    EXPECT_TRUE(uploaded);
    // What is stored is the set as the Apply committed it, with nothing of what the upload read.
    EXPECT_EQ(Stored(published, 11), L"20.00");
    EXPECT_EQ(Stored(published, 77), before);
    // The upload does take effect in the end: the set shows the device's 45, although the stored
    // text still has the earlier value.
    EXPECT_EQ(Describe(kOfflineMemory, 77), L"45");
}

TEST_F(TransferTest, AnApplyThatWaitsForATransferCommitsWhatItAppliedAndNothingElse)
{
    // -1 stands for no fault; 46 makes the transfer fail after the Apply was asked for at record
    // 52. With both directions this gives four runs, each on a fresh model.
    for (const int failing : {-1, 46}) {
        for (const bool uploading : {true, false}) {
            SCOPED_TRACE(testing::Message() << (uploading ? "upload" : "download") << " failing at " << failing);
            StartedModel run;
            // An edit left unapplied before the transfer, one made after the Apply during it.
            run.Edit(78, L"99");
            run.calls.onCall = [&](const std::wstring& call) {
                // Record 52 comes before record 46, so parameter 11 is edited and applied first
                // and parameter 80 is edited while that Apply still waits. The Apply must commit
                // the edits as they stood when it was asked for, not as they stand when it is
                // carried out.
                if (call.starts_with(uploading ? L"Read(52" : L"Write(52")) {
                    run.Edit(11, L"20");
                    run.Apply();
                } else if (call.starts_with(uploading ? L"Read(46" : L"Write(46")) {
                    run.Edit(80, L"7");
                }
            };
            run.access.failingIndex = failing;
            bool cancelled = false;
            // The transfer itself must succeed exactly when no fault was set. The waiting Apply
            // neither rescues nor spoils it.
            EXPECT_EQ(uploading ? run.model.GetUploadService()->PerformUploadFromDevice(cancelled)
                                : run.model.GetDownloadService()->PerformDownloadToDevice(cancelled),
                      failing < 0);
            run.calls.onCall = nullptr;
            EXPECT_EQ(Stored(run, 11), L"20.00");
            // The edits made before the transfer are still edits when the Apply comes, those that the user gave up for
            // an upload too, for they go only once it puts in what it read: the Apply commits them.
            EXPECT_EQ(Stored(run, 78), L"99");
            EXPECT_NE(Stored(run, 80), L"7") << "an edit made after the Apply is stored";
            EXPECT_EQ(run.Describe(kOfflineMemory, 80, L"modified"), L"1") << "an edit made after the Apply is lost";
        }
    }
}

TEST_F(TransferTest, AnUploadThatFailsAtAnyRecordLeavesTheOfflineSetAsItWas)
{
    Edit(77, L"45");
    Apply();
    // Both are taken after the Apply, so the comparisons in the loop show that 45 stays applied
    // through every failed upload, and that the state does not move either.
    const CBinaryBuffer applied = offline.GetBuffer(ValueImage::Main);
    const DataSetState state = model.GetOfflineSetOwner()->GetDataSetStatus().state;

    for (const int index : {33, 52, 53, 48, 46, 35}) {
        SCOPED_TRACE(index);
        // The pointers let one body run with both kinds of fault: a read that fails, and one that
        // succeeds but delivers nothing. Each is put back to -1 before the next round.
        for (int* fault : {&access.failingIndex, &access.emptyIndex}) {
            // An edit made while it reads the configuration stays an edit, however it ends.
            When(L"Read(52", [&] { Edit(78, L"99"); });
            *fault = index;
            EXPECT_EQ(Upload(), "failed");
            calls.onCall = nullptr;
            EXPECT_EQ(offline.GetBuffer(ValueImage::Main), applied);
            // With a fault at 33 the upload ends before it reaches record 52, so the edit is never
            // made and the 60 from the start remains. With a fault at any later record, or at 52
            // itself, the edit has been made and must show.
            EXPECT_EQ(Describe(kOfflineMemory, 78), index == 33 ? L"60" : L"99");
            EXPECT_EQ(model.GetOfflineSetOwner()->GetDataSetStatus().state, state);
            *fault = -1;
            // Drops the edit of parameter 78, so that the next round starts from 60 again.
            model.GetOfflineSetOwner()->Discard();
        }
    }

    // With no fault left the same upload works: 78 becomes the device's 70, and equal working and
    // main images show that no edit lies over it.
    EXPECT_EQ(Upload(), "done");
    EXPECT_EQ(Describe(kOfflineMemory, 78), L"70");
    EXPECT_EQ(offline.GetBuffer(ValueImage::Working), offline.GetBuffer(ValueImage::Main)) << "an edit is left";
}

TEST_F(TransferTest, ACancelStopsOnlyTheRequestThatItNames)
{
    const CBinaryBuffer before = offline.GetBuffer(ValueImage::Main);
    upload.SetInvokeId(L"first");
    // A name that does not match the current request is turned down, and the upload below still
    // runs until the right name is given.
    EXPECT_FALSE(upload.Cancel(L"another"));
    When(L"Read(53)", [&] { upload.Cancel(L"first"); });
    EXPECT_EQ(Upload(), "failed, cancelled");
    // The cancel comes while record 53 is being read. That record had reported 20, so no 40
    // follows, only the closing 100.
    EXPECT_EQ(Progress(), L" 0 0 20 100!");
    EXPECT_EQ(offline.GetBuffer(ValueImage::Main), before);
    EXPECT_EQ(calls.Get(L"Publish"), Calls{});
    calls.onCall = nullptr;

    for (const wchar_t* next : {L"first", L"second"}) {
        // This cancel comes before the request is named, so it must be forgotten by the time the
        // upload starts, even when the next request bears the same name. A cancel given after
        // SetInvokeId does count, as the download that is cancelled before it starts shows.
        upload.Cancel(L"first");
        upload.SetInvokeId(next);
        EXPECT_EQ(Upload(), "done") << "after a cancel that came too late";
    }
}

TEST_F(TransferTest, NothingIsTransferredUnlessThisVeryReadShowsTheRightDevice)
{
    IIdentificationService& identification = *model.GetIdentificationService();
    EXPECT_TRUE(identification.Identify());
    // The first Identify has just succeeded. A read that delivers nothing must not pass on the
    // strength of the values that are still there from it.
    access.emptyIndex = 33;
    EXPECT_FALSE(identification.Identify()) << "the values of the first read prove nothing";
    access.emptyIndex = -1;
    access.isFree = false;
    EXPECT_FALSE(identification.Identify());
    access.isFree = true;

    const rig::Bytes identity = *actuator.ReadFromBus(33);
    // Each round changes one byte of a fresh copy of the identity, so either difference alone must
    // stop the download. The first element has to stay a std::pair: the type of the whole list is
    // deduced from it, and the braced entries take that type.
    for (const auto& [offset, byte] : {std::pair(0, 'd'), {16, 2}}) {
        rig::Bytes other = identity;
        other[offset] = byte;
        actuator.Set(33, other);
        // Empties the log, so that the progress, the single error and the lack of writes belong to
        // this round.
        calls.Take();
        EXPECT_EQ(Download(), "failed");
        // No record reports a percentage, since the download ends at the identity: the display
        // opens at 0 and closes.
        EXPECT_EQ(Progress(), L" 0 100!");
        EXPECT_EQ(calls.Get(L"SignalError").size(), 1u);
        EXPECT_EQ(calls.Get(L"Write"), Calls{});
    }
}

TEST_F(TransferTest, TheDTMHearsThatATransferHasBegunOnceTheBusAddressStaysAndBeforeItsFirstExchange)
{
    // There the DTM ends a connection that still reaches a station that the frame has moved it from. A new address
    // accepted later would leave the transfer on the old station; one accepted earlier would not be seen.
    COfflineSetOwner& owner = *model.GetOfflineSetOwner();
    const std::pair<const char*, std::function<std::string()>> transfers[] = {
        {"upload", [&] { return Upload(); }},
        {"download", [&] { return Download(); }},
    };
    for (const auto& [name, transfer] : transfers) {
        SCOPED_TRACE(name);
        calls.Take();
        // Empty until the callback runs. Comparing it with false below thus checks two things:
        // that the callback came, and that UnlessTransferring turned the change down at that
        // moment.
        std::optional<bool> changed;
        Calls exchanges;
        When(L"OnTransferBegun", [&] {
            changed = owner.UnlessTransferring([] {});
            // Takes a copy of the reads and writes made so far. It must be empty, for even the
            // read of the identity may come only after this call.
            exchanges = calls.Get(L"Read");
            std::ranges::copy(calls.Get(L"Write"), std::back_inserter(exchanges));
        });
        EXPECT_EQ(transfer(), "done");
        EXPECT_EQ(calls.Get(L"OnTransferBegun").size(), 1u);
        EXPECT_EQ(changed, false);
        EXPECT_EQ(exchanges, Calls{});
    }
}

TEST_F(TransferTest, ADownloadReadsEachDependentOnceAlsoAfterACancel)
{
    // Parameter 24 depends on both 79 and 80, and 26 is named before it. The expected reads have
    // 24 once and follow the order of the ids, not the order in which the dependents were added.
    for (const auto& [written, dependent] : {std::pair(79, 26), {79, 24}, {80, 24}, {49, 25}}) {
        ParameterToSetUp(offline, written).AddDependentParameter(ParameterToSetUp(offline, dependent));
    }
    EXPECT_EQ(Download(), "done");
    // Five writes and three read-backs make steps of an eighth, cut to whole numbers: 12.5 shows
    // as 12, 37.5 as 37 and 62.5 as 62.
    EXPECT_EQ(Progress(), L" 0 0 12 25 37 50 50 62 75 100!");
    // The options that the limits read come once on a connection, after the identity.
    EXPECT_EQ(calls.Get(L"Read"), (Calls{L"Read(33)", L"Read(38)", L"Read(24)", L"Read(25)", L"Read(26)"}));
    // Lacks record 38, because the second download runs on the same connection, while the identity
    // is read again for each transfer.
    const Calls readBack{L"Read(33)", L"Read(24)", L"Read(25)", L"Read(26)"};

    calls.Take();
    download.SetInvokeId(L"down");
    // The cancel comes after the request was named and before it starts, so nothing is written.
    // The dependents are read back and the set is published all the same.
    download.Cancel(L"down");
    EXPECT_EQ(Download(), "failed, cancelled");
    EXPECT_EQ(calls.Get(L"Write"), Calls{});
    EXPECT_EQ(calls.Get(L"Read"), readBack);
    EXPECT_EQ(calls.Get(L"Publish"), Calls{L"Publish(1, 0)"});
}

TEST_F(TransferTest, ADownloadReadsBackIntoAnImageOfItsOwnAndPutsInAllOfItOrNone)
{
    // Read back in the order of their ids: the position (24), then the torque (25).
    for (const auto& [written, dependent] : {std::pair(79, 24), {80, 25}}) {
        ParameterToSetUp(offline, written).AddDependentParameter(ParameterToSetUp(offline, dependent));
    }
    const std::wstring before = Describe(kOfflineMemory, 24);
    // 0037 is 55, a value that the offline set does not show yet, so it is plain whether the
    // read-back went in.
    actuator.Set(24, rig::Hex("0037"));
    // The failing round comes first: it must leave parameter 24 as it was, and the second round
    // relies on that when it compares with the same earlier value.
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole" : "failing at the second read-back");
        std::wstring seen;
        std::wstring published;
        // At the read of record 25, record 24 has already been read. This is the moment at which a
        // half-filled set could be seen by a view or stored.
        When(L"Read(25", [&] {
            seen = Describe(kOfflineMemory, 24);
            published = model.GetPersistenceService()->WriteToXML();
        });
        access.failingIndex = whole ? -1 : 25;
        EXPECT_EQ(Download(), whole ? "done" : "failed");
        calls.onCall = nullptr;
        EXPECT_EQ(seen, before) << "a view showed a value that the read-back had not put in";
        EXPECT_EQ(Stored(published, 24), before) << "a half-read set was stored";
        EXPECT_EQ(Describe(kOfflineMemory, 24), whole ? L"55" : before);
    }
}

TEST_F(TransferTest, ADownloadLeavesOutEditsThatWereNotApplied)
{
    EXPECT_EQ(Upload(), "done");
    Edit(77, L"45");
    EXPECT_EQ(Download(), "done");
    // The first byte is 50, the uploaded 80. The unapplied 45 would have been sent as 2D.
    EXPECT_EQ(calls.Get(L"Write(52"), Calls{L"Write(52, 504604)"});
}

TEST_F(TransferTest, ADownloadEndsAtAWriteThatWasNotMade)
{
    access.failingIndex = 53;
    EXPECT_EQ(Download(), "failed");
    // The writes of 52 and 53 were attempted, and none of the later records follows the failed
    // one. A failed download still publishes, as the next check shows.
    EXPECT_EQ(calls.Get(L"Write").size(), 2u);
    EXPECT_EQ(calls.Get(L"Publish"), Calls{L"Publish(1, 0)"});

    access.failingIndex = -1;
    // The bus is lost at the read of the identity, before the first write. The download then fails
    // and the set's state stays Default.
    When(L"Read(33)", [&] { access.isFree = false; });
    EXPECT_EQ(Download(), "failed") << "the bus stayed with someone else";
    EXPECT_EQ(model.GetOfflineSetOwner()->GetDataSetStatus().state, DataSetState::Default);
}

/// A transfer during whose exchange of one record the user edits the offline set and applies the edits.
struct ApplyDuringTransfer : StartedModel {
    // How the transfer goes on after the Apply. ErrorCode and Abort set a fault for the very
    // record under way, through failingIndex and abortIndex; Cancel calls off the request by its
    // name; Whole sets no fault, which is the -1.
    enum class Ending { Whole, ErrorCode, Cancel, Abort };

    ApplyDuringTransfer(bool upload, int record, Ending ending, std::map<ParameterId, std::wstring> edits)
        : upload(upload), record(record), ending(ending), edits(std::move(edits))
    {
    }

    std::string Run()
    {
        // The two services are different classes, so one branch is cast to the common base to give
        // the conditional a single type.
        CTransferService& transfer =
            upload ? static_cast<CTransferService&>(*model.GetUploadService()) : *model.GetDownloadService();
        transfer.SetInvokeId(L"t");
        const std::wstring exchange = (upload ? L"Read(" : L"Write(") + std::to_wstring(record);
        calls.onCall = [&](const std::wstring& call) {
            if (call.starts_with(L"Publish")) {
                // Overwritten at every publish, so that in the end it holds the set as it was last
                // published.
                stored = model.GetPersistenceService()->WriteToXML();
            }
            // A read ends its number with a bracket and a write with a comma, so checking for
            // either keeps record 52 from matching a longer number. The flag limits the edits and
            // the Apply to the first such exchange.
            if (applied || !(call == exchange + L")" || call.starts_with(exchange + L","))) {
                return;
            }
            applied = true;
            for (const auto& [id, value] : edits) {
                Edit(id, value);
            }
            // Counted before and after the Apply, because an Apply that waits for the transfer
            // must not publish from within this call.
            const std::size_t published = calls.Get(L"Publish").size();
            Apply();
            publishedDuringTransfer = calls.Get(L"Publish").size() != published;
            (ending == Ending::ErrorCode ? access.failingIndex : access.abortIndex) =
                ending == Ending::Whole || ending == Ending::Cancel ? -1 : record;
            if (ending == Ending::Cancel) {
                transfer.Cancel(L"t");
            }
        };
        bool cancelled = false;
        const bool done = upload ? model.GetUploadService()->PerformUploadFromDevice(cancelled)
                                 : model.GetDownloadService()->PerformDownloadToDevice(cancelled);
        calls.onCall = nullptr;
        // Fails a run in which the chosen record was never exchanged; without it, such a run could
        // pass without testing anything.
        EXPECT_TRUE(applied);
        return std::string(done ? "done" : "failed") + (cancelled ? ", cancelled" : "");
    }

    /// The values that the DTM holds, in the order of the edits.
    std::wstring Held() const
    {
        // The map goes through its ids in ascending order, and each value is followed by a blank:
        // edits of 11, 64 and 77 give "20.00 1 50 ".
        std::wstring values;
        for (const auto& [id, value] : edits) {
            values += Describe(kOfflineMemory, id) + L" ";
        }
        return values;
    }

    const bool upload;
    const int record;
    const Ending ending;
    const std::map<ParameterId, std::wstring> edits;
    bool applied = false;
    bool publishedDuringTransfer = false;
    std::wstring stored;
};

TEST(ApplyDuringTransferTest, WaitsForTheTransferWhereverAndHoweverItEnds)
{
    using Ending = ApplyDuringTransfer::Ending;
    // Each way of ending with the result that Run() must report. An error code and an abort look
    // the same to the caller.
    const std::pair<Ending, std::string> endings[] = {
        {Ending::Whole, "done"},
        {Ending::ErrorCode, "failed"},
        {Ending::Cancel, "failed, cancelled"},
        {Ending::Abort, "failed"},
    };
    // 77 is 80 (50) and 78 is 70 (46) in the device. No edit touches 78, so it shows whether the
    // upload went in.
    const rig::Bytes device = rig::Hex("504604");

    // What a download sends of the set that was applied before it, record by record.
    Calls sent;
    {
        StartedModel reference;
        reference.Edit(77, L"45");
        reference.Apply();
        // Drops what the Apply recorded, so that only the writes of the download are kept for
        // comparison.
        reference.calls.Take();
        bool cancelled = false;
        ASSERT_TRUE(reference.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
        sent = reference.calls.Get(L"Write");
    }

    for (const bool upload : {true, false}) {
        for (const int record : {52, 53, 48, 46, 35}) {
            for (const auto& [ending, outcome] : endings) {
                SCOPED_TRACE(testing::Message() << (upload ? "upload" : "download") << " with an Apply at " << record
                                                << ", ending " << static_cast<int>(ending));
                ApplyDuringTransfer run(upload, record, ending, {{11, L"20"}, {64, L"1"}, {77, L"50"}});
                run.actuator.Set(52, device);
                // For a download, 45 is applied beforehand, and the Apply during the transfer
                // brings 50. The device must get 2D in record 52 and never 32, even when the Apply
                // comes at that very record.
                if (!upload) {
                    run.Edit(77, L"45");
                    run.Apply();
                }
                const std::wstring untouched = run.Describe(kOfflineMemory, 78);
                run.calls.Take();

                EXPECT_EQ(run.Run(), outcome);
                EXPECT_FALSE(run.publishedDuringTransfer);
                // The Apply is carried out once the transfer has ended, over whatever the transfer left.
                EXPECT_EQ(run.Held(), L"20.00 1 50 ");
                // Only a whole upload changes parameter 78. After any other ending, and after
                // every download, it must be what it was before the run.
                EXPECT_EQ(run.Describe(kOfflineMemory, 78), upload && ending == Ending::Whole ? L"70" : untouched);
                EXPECT_TRUE(run.stored == run.model.GetPersistenceService()->WriteToXML())
                    << "a Save stores another set than the DTM holds";
                EXPECT_EQ(run.model.GetOfflineSetOwner()->GetDataSetStatus().state, DataSetState::ValidModified);
                if (!upload) {
                    // The device got the set as it was applied before the download, never a mix.
                    const Calls writes = run.calls.Get(L"Write");
                    // A download that was broken off has sent fewer records, so its writes are
                    // compared with the beginning of the full list. The assertion also keeps the
                    // range taken from that list within its end.
                    ASSERT_LE(writes.size(), sent.size());
                    EXPECT_EQ(writes, Calls(sent.begin(), sent.begin() + writes.size()));
                }
            }
        }
    }
}

TEST_F(TransferTest, UnappliedEditsAreDiscardedOnlyWhenTheUserAgrees)
{
    // The parameter actions bring what depends on the values back in step with the discarded edits.
    struct Refreshes : IParameterHook {
        explicit Refreshes(int& count) : count(count) {}
        void SetMenuBuilder(IMenuBuilder*) override {}
        void OnRefresh() override { ++count; }
        void OnValueReceived() override {}
        int& count;
    };
    int refreshes = 0;
    ParameterToSetUp(offline, 77).AddHook(std::make_unique<Refreshes>(refreshes));

    // With no edit pending there is nothing to ask: the answer is yes and no dialog appears.
    EXPECT_TRUE(download.ConfirmUnappliedData());
    EXPECT_EQ(calls.Get(L"UserDialog"), Calls{});

    const std::wstring applied = Describe(kOfflineMemory, 77);
    Edit(77, L"45");
    // Set to zero after the edit, so that only refreshes caused by the confirmation count.
    // Refusing must cause none, agreeing at least one.
    refreshes = 0;
    container.pressedButton = L"buttonCancel";
    EXPECT_FALSE(download.ConfirmUnappliedData());
    EXPECT_EQ(Describe(kOfflineMemory, 77), L"45");
    EXPECT_EQ(refreshes, 0);
    container.pressedButton = L"buttonOk";
    EXPECT_TRUE(download.ConfirmUnappliedData());
    EXPECT_EQ(Describe(kOfflineMemory, 77), applied);
    EXPECT_GT(refreshes, 0);
}

TEST_F(TransferTest, AReadThatDeliversNothingLeavesNothingPending)
{
    ICommunicationOptimizer& optimizer = *communication.GetOptimizer();
    access.emptyIndex = 24;
    // RegisterRead gives true as long as the parameter has no read pending. Getting true again
    // after the empty read shows that the registration was taken back; that second call in turn
    // leaves one pending for the failing read below.
    ASSERT_TRUE(optimizer.RegisterRead(24));
    communication.ReadParameter(24);
    EXPECT_TRUE(optimizer.RegisterRead(24));

    access.failingIndex = 24;
    calls.Take();
    EXPECT_EQ(FailureOf([&] { communication.ReadParameter(24); }).GetMessageText(),
              L"Error during communication with synchronizer!");
    // The last notice must say that communication is over, although the read ended with an
    // exception. Otherwise the controls would go on showing a transfer.
    EXPECT_EQ(calls.Get(L"NotifyAllControls").back(), L"NotifyAllControls(1, <DTMInfo isCommunicating='0' />)");
    EXPECT_TRUE(optimizer.RegisterRead(24));
    EXPECT_NE(CodeOf([&] { communication.ReadParameter(811); }), 0) << "it has no read command";
}

TEST_F(TransferTest, AFailedCommandIsLoggedUnderTheNameThatTheLookupHasForIt)
{
    // Command 171 writes index 52; parameter 171 is another thing altogether.
    const LogWatch log;
    access.failingIndex = 52;
    EXPECT_EQ(Download(), "failed");
    EXPECT_THAT(log.Text(), testing::HasSubstr("\"Error during execution of write command 171 (ID 171)\r\n\""));

    // Without its entry the read command of parameter 24 is logged under the substitute text, with
    // its number still there.
    model.GetCommonServices().GetLookup().RemoveName(L"139");
    access.failingIndex = 24;
    EXPECT_NE(CodeOf([&] { communication.ReadParameter(24); }), 0);
    EXPECT_THAT(log.Text(), testing::HasSubstr("read command No name for 139 (ID 139); slot 1 index 24"));
}

TEST_F(TransferTest, AFailureNamesTheParameterByItsLabelOrElseByItsRecord)
{
    const LogWatch log;
    // Record index, the parameter that the message names, and the name expected. Only the
    // parameter of record 52 has a label; the other rows fall back to the record number.
    const std::tuple<int, ParameterId, std::wstring> failures[] = {
        {52, 79, L"Torque boost"}, {53, 80, L"Record 53"}, {48, 67, L"Record 48"}, {46, 64, L"Record 46"}};
    for (const auto& [index, id, name] : failures) {
        access.failingIndex = index;
        const std::wstring quoted = L"The parameter \"" + name + L"\"";
        EXPECT_EQ(Download(), "failed");
        EXPECT_THAT(calls.Get(L"SignalError"),
                    testing::Contains(L"SignalError(" + quoted + L" could not be written.)"));
        EXPECT_THAT(log.Text(), testing::HasSubstr(text::ToUtf8(quoted + L" could not be written to the device.")));
        EXPECT_EQ(Upload(), "failed");
        EXPECT_THAT(log.Text(), testing::HasSubstr(text::ToUtf8(quoted + L" (ID " + std::to_wstring(id) +
                                                                L") could not be read from the device.")));
        // The failed download has already reported the same text. Without emptying the log here,
        // the check on the direct write would pass on that older entry.
        calls.Take();
        EXPECT_NE(CodeOf([&] { communication.WriteParameter(id, false); }), 0) << "in the online set";
        EXPECT_THAT(calls.Get(L"SignalError"),
                    testing::Contains(L"SignalError(" + quoted + L" could not be written.)"));
    }
}

TEST_F(TransferTest, AnUploadKeepsNothingOfARecordThatIsCutShort)
{
    // One byte instead of the three that the record has. The byte that did arrive must not go in
    // either, and the log has to name the record.
    actuator.Set(52, rig::Hex("2D"));
    const CBinaryBuffer before = offline.GetBuffer(ValueImage::Main);
    const LogWatch log;
    EXPECT_EQ(Upload(), "failed");
    EXPECT_EQ(offline.GetBuffer(ValueImage::Main), before);
    EXPECT_NE(log.Text().find("slot 1 index 52"), std::string::npos) << log.Text();
}

TEST_F(TransferTest, ACommandThatIsUnknownOrOfTheOtherDirectionNeverReachesTheBus)
{
    ICommunicationOptimizer& optimizer = *communication.GetOptimizer();
    ASSERT_TRUE(optimizer.RegisterRead(79));
    // An identifier that names no command, and one of the wrong direction. Neither may throw, and
    // registering the read again must work after each.
    for (const CCommandIdentifier& noRead : {CCommandIdentifier{}, communication.GetWriteCommandIdentifier(79)}) {
        communication.ExecuteReadCommand(noRead);
        EXPECT_TRUE(optimizer.RegisterRead(79)) << "nothing stays pending";
    }
    for (const CCommandIdentifier& noWrite : {CCommandIdentifier{}, communication.GetReadCommandIdentifier(79)}) {
        communication.ExecuteWriteCommand(noWrite);
        EXPECT_TRUE(optimizer.RegisterRead(79)) << "nothing stays pending";
    }
    // Takes in the whole log, so that beside the bus calls there is no error message and no notice
    // to the controls either.
    EXPECT_EQ(calls.Take(), Calls{});
    EXPECT_FALSE(model.GetOfflineSetOwner()->GetDataSetStatus().modifiedInDevice);
}

// Adds hooks, which decide what a snapshot reads: with none, no record is read at all.
class ConsistencyTest : public TransferTest {
protected:
    // A snapshot is of the device that the connection reached before its reads began.
    ConsistencyTest() { access.QuickConnect(); }

    struct Hook : IParameterHook {
        explicit Hook(int& refreshes) : refreshes(refreshes) {}
        void SetMenuBuilder(IMenuBuilder*) override {}
        void OnRefresh() override { ++refreshes; }
        void OnValueReceived() override {}
        int& refreshes;
    };

    void HookUp(std::initializer_list<ParameterId> ids)
    {
        for (const ParameterId id : ids) {
            // The hooks go to the selected set and share one counter, so two hooked parameters
            // that are refreshed once each count as two.
            ParameterToSetUp(*sets.GetSelectedMemory(), id).AddHook(std::make_unique<Hook>(refreshes));
        }
    }

    /// How often the hooks have heard of the set's values.
    int refreshes = 0;

    // Joins the notices numbered 140 to 149 without their common name, then empties the whole log.
    // Progress and reads therefore have to be checked before this is called.
    std::wstring Announced()
    {
        std::wstring line;
        for (const std::wstring& call : calls.Get(L"NotifyAllControls(14")) {
            line += call.substr(call.find(L'('));
        }
        calls.Take();
        return line;
    }

    COnlineConsistencyService& consistency = *model.GetOnlineConsistencyService();
};

TEST_F(ConsistencyTest, ReadsEachRecordOfTheHookedParametersOnce)
{
    EXPECT_TRUE(consistency.CreateConsistentOnlineDataSet());
    EXPECT_EQ(Announced(), L"(141, )(140, 0)(140, 100)(142, success)");

    HookUp({24, 25, 77, 79});
    EXPECT_TRUE(consistency.CreateConsistentOnlineDataSet());
    EXPECT_TRUE(consistency.IsOnlineDataSetConsistent());
    // Four parameters but three reads, since 77 and 79 both lie in record 52. The steps are thirds
    // cut to whole numbers, 33 and 66.
    EXPECT_EQ(calls.Get(L"Read").size(), 3u);
    EXPECT_EQ(Progress(), L" 0 33 66 100 100 100!");
    EXPECT_EQ(Announced(), L"(141, )(140, 0)(140, 33)(140, 66)(140, 100)(140, 100)(142, success)");
}

TEST_F(ConsistencyTest, ANewConnectionMakesTheSnapshotOld)
{
    HookUp({24});
    // Marks the snapshot as consistent without reading anything, so that the loss of the mark can
    // be put down to the new connection.
    consistency.SetOnlineDataSetConsistent();
    model.GetOnlineSetOwner()->ForgetDevice();
    EXPECT_FALSE(consistency.IsOnlineDataSetConsistent()) << "the snapshot is of the device before";
    refreshes = 0;
    EXPECT_TRUE(consistency.CreateConsistentOnlineDataSet());
    EXPECT_TRUE(consistency.IsOnlineDataSetConsistent());
    EXPECT_EQ(refreshes, 1) << "the hooks hear of the snapshot";

    // A connection made while the reads run: some of them are of the device before, and no hook takes them.
    When(L"Read", [&] { model.GetOnlineSetOwner()->ForgetDevice(); });
    refreshes = 0;
    // The reads themselves succeed, so the result is true. The snapshot still does not count as
    // consistent, because the connection changed under it.
    EXPECT_TRUE(consistency.CreateConsistentOnlineDataSet());
    EXPECT_FALSE(consistency.IsOnlineDataSetConsistent());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ConsistencyTest, GivesUpAfterFiveAttemptsOrACancel)
{
    HookUp({24});
    consistency.SetOnlineDataSetConsistent();
    access.failingIndex = 24;
    EXPECT_FALSE(consistency.CreateConsistentOnlineDataSet());
    EXPECT_FALSE(consistency.IsOnlineDataSetConsistent());
    // One hooked record that fails each time, so five reads are five attempts.
    EXPECT_EQ(calls.Get(L"Read").size(), 5u);
    EXPECT_EQ(Announced(), L"(141, )(140, 0)(140, 100)(142, error)");

    // The cancel is given before the run and stops it at once: the opening notices 141 and 140
    // with 0 are missing, and only the close is announced.
    consistency.RequestCancel();
    EXPECT_FALSE(consistency.CreateConsistentOnlineDataSet());
    EXPECT_EQ(Announced(), L"(140, 100)(142, canceled)");

    // The log was emptied just above and a call is recorded before the callback sees it, so reads
    // one to four fail and the fifth, the last attempt allowed, succeeds. It also shows that the
    // cancel does not last into another run.
    When(L"Read", [&] { access.failingIndex = calls.Get(L"Read").size() < 5 ? 24 : -1; });
    EXPECT_TRUE(consistency.CreateConsistentOnlineDataSet());
}

using StorageTest = TransferTest;

std::wstring Stored(const std::wstring& version, const std::wstring& offlineImage)
{
    // The version is passed as a whole attribute, so that it can be left out or be malformed. The
    // image goes in as it stands, valid hex or not.
    return L"<DeviceModel " + version + L"><OnlineData/><OfflineData>" + offlineImage + L"</OfflineData></DeviceModel>";
}

TEST_F(StorageTest, AShortImageOverwritesOnlyTheStartOfTheSet)
{
    CBinaryBuffer expected = offline.GetBuffer(ValueImage::Main);
    // The low byte lies first in the image, so the stored digits AB CD are the number CDAB. The
    // bytes after these two keep their values.
    expected.WriteInt16(0xCDAB, 0);
    model.GetPersistenceService()->ReadFromXML(Stored(L"version='1'", L"ABCD"));
    EXPECT_EQ(offline.GetBuffer(ValueImage::Main), expected);
    EXPECT_EQ(sets.GetMemory(kOnlineMemory).GetBuffer(ValueImage::Main).GetLength(), expected.GetLength());
    EXPECT_EQ(calls.Get(L"SignalError"), Calls{});
}

TEST_F(StorageTest, AnUnreadableDocumentIsStoredAgainUntilAValueChanges)
{
    for (const std::wstring& document : {Stored(L"version='2'", L"AB"), Stored(L"version='abc'", L"AB"),
                                         Stored(L"version='1'", L"XY"), std::wstring(L"<DeviceModel")}) {
        model.GetPersistenceService()->ReadFromXML(document);
        // Written twice, because giving the unread text back must not use it up.
        EXPECT_EQ(model.GetPersistenceService()->WriteToXML(), document);
        EXPECT_EQ(model.GetPersistenceService()->WriteToXML(), document);
    }
    const auto writeFirst = [&](MemoryKey set, std::uint16_t value) {
        // Writes the low byte first and goes straight to the main image, without an edit or an
        // Apply. 0x1234 thus appears as 3412 in the stored text.
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
        ImagesOf(sets.GetMemory(set)).WriteValueBytes(ValueImage::Main, 0, bytes);
    };
    // What the device tells is none of the user's values.
    writeFirst(kOnlineMemory, 0x1234);
    // The last document read in the loop is still given back unchanged, although a value in the
    // online set has changed.
    EXPECT_EQ(model.GetPersistenceService()->WriteToXML(), L"<DeviceModel");
    // Remembered before it is overwritten, so that the set can be brought back to exactly the
    // values it had when the document was turned down.
    const std::uint16_t first = offline.GetBuffer(ValueImage::Main).ReadInt16(0);
    writeFirst(kOfflineMemory, 0x1234);
    const xml::Document written = xml::Document::Parse(model.GetPersistenceService()->WriteToXML());
    EXPECT_EQ(written.ValueAt(L"/DeviceModel/@version"), L"1");
    EXPECT_TRUE(written.Select(L"//OfflineData").Text().starts_with(L"3412"));
    EXPECT_TRUE(written.Select(L"//OnlineData").Text().starts_with(L"3412"));
    // Once it has values of its own, the device model does not go back to those that it could not read.
    writeFirst(kOfflineMemory, first);
    EXPECT_EQ(xml::Document::Parse(model.GetPersistenceService()->WriteToXML()).ValueAt(L"/DeviceModel/@version"),
              L"1");
}

TEST_F(StorageTest, AnUnreadableDocumentIsReportedAndChangesNothing)
{
    const std::wstring unreadable = L"SignalError(The stored parameters could not be loaded.)";
    // A version number that does not fit has a message of its own. A missing version, an odd
    // number of digits, digits that are not hex, a missing image and a document cut short share
    // the other.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {Stored(L"version='0'", L"AB"),
         L"SignalError(The stored parameters are of another version and were not loaded.)"},
        {Stored(L"", L"AB"), unreadable},
        {Stored(L"version='1'", L"ABC"), unreadable},
        {Stored(L"version='1'", L"XY"), unreadable},
        {L"<DeviceModel version='1'/>", unreadable},
        {L"<DeviceModel", unreadable},
    };
    const CBinaryBuffer before = offline.GetBuffer(ValueImage::Main);
    for (const auto& [document, message] : cases) {
        model.GetPersistenceService()->ReadFromXML(document);
        // Taking the log checks that the one message is all that was recorded, and empties it for
        // the next case.
        EXPECT_EQ(calls.Take(), Calls{message}) << document;
        EXPECT_EQ(offline.GetBuffer(ValueImage::Working), before);
    }
}

TEST_F(StorageTest, AdditionalDataTravelsUnderItsName)
{
    struct Note : IAdditionalData {
        void FromString(const std::wstring& stored) override { text = stored; }
        std::wstring ToString() const override { return text; }
        std::wstring text;
    } written, read;
    // Has characters with a meaning in XML, so the text survives only if it is escaped when
    // written and restored when read.
    written.text = L"a < 'b'";
    model.GetPersistenceService()->AddAdditionalData(written, L"Note");

    StartedModel restored;
    restored.model.GetPersistenceService()->AddAdditionalData(read, L"Note");
    restored.model.GetPersistenceService()->ReadFromXML(model.GetPersistenceService()->WriteToXML());
    EXPECT_EQ(read.text, written.text);
}

TEST(StartUpTest, AFailedStepIsReportedAndLeavesTheServicesBeforeIt)
{
    struct Host : FakeHost {
        IContainerServices& GetContainerServices() override { throw std::runtime_error("no frame"); }
    } host;
    CProfibusPAUtilities access;
    CProfibusDeviceModel model;

    // Without an access object the model starts no communication service and does not throw. The
    // same model can be initialised again afterwards with one.
    model.InitializeWithDTM(&host, nullptr, UIServiceKind::MenuBuilder, L"offline", L"online");
    EXPECT_EQ(model.GetCommunicationService(), nullptr);

    // The host throws when the container services are asked for. The error arrives as a
    // CBaseException that keeps the original text as its details and names the step that failed in
    // its call stack.
    const CBaseException failure =
        FailureOf([&] { model.InitializeWithDTM(&host, &access, UIServiceKind::MenuBuilder, L"offline", L"online"); });
    EXPECT_EQ(failure.GetDetails(), L"no frame");
    EXPECT_TRUE(failure.GetCallStack().starts_with(L"CDeviceModelBase::Initialize"));
    EXPECT_TRUE(text::Contains(failure.GetCallStack(), L"CDeviceModelBase::CreateFDTServices"));
    EXPECT_EQ(host.calls.Get(L"SignalError").size(), 1u);
    // The communication service was made before the failing step and stays; the UI service would
    // have come after it and is missing.
    EXPECT_NE(model.GetCommunicationService(), nullptr);
    EXPECT_EQ(model.GetUIService(), nullptr);
}

} // namespace
