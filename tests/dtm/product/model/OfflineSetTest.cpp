/*
 * Exercises the offline data set of an actuator's model: what becomes of edits, applies, discards,
 * stores and loads, above all while an upload or a download is under way. Most tests hang user
 * actions on record numbers, start the transfer, and let a hook on the logged calls fire each
 * action in the middle of the exchange of its record. The outcome is then judged from two sides:
 * what the set shows through Describe, and what a project stored from it holds. Run clears its
 * hook and its forced failure before it returns, so later steps of a test run undisturbed. The
 * last tests leave records aside and check with threads how the owner of the set orders transfers,
 * changes, documents and notifications.
 */
#include "dtm/DeviceModel/documentation/DocumentationService.h"
#include "dtm/DeviceModel/export/ExportServiceBase.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/transfer/DownloadService.h"
#include "dtm/DeviceModel/transfer/UploadService.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "platform/com/Apartment.h"
#include "tests/dtm/product/WholeModelTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace {

enum class Kind { Upload, Download };
/// Cancel ends at a record; CancelWhileAsked while the user is asked whether the upload may discard edits.
enum class Ending { Whole, Failure, Cancel, CancelWhileAsked };

/// The record at which a transfer that does not end whole ends.
constexpr int kEndingRecord = 46;

/// A transfer of the actuator's configuration, during whose exchanges of records the test acts as the user.
struct TransferRun : StartedModel {
    explicit TransferRun(Kind kind) : kind(kind) {}

    /// Runs the action once, when the transfer exchanges the record.
    void At(int record, std::function<void()> action) { m_actions.emplace_back(record, std::move(action)); }

    // Gives the outcome as one string, so that a table can hold it: "done" or "failed" from the
    // service's result, with ", cancelled" added when the service sets its flag. A failure that is
    // no cancellation therefore reads just "failed".
    std::string Run(Ending ending = Ending::Whole)
    {
        // The services are of two types, so one branch is cast to their common base to give the
        // conditional expression a single type.
        CTransferService& transfer = kind == Kind::Upload ? static_cast<CTransferService&>(*model.GetUploadService())
                                                          : *model.GetDownloadService();
        // Both cancellations below pass this same id, so that they name this transfer.
        transfer.SetInvokeId(L"t");
        if (ending == Ending::Failure) {
            access.failingIndex = kEndingRecord;
        } else if (ending == Ending::Cancel) {
            At(kEndingRecord, [&] { transfer.Cancel(L"t"); });
        }
        // The hook sees every logged call, not just exchanges of records. An action that edits or
        // discards can log further calls and so enter the hook again while the loop below is still
        // running. No action may call At: the list could grow and move under that loop.
        calls.onCall = [&](const std::wstring& call) {
            if (ending == Ending::CancelWhileAsked && call.starts_with(L"UserDialog")) {
                transfer.Cancel(L"t");
            }
            for (auto& [record, action] : m_actions) {
                // An upload is logged as reads and a download as writes. The number must be
                // followed by a bracket or a comma, since a bare prefix would let an action for
                // record 5 fire at "Read(52)".
                const std::wstring exchange = (kind == Kind::Upload ? L"Read(" : L"Write(") + std::to_wstring(record);
                if (action && (call == exchange + L")" || call.starts_with(exchange + L","))) {
                    // The slot is emptied before the action runs, so a call that the action itself
                    // logs, or a second exchange of the same record, does not start it again.
                    std::exchange(action, nullptr)();
                }
            }
        };
        bool cancelled = false;
        const bool done = kind == Kind::Upload ? model.GetUploadService()->PerformUploadFromDevice(cancelled)
                                               : model.GetDownloadService()->PerformDownloadToDevice(cancelled);
        // The hook refers to locals of this function and must not outlive it.
        calls.onCall = nullptr;
        access.failingIndex = -1;
        return std::string(done ? "done" : "failed") + (cancelled ? ", cancelled" : "");
    }

    void Discard() { model.GetOfflineSetOwner()->Discard(); }

    const Kind kind;

private:
    // An entry stays here after it has run, with an empty function that the hook passes over.
    std::vector<std::pair<int, std::function<void()>>> m_actions;
};

// The ending in the user's dialog is left out, as the dialog comes from an edit made before the
// upload, and the tests that walk this table make none.
const std::pair<Ending, std::string> kEndings[] = {
    {Ending::Whole, "done"},
    {Ending::Failure, "failed"},
    {Ending::Cancel, "failed, cancelled"},
};

TEST(OfflineSetTest, AnApplyDuringATransferCommitsWhatTheSetHoldsAtThatApply)
{
    for (const Kind kind : {Kind::Upload, Kind::Download}) {
        SCOPED_TRACE(kind == Kind::Upload ? "upload" : "download");
        TransferRun run(kind);
        const std::wstring original = run.Describe(kOfflineMemory, 11);
        // What the set holds of the close torque at the end, but for the Apply: the device's value after an upload.
        const std::wstring atTheEnd = kind == Kind::Upload ? L"80" : run.Describe(kOfflineMemory, 77);
        // The second Apply takes in the 50 as well. At this point 20 and 50 are what the
        // transfer's end has to commit.
        run.At(52, [&] {
            run.Edit(11, L"20");
            run.Apply();
            run.Edit(77, L"50");
            run.Apply();
        });
        run.At(53, [&] {
            // The first edit taken back and applied again; then an edit that happens to equal the value at the end.
            run.Edit(11, original);
            run.Apply();
            // Applied is 50, shown is the value that 77 would have had at the end anyway, 80 for
            // an upload. The edit must still count as one, because it differs from the applied 50,
            // even though it equals what the device sent.
            run.Edit(77, atTheEnd);
        });
        EXPECT_EQ(run.Run(), "done");

        EXPECT_EQ(run.Describe(kOfflineMemory, 11), original);
        EXPECT_EQ(Stored(run, 11), original) << "an edit that was taken back is stored";
        EXPECT_EQ(Stored(run, 77), L"50");
        EXPECT_EQ(run.Describe(kOfflineMemory, 77), atTheEnd);
        EXPECT_EQ(run.Describe(kOfflineMemory, 77, L"modified"), L"1") << "the edit after the Apply is lost";
    }
}

TEST(OfflineSetTest, ADiscardDuringATransferKeepsWhatAnApplyThatWaitsWillCommit)
{
    for (const Kind kind : {Kind::Upload, Kind::Download}) {
        SCOPED_TRACE(kind == Kind::Upload ? "upload" : "download");
        TransferRun run(kind);
        const std::wstring atTheEnd = kind == Kind::Upload ? L"80" : run.Describe(kOfflineMemory, 77);
        std::wstring shown;
        run.At(52, [&] {
            run.Edit(11, L"20");
            run.Apply();
            run.Edit(77, L"50");
            // Falls back to what the Apply before it took, not to the set as it was when the
            // transfer began: 11 stays at 20 and only the 50 goes.
            run.Discard();
            // Taken in the middle of the transfer: the value of 11, a space, and the modified mark
            // of 77, so "20.00 0" is the applied entry beside a discarded one.
            shown = run.Describe(kOfflineMemory, 11) + L" " + run.Describe(kOfflineMemory, 77, L"modified");
        });
        EXPECT_EQ(run.Run(), "done");

        EXPECT_EQ(shown, L"20.00 0") << "the views showed another set than the Apply commits";
        EXPECT_EQ(run.Describe(kOfflineMemory, 11), L"20.00");
        EXPECT_EQ(Stored(run, 11), L"20.00");
        // The discarded 50 leaves no trace: an upload brings 80 here, and a download leaves the
        // value from before.
        EXPECT_EQ(run.Describe(kOfflineMemory, 77), atTheEnd);
    }
}

TEST(OfflineSetTest, WhatAnApplyThatWaitsForATransferCommitsIsShownAsApplied)
{
    for (const Kind kind : {Kind::Upload, Kind::Download}) {
        SCOPED_TRACE(kind == Kind::Upload ? "upload" : "download");
        TransferRun run(kind);
        const std::wstring original = run.Describe(kOfflineMemory, 11);
        std::vector<std::wstring> modified;
        // Each call appends one mark, and the order of the calls is the order of the expected
        // list.
        const auto note = [&] { modified.push_back(run.Describe(kOfflineMemory, 11, L"modified")); };
        run.At(52, [&] {
            run.Edit(11, L"20");
            run.Apply();
            note();
            run.Edit(11, L"30");
            note();
            // Back to the value that the set held before the Apply, which is no longer the applied one.
            run.Edit(11, original);
            note();
            run.Discard();
            note();
        });
        EXPECT_EQ(run.Run(), "done");
        note();
        // The marks are measured against the waiting 20. So 30 is an edit, the original value is
        // an edit too, and the Discard returns to 20 and clears the mark before the transfer has
        // ended.
        EXPECT_EQ(modified, (std::vector<std::wstring>{L"0", L"1", L"1", L"0", L"0"}))
            << "applied, edited, edited back, discarded, after the transfer";
        EXPECT_EQ(run.Describe(kOfflineMemory, 11), L"20.00");
    }
}

TEST(OfflineSetTest, AnApplyThatChangesNoAppliedValueChangesNoState)
{
    struct Case {
        const char* name;
        Kind kind;
        /// Run at the transfer's record 52, or after the transfer when there is no record.
        std::function<void(TransferRun&)> apply;
        bool during;
    };
    const auto apply = [](TransferRun& run) { run.Apply(); };
    for (const Case& row : {
             Case{"after an upload that was stored", Kind::Upload, apply, false},
             Case{"during an upload", Kind::Upload, apply, true},
             Case{"during a download", Kind::Download, apply, true},
             Case{"of the value that the upload reads", Kind::Upload,
                  [](TransferRun& run) {
                      // The upload reads 80 for this parameter as well, so the Apply commits
                      // nothing that differs from the device, and the state must stay that of a
                      // fully loaded set.
                      run.Edit(77, L"80");
                      run.Apply();
                  },
                  true},
         }) {
        SCOPED_TRACE(row.name);
        TransferRun run(row.kind);
        COfflineSetOwner& owner = *run.model.GetOfflineSetOwner();
        if (row.during) {
            run.At(52, [&] { row.apply(run); });
        }
        EXPECT_EQ(run.Run(), "done");
        // Storing and emptying the log set the starting point for the row that applies after the
        // transfer: a changed state or a notification found below can then come only from that
        // Apply. For the other rows the status check carries the weight.
        owner.Store([](bool) { return false; }, [](const DataSetStatus&) {});
        run.calls.Take();
        if (!row.during) {
            row.apply(run);
        }

        EXPECT_EQ(owner.GetDataSetStatus(), (DataSetStatus{DataSetState::AllDataLoaded, false}))
            << "the set claims values that the device does not hold";
        EXPECT_FALSE(owner.IsStateChangedSinceStored());
        EXPECT_EQ(run.calls.Get(L"OnDataSetStateChanged"), Calls{});
    }
}

TEST(OfflineSetTest, EditsLiveUntilTheUserAppliesOrDiscardsThemHoweverAnUploadEnds)
{
    for (const auto& [ending, outcome] : kEndings) {
        SCOPED_TRACE(outcome);
        TransferRun run(Kind::Upload);
        const std::wstring applied = run.Describe(kOfflineMemory, 80);
        run.At(52, [&] { run.Edit(80, L"7"); });
        // Both actions have to run before record 46, where the unfinished endings stop, for the
        // edit of 11 is expected after each of them. It is made after the Discard, so it is the
        // one edit left alive, while the 7 is gone.
        run.At(53, [&] {
            run.Discard();
            run.Edit(11, L"20");
        });
        EXPECT_EQ(run.Run(ending), outcome);

        EXPECT_EQ(run.Describe(kOfflineMemory, 11), L"20.00");
        EXPECT_EQ(run.Describe(kOfflineMemory, 11, L"modified"), L"1");
        EXPECT_EQ(run.Describe(kOfflineMemory, 80, L"modified"), L"0") << "a discarded edit came back";
        // A whole upload puts the device's value in place of the applied one, so only an
        // unfinished one must leave 80 as it was.
        if (ending != Ending::Whole) {
            EXPECT_EQ(run.Describe(kOfflineMemory, 80), applied);
        }
        run.Apply();
        EXPECT_EQ(Stored(run, 11), L"20.00");
        // Holds for each ending, since what is stored is either the value applied before or the
        // one from the device.
        EXPECT_NE(Stored(run, 80), L"7");
    }
}

TEST(OfflineSetTest, AnUploadDiscardsUnappliedEditsOnlyWhenTheUserAgreesAndItPutsInWhatItRead)
{
    struct Case {
        const wchar_t* button;
        Ending ending;
        std::string outcome;
        bool reads;
        /// What the user makes of the edit once the upload reads, if anything.
        const wchar_t* changedTo;
        const wchar_t* held;
        bool edited;
    };
    // Each row starts from an unapplied 99. Refusing the dialog keeps it and reads nothing.
    // Agreeing is not enough to lose it: an upload that fails or is cancelled at record 46 has
    // read record 52, yet 99 is still there as an edit. Only a whole upload replaces it with the
    // 70 it read, and an edit to 95 made while it reads outlives even that.
    for (const Case& row : {
             Case{L"buttonCancel", Ending::Whole, "failed", false, nullptr, L"99", true},
             Case{L"buttonOk", Ending::Failure, "failed", true, nullptr, L"99", true},
             Case{L"buttonOk", Ending::Cancel, "failed, cancelled", true, nullptr, L"99", true},
             Case{L"buttonOk", Ending::CancelWhileAsked, "failed, cancelled", false, nullptr, L"99", true},
             Case{L"buttonOk", Ending::Whole, "done", true, nullptr, L"70", false},
             Case{L"buttonOk", Ending::Whole, "done", true, L"95", L"95", true},
         }) {
        SCOPED_TRACE(testing::Message() << row.outcome << (row.changedTo ? ", changed" : ""));
        TransferRun run(Kind::Upload);
        run.Edit(78, L"99");
        if (row.changedTo) {
            run.At(52, [&] { run.Edit(78, row.changedTo); });
        }
        run.container.pressedButton = row.button;
        EXPECT_EQ(run.Run(row.ending), row.outcome);
        // One question per upload: the row that edits again while the upload reads is not asked a
        // second time.
        EXPECT_EQ(run.calls.Get(L"UserDialog").size(), 1u);
        EXPECT_EQ(!run.calls.Get(L"Read(52").empty(), row.reads);
        EXPECT_EQ(run.Describe(kOfflineMemory, 78), row.held);
        EXPECT_EQ(run.Describe(kOfflineMemory, 78, L"modified"), row.edited ? L"1" : L"0");
    }
}

TEST(OfflineSetTest, WhatIsStoredDuringAnUploadIsTheSetOfItsStart)
{
    for (const auto& [ending, outcome] : kEndings) {
        SCOPED_TRACE(outcome);
        TransferRun run(Kind::Upload);
        const std::wstring before = run.Describe(kOfflineMemory, 77);
        // If the set already held 80, the value the device sends, a set half filled by the upload
        // could not be told from the old one.
        ASSERT_NE(before, L"80");
        std::wstring published;
        // Record 48 comes after record 52, so the upload has already read the 80 for this
        // parameter when the project is written.
        run.At(48, [&] { published = run.model.GetPersistenceService()->WriteToXML(); });
        EXPECT_EQ(run.Run(ending), outcome);

        EXPECT_EQ(Stored(published, 77), before) << "a half-filled set was stored";
        EXPECT_EQ(Stored(run, 77), ending == Ending::Whole ? L"80" : before);
    }
}

TEST(OfflineSetTest, ARefusedValueEntersNeitherImage)
{
    Calls sent;
    {
        // An untouched model shows which writes a download of the default set sends. The runs
        // below must send exactly the same.
        StartedModel reference;
        bool cancelled = false;
        ASSERT_TRUE(reference.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
        sent = reference.calls.Get(L"Write");
    }
    // One value lies below the allowed range of 40 to 100, the other just one above it.
    for (const wchar_t* refused : {L"30", L"101"}) {
        SCOPED_TRACE(testing::Message() << refused);
        StartedModel run;
        const std::wstring before = run.Describe(kOfflineMemory, 77);
        EXPECT_EQ(run.model.GetUIService()->SetEngineeringValue(kOfflineMemory, 77, refused),
                  L"The value must lie between 40 and 100.");
        EXPECT_EQ(run.Describe(kOfflineMemory, 77), before);
        // An Apply commits whatever the edited image holds, so a refused value left behind there
        // would now reach the stored set.
        run.Apply();
        EXPECT_EQ(Stored(run, 77), before);
        run.calls.Take();
        bool cancelled = false;
        ASSERT_TRUE(run.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
        EXPECT_EQ(run.calls.Get(L"Write"), sent) << "the actuator got a refused value";
    }
}

TEST(OfflineSetTest, ARefusedValueTakesBackNothingButItself)
{
    // Taken back, the refused entry leaves the user's earlier edit an edit: not applied, and not thrown away.
    StartedModel run;
    const std::wstring applied = Stored(run, 77);
    run.Edit(77, L"80");
    EXPECT_EQ(run.model.GetUIService()->SetEngineeringValue(kOfflineMemory, 77, L"30"),
              L"The value must lie between 40 and 100.");
    // The refused 30 gives way to the 80 entered before it, not to the applied value.
    EXPECT_EQ(run.Describe(kOfflineMemory, 77), L"80");
    EXPECT_EQ(run.Describe(kOfflineMemory, 77, L"modified"), L"1");
    EXPECT_EQ(Stored(run, 77), applied) << "the refusal applied the edit before it";
    run.Apply();
    EXPECT_EQ(Stored(run, 77), L"80");
}

TEST(OfflineSetTest, AStoredValueThatAnEntryRefusesIsShownButNeverDownloaded)
{
    // A project made elsewhere, or a damaged one, whose close torque or torque boost is one that no entry takes: it
    // opens, for one value must not cost the user the project, and the set shows what it holds.
    struct Case {
        ParameterId id;
        std::uint8_t held;
        const wchar_t* shown;
        const wchar_t* entered;
        const wchar_t* named;
        const wchar_t* refusal;
    };
    const Case cases[] = {
        {77, 30, L"30", L"80", L"\"77\"", L"The value must lie between 40 and 100."},
        {79, 7, L"7", L"2", L"\"Torque boost\"", L"The value is not one of the choices."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        StartedModel run;
        COfflineSetOwner& owner = *run.model.GetOfflineSetOwner();
        // The position of the parameter's value in the image, needed to write there without going
        // through an entry.
        const std::size_t offset = run.model.GetParameters()
                                       .GetMemory(kOfflineMemory)
                                       .GetPrimitiveParameter(row.id)
                                       .GetValueWrapper()
                                       .GetOffset();
        // Puts one raw byte straight into the image, where SetEngineeringValue would object: 30
        // lies below 40, and 7 is none of the choices.
        owner.LoadImage([&](CBinaryBuffer& image) { image.Write(std::vector<std::uint8_t>{row.held}, offset); });
        ASSERT_EQ(run.Describe(kOfflineMemory, row.id), row.shown);
        // The Apply commits the user's edits, and this value is none of them: it stays until the user enters another.
        run.Edit(11, L"20");
        run.Apply();
        EXPECT_EQ(Stored(run, row.id), row.shown);

        // What goes to the device is what was applied: an entry that nobody applied does not stand in for it.
        run.Edit(row.id, row.entered);
        run.calls.Take();
        bool cancelled = false;
        // The refusal has to come before the first write, as a download that stopped halfway would
        // leave the device with a mixture of old and new values. The flag checked next tells this
        // failure from a cancellation.
        EXPECT_FALSE(run.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
        EXPECT_FALSE(cancelled);
        EXPECT_THAT(run.calls.Get(L"Write"), testing::IsEmpty()) << "the actuator got a value that no entry takes";
        const Calls errors = run.calls.Get(L"SignalError");
        // Must stop the test when it fails, because the next lines read the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(std::wstring(L"the parameter ") + row.named));
        EXPECT_THAT(errors[0], testing::HasSubstr(row.refusal));

        // Applied, the entry goes.
        run.Apply();
        run.calls.Take();
        EXPECT_TRUE(run.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
        EXPECT_THAT(run.calls.Get(L"Write"), testing::Not(testing::IsEmpty()));
    }
}

TEST(OfflineSetTest, NoValueFromTheDeviceEntersTheSetOutsideATransfer)
{
    // A read of the offline set would otherwise put the device's close torque into the applied image, past its owner:
    // stored and downloaded, though no transfer ran and the user applied nothing.
    StartedModel run;
    const std::wstring before = run.Describe(kOfflineMemory, 77);
    // Without this the checks below would pass even if the 90 had got in.
    ASSERT_NE(before, L"90");
    IVirtualMemory& offline = run.model.GetParameters().GetMemory(kOfflineMemory);
    // The refusal must come from the set itself: the lock is held as for a proper access, but no
    // transfer is running. The lock is released as the exception leaves the block.
    EXPECT_ANY_THROW({
        const CAutoLock lock(offline.GetLock());
        offline.SetParameterValue(77, std::vector<std::uint8_t>{90});
    });
    EXPECT_EQ(run.Describe(kOfflineMemory, 77), before);
    EXPECT_EQ(Stored(run, 77), before);
}

TEST(OfflineSetTest, AnEntryThatIsNoNumberLeavesNoMarkInTheSet)
{
    // What the views and the frame are shown of the close torque: its description and its exported variable.
    const auto shown = [](StartedModel& run) {
        CDTMParameterDocumentImpl document;
        document.LoadTemplate(L"<FDT xmlns='x-schema:DTMParameterSchema.xml' "
                              L"xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><DtmDevice/></FDT>");
        run.model.GetExportService()->WriteExportedParameters(document);
        return run.model.GetUIService()->GetParameterDescription(kOfflineMemory, 77) + L"\n" +
               document.GetDocument().Select(L"//fdt:DtmVariable").Xml();
    };
    struct Case {
        const char* name;
        std::function<void(TransferRun&)> then;
    };
    for (const Case& row : {
             Case{"and nothing else", [](TransferRun&) {}},
             Case{"and a Discard", [](TransferRun& run) { run.Discard(); }},
             Case{"and an Apply", [](TransferRun& run) { run.Apply(); }},
             Case{"and an upload", [](TransferRun& run) { EXPECT_EQ(run.Run(), "done"); }},
             Case{"and a project loaded",
                  [](TransferRun& run) {
                      CPersistenceService& persistence = *run.model.GetPersistenceService();
                      persistence.ReadFromXML(persistence.WriteToXML());
                  }},
         }) {
        SCOPED_TRACE(row.name);
        TransferRun run(Kind::Upload);
        // A twin that goes through the same step without the refused entries. The final comparison
        // is with the twin and not with the earlier text, since an upload rightly changes the
        // value.
        TransferRun untouched(Kind::Upload);
        for (StartedModel* each : {static_cast<StartedModel*>(&run), static_cast<StartedModel*>(&untouched)}) {
            each->model.GetExportService()->AddExportedParameter(77);
        }
        const std::wstring before = shown(run);
        for (const wchar_t* entry : {L"abc", L"", L"1,5"}) {
            EXPECT_EQ(run.model.GetUIService()->SetEngineeringValue(kOfflineMemory, 77, entry),
                      L"The entry is not a number.");
        }
        EXPECT_EQ(shown(run), before);
        row.then(run);
        row.then(untouched);
        EXPECT_EQ(shown(run), shown(untouched)) << "the set shows an entry that it refused";
    }
}

TEST(OfflineSetTest, TheViewsHearOfEveryValueThatADiscardTakesBack)
{
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "during an upload" : "outside a transfer");
        TransferRun run(Kind::Upload);
        const std::wstring applied = run.Describe(kOfflineMemory, 11);
        const auto discard = [&] {
            run.Edit(11, L"20");
            // Drops the notification that the edit itself caused, so the one counted below belongs
            // to the Discard.
            run.calls.Take();
            run.Discard();
            EXPECT_EQ(run.Describe(kOfflineMemory, 11), applied);
            EXPECT_EQ(run.calls.Get(L"NotifyControl(offline, 100, 11)").size(), 1u) << "a view still shows the edit";
        };
        if (during) {
            run.At(52, discard);
            EXPECT_EQ(run.Run(), "done");
        } else {
            discard();
        }
    }
}

TEST(OfflineSetTest, AProjectIsLoadedWholeOrNotAtAll)
{
    StartedModel source;
    const std::wstring original = source.Describe(kOfflineMemory, 11);
    source.Edit(11, L"20");
    source.Apply();
    const std::wstring whole = source.model.GetPersistenceService()->WriteToXML();
    // The same project, but the online set that it stores cannot be read.
    std::wstring damaged = whole;
    const std::size_t online = damaged.find(L"<OnlineData>");
    ASSERT_NE(online, std::wstring::npos);
    // Only the online part is spoilt. The offline part still carries the 20, so a load that took
    // over one part at a time would leave 20.00 in the set.
    damaged.insert(online + std::wstring_view(L"<OnlineData>").size(), L"zz");

    EXPECT_EQ(Stored(whole, 11), L"20.00");
    EXPECT_EQ(Stored(damaged, 11), original) << "a project that failed to load left its offline set behind";
}

TEST(OfflineSetTest, AProjectThatIsLoadedTakesAwayTheEditsThatNobodyApplied)
{
    StartedModel source;
    const std::wstring stored = source.model.GetPersistenceService()->WriteToXML();
    const std::wstring torque = source.Describe(kOfflineMemory, 78);
    StartedModel renewed;
    renewed.Edit(78, L"50");
    // Makes sure that the edit took hold and differs from the project's value; otherwise the load
    // would have nothing to take away.
    ASSERT_NE(renewed.Describe(kOfflineMemory, 78), torque);
    renewed.model.GetPersistenceService()->ReadFromXML(stored);
    EXPECT_EQ(renewed.Describe(kOfflineMemory, 78), torque);
    EXPECT_EQ(renewed.Describe(kOfflineMemory, 78, L"modified"), L"0");
    // An edit that was merely hidden by the load would come out here.
    renewed.Apply();
    EXPECT_EQ(Stored(renewed, 78), torque) << "the load applied an edit made before it";
}

TEST(OfflineSetTest, WhileAnUploadReadsTheViewsShowWhatTheSetHeldOrTheUsersEdit)
{
    // The upload reads the open torque (77) in record 52, and then records 53 and 48.
    const std::wstring before = TransferRun(Kind::Upload).Describe(kOfflineMemory, 77);
    ASSERT_NE(before, L"80");
    // An empty string stands for no edit. In that row the view must keep showing the old value at
    // record 48, although the 80 was read in record 52; in the other it shows the user's 50.
    for (const auto& [edit, shown] : {std::pair(L"", before), std::pair(L"50", std::wstring(L"50"))}) {
        SCOPED_TRACE(testing::Message() << "edit " << edit);
        TransferRun run(Kind::Upload);
        std::wstring seen;
        if (*edit) {
            run.At(52, [&] { run.Edit(77, edit); });
        }
        run.At(48, [&] { seen = run.Describe(kOfflineMemory, 77); });
        EXPECT_EQ(run.Run(), "done");
        EXPECT_EQ(seen, shown) << "the view showed a value that the upload had read but not put in";
    }
}

TEST(OfflineSetTest, NoTransferBeginsWhileAChangeThatItMustNotSeeIsMade)
{
    using Kind = COfflineSetOwner::TransferKind;
    StartedModel run;
    COfflineSetOwner& owner = *run.model.GetOfflineSetOwner();
    {
        // The transfer lasts as long as this object. Meanwhile the owner turns the change down: it
        // returns false and does not call the function.
        const COfflineSetOwner::CTransfer transfer(owner, Kind::Download);
        EXPECT_FALSE(owner.UnlessTransferring([] { ADD_FAILURE() << "changed while a transfer runs"; }));
    }

    // A transfer that the worker begins while the frame's thread changes the bus address begins once it has changed.
    std::atomic<int> steps = 0;
    int changed = 0;
    int began = 0;
    std::thread worker;
    // The worker starts inside the change, and its transfer has to wait in the constructor until
    // the change has returned. The shared counter records the order: the change takes 1 and the
    // transfer 2.
    EXPECT_TRUE(owner.UnlessTransferring([&] {
        worker = std::thread([&] {
            const COfflineSetOwner::CTransfer transfer(owner, Kind::Upload);
            began = ++steps;
        });
        changed = ++steps;
    }));
    // Joined only after the change is over. Joining inside it would block for good, as the
    // worker's transfer waits for the change to end. The join also makes the worker's plain int
    // readable here.
    worker.join();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(began, 2) << "the transfer began before the change was made";
}

TEST(OfflineSetTest, AFunctionsDocumentationReadsTheSetInOneHoldOfItsOwner)
{
    StartedModel run;
    CDocumentationService& documentation = *run.model.GetDocumentationService();
    constexpr CDocumentationService::FunctionId kFunction = 900;
    ASSERT_TRUE(documentation.RegisterFunctionDocumentation(kFunction, L"", L"Torques"));
    for (const ParameterId id : {77U, 78U}) {
        ASSERT_TRUE(documentation.AddSectionParameter(id, kFunction, kDefaultSection));
    }
    // Whoever holds the owner, a transfer's end among them, holds the document back until it lets go: no end falls
    // between two of the document's values.
    std::promise<void> held;
    std::promise<void> release;
    // Stays inside the owner's Describe until released, and so stands in for any holder of the
    // owner.
    std::thread holder([&] {
        run.model.GetOfflineSetOwner()->Describe([&](const DataSetStatus&, bool) {
            held.set_value();
            release.get_future().wait();
        });
    });
    // The document may be started only once the owner is really held, or it could slip through
    // first.
    held.get_future().wait();
    std::future<std::wstring> document = std::async(std::launch::async, [&] {
        // COM is initialised for each thread, so the thread that builds the document enters an
        // apartment of its own.
        const com::Apartment apartment(COINIT_MULTITHREADED);
        return documentation.GetDocumentation(kFunction, false);
    });
    constexpr auto kGrace = std::chrono::milliseconds(200);
    EXPECT_EQ(document.wait_for(kGrace), std::future_status::timeout) << "the document passed the owner";
    // Has to come before the join and before the document is fetched, since both wait for the
    // holder to let go.
    release.set_value();
    holder.join();
    EXPECT_THAT(document.get(), testing::HasSubstr(L"Torques"));
}

TEST(OfflineSetTest, WhatTheViewsHearOfTheStateEndsWithWhatTheOwnerHolds)
{
    StartedModel run;
    COfflineSetOwner& owner = *run.model.GetOfflineSetOwner();
    // The worker writes to the device while the frame's change is on its way to the views.
    std::thread worker;
    run.status.whileTelling = [&] {
        worker = std::thread([&] { owner.NoteDeviceWritten(); });
        // Keeps the frame's thread inside its notification until the second change has been noted.
        // The owner must therefore not make the worker wait for the first notification to finish,
        // or neither thread could go on.
        worker.join();
    };
    owner.NoteChangedByFrame();

    // Each entry gives the state before and after. The second starts where the first ended, and
    // its end matches the status that the owner reports below.
    EXPECT_THAT(run.calls.Get(L"OnDataSetStateChanged"),
                testing::ElementsAre(L"OnDataSetStateChanged(default 0, validModified 0)",
                                     L"OnDataSetStateChanged(validModified 0, validModified 1)"));
    EXPECT_EQ(owner.GetDataSetStatus(), (DataSetStatus{DataSetState::ValidModified, true}));
}

} // namespace
