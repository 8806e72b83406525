#include "dtm/DeviceModel/communication/OnlineSetOwner.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/export/ExportServiceBase.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/transfer/IIdentificationService.h"
#include "dtm/DeviceModel/transfer/UploadService.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/product/ProfibusExportService.h"
#include "interfaces/ParameterIds.h"
#include "tests/dtm/product/WholeModelTest.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// The online set's owner in the actuator's model.
class OnlineSetOwnerTest : public WholeModelTest {
protected:
    /// The actuator holds 504604 in record 52, 77 = 80, 78 = 70 and 79 = 4, and the online set has read it.
    void ReadTheTorques()
    {
        actuator.Set(52, rig::Hex("504604"));
        communication.HandleCommunicationRequest({CommandDirection::Read, 79});
        calls.Take();
    }

    /// The objection to the entry, which is empty when it is accepted.
    std::wstring Enter(ParameterId id, const wchar_t* value)
    {
        return model.GetUIService()->SetEngineeringValue(kOnlineMemory, id, value);
    }

    /// A view asks to write the parameter's record, and the worker's queue takes the write.
    OnlineWrite Ask(ParameterId id)
    {
        OnlineWrite asked;
        EXPECT_TRUE(owner.AskToWrite(id, [&](const OnlineWrite& write) {
            asked = write;
            return true;
        }));
        return asked;
    }

    /// A view asks to write the record, and the worker carries the write out.
    void Write()
    {
        const OnlineWrite asked = Ask(79);
        ASSERT_FALSE(owner.MustReadBefore(asked));
        ASSERT_TRUE(owner.Write(asked, [&] {
            communication.HandleCommunicationRequest({CommandDirection::Write, 79});
        }));
    }

    CCommunicationService& communication = *model.GetCommunicationService();
    IVirtualMemory& online = model.GetParameters().GetMemory(kOnlineMemory);
    COnlineSetOwner& owner = *model.GetOnlineSetOwner();
};

TEST_F(OnlineSetOwnerTest, WhatAWriteRecordsAsSentIsWhatWentOutWhateverIsEnteredOnItsWay)
{
    // What the user enters in 77 while the write of 77 = 60 is on its way to the bus and not yet composed; what the
    // set shows of 77 once a view has given up what was entered there, which is what the device holds; and what the
    // write and then another window's write of 78 = 50 send. A refused value never goes out.
    const std::tuple<const wchar_t*, double, Calls> cases[] = {
        {L"65", 65, {L"Write(52, 414604)", L"Write(52, 413204)"}},
        {L"200", 60, {L"Write(52, 3C4604)", L"Write(52, 3C3204)"}},
    };
    for (const auto& [meanwhile, shown, written] : cases) {
        SCOPED_TRACE(testing::Message() << "enters " << text::ToUtf8(meanwhile));
        ReadTheTorques();
        ASSERT_EQ(Enter(77, L"60"), L"");
        access.whileObtaining = [&, value = meanwhile] {
            access.whileObtaining = nullptr;
            Enter(77, value);
        };
        Write();

        owner.GiveUpForRead(79);
        EXPECT_EQ(std::stod(Describe(kOnlineMemory, 77)), shown);
        ASSERT_EQ(Enter(78, L"50"), L"");
        Write();
        EXPECT_EQ(calls.Get(L"Write"), written);
    }
}

TEST_F(OnlineSetOwnerTest, AnEntryThatGaveWayForAReadIsShownAsTheDeviceValueAtOnceInEveryWindow)
{
    ReadTheTorques();
    online.RegisterControl(L"ui");
    ASSERT_EQ(Enter(77, L"65"), L"");
    calls.Take();
    owner.GiveUpForRead(79);
    // A window that shows the entry hears at once that the set holds the device's value again, which is what a write
    // of the record now sends.
    EXPECT_EQ(calls.Get(L"NotifyControl(ui, 100, 77)").size(), 1u);
    EXPECT_EQ(std::stod(Describe(kOnlineMemory, 77)), 80);

    // Another window writes the record before the read has run, and then the read never runs.
    ASSERT_EQ(Enter(78, L"50"), L"");
    calls.Take();
    Write();
    EXPECT_EQ(calls.Get(L"Write"), (Calls{L"Write(52, 503204)"}));
    EXPECT_EQ(std::stod(Describe(kOnlineMemory, 77)), 80);
}

TEST_F(OnlineSetOwnerTest, AReadAnswerNeverShowsInPlaceOfAnEntryThatItOvertook)
{
    ReadTheTorques();
    online.RegisterControl(L"ui");
    ASSERT_EQ(Enter(77, L"65"), L"");
    // Each time a window hears of the torque, it shows what the set holds at that moment.
    std::vector<double> shown;
    calls.onCall = [&](const std::wstring& call) {
        if (call == L"NotifyControl(ui, 100, 77)") {
            shown.push_back(std::stod(Describe(kOnlineMemory, 77)));
        }
    };
    communication.HandleCommunicationRequest({CommandDirection::Read, 79});
    calls.onCall = nullptr;

    EXPECT_EQ(shown, std::vector<double>{65}) << "a window showed the device's value in place of the entry";
    ASSERT_EQ(Enter(78, L"50"), L"");
    Write();
    EXPECT_EQ(calls.Get(L"Write"), (Calls{L"Write(52, 413204)"}));
}

TEST_F(OnlineSetOwnerTest, ARefusedValueNeverEntersTheSet)
{
    ReadTheTorques();
    online.RegisterControl(L"ui");
    ASSERT_EQ(Enter(78, L"50"), L"");
    calls.Take();
    // Where nothing was entered, and over an entry: the set shows what it showed before, and every window hears it.
    EXPECT_EQ(Enter(77, L"200"), L"The value must lie between 40 and 100.");
    EXPECT_NE(Enter(78, L"201"), L"");
    EXPECT_EQ(std::stod(Describe(kOnlineMemory, 77)), 80);
    EXPECT_EQ(std::stod(Describe(kOnlineMemory, 78)), 50);
    EXPECT_EQ(calls.Get(L"NotifyControl(ui, 100, 7"),
              (Calls{L"NotifyControl(ui, 100, 77)", L"NotifyControl(ui, 100, 78)"}));
}

TEST_F(OnlineSetOwnerTest, ANewConnectionMakesWhatWasReadOldUntilItIsReadAgain)
{
    ReadTheTorques();
    EXPECT_EQ(Describe(kOnlineMemory, 77, L"available"), L"1");
    owner.ForgetDevice();
    // An entry that goes again puts the old value back in the set, which does not make it the device's.
    ASSERT_EQ(Enter(77, L"60"), L"");
    owner.Discard();
    EXPECT_EQ(Describe(kOnlineMemory, 77, L"available") + Describe(kOnlineMemory, 78, L"available"), L"00");
    // Nor does it make the value any younger, whenever the parameter last changed.
    EXPECT_EQ(online.GetDeviceValueTime(77), std::chrono::sys_seconds{});

    communication.HandleCommunicationRequest({CommandDirection::Read, 79});
    EXPECT_EQ(Describe(kOnlineMemory, 77, L"available"), L"1");
}

TEST_F(OnlineSetOwnerTest, EveryConnectionMadeOnAnyRoadMakesWhatWasReadOld)
{
    // After the link has dropped, the next exchange connects anew, whatever it is, and may reach another actuator.
    bool cancelled = false;
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"a read of another record", [&] { communication.ReadParameter(10); }},
        {"the identity check", [&] { EXPECT_TRUE(model.GetIdentificationService()->Identify()); }},
        {"an upload", [&] { EXPECT_TRUE(model.GetUploadService()->PerformUploadFromDevice(cancelled)); }},
    };
    for (const auto& [road, connect] : roads) {
        SCOPED_TRACE(road);
        ASSERT_NO_THROW(ReadTheTorques());
        access.abortIndex = 52;
        EXPECT_THROW(communication.HandleCommunicationRequest({CommandDirection::Read, 79}), CBaseException);
        access.abortIndex = -1;
        const std::uint64_t device = owner.Device();

        ASSERT_NO_THROW(connect());
        EXPECT_NE(owner.Device(), device);
        EXPECT_EQ(Describe(kOnlineMemory, 77, L"available"), L"0");
        ASSERT_EQ(Enter(78, L"50"), L"");
        const OnlineWrite asked = Ask(79);
        EXPECT_TRUE(owner.MustReadBefore(asked)) << "77 and 79 would go out as the actuator before held them";
        owner.Drop(asked);
    }
}

TEST_F(OnlineSetOwnerTest, AWriteIsComposedOnceTheSetKnowsWhatTheDeviceHoldsOfItsRecord)
{
    const auto read = [&](ParameterId id) { return owner.Read(id, [&] { communication.ReadParameter(id); }); };
    const OnlineWrite torques = Ask(79);
    EXPECT_TRUE(owner.MustReadBefore(torques));
    // An answer that brings nothing teaches nothing, whatever was known before.
    access.emptyIndex = 52;
    EXPECT_FALSE(read(79));
    EXPECT_TRUE(owner.MustReadBefore(torques));
    access.emptyIndex = -1;
    EXPECT_TRUE(read(79));
    EXPECT_FALSE(owner.MustReadBefore(torques));
    access.emptyIndex = 52;
    EXPECT_FALSE(read(79));
    owner.Drop(torques);

    // The identification and maintenance call is the set's own: the device never tells it, and nothing need be read.
    const OnlineWrite call = Ask(Param::kImSupported);
    EXPECT_FALSE(owner.MustReadBefore(call));
    owner.Drop(call);
}

TEST_F(OnlineSetOwnerTest, ADownloadMakesWhatItChangesInTheDeviceUnknown)
{
    ReadTheTorques();
    // The device works out 78 from the dead band, and a download writes that from the offline set.
    IVirtualMemory& offline = model.GetParameters().GetMemory(kOfflineMemory);
    ParameterToSetUp(offline, Param::kDeadband).AddDependentParameter(ParameterToSetUp(offline, 78));
    {
        const COfflineSetOwner::CTransfer download(*model.GetOfflineSetOwner(),
                                                   COfflineSetOwner::TransferKind::Download);
        download.Move([&] { communication.WriteParameter(Param::kDeadband, false); });
    }

    ASSERT_EQ(Enter(77, L"60"), L"");
    const OnlineWrite asked = Ask(79);
    EXPECT_TRUE(owner.MustReadBefore(asked)) << "78 would go back to what the device held before the download";
    owner.Drop(asked);
}

TEST(OnlineWriteTest, AWriteWhoseAnswerDidNotComeMayHaveChangedTheDevice)
{
    // How the write of record 52 ends, and whether the project may still claim to match the actuator afterwards.
    const std::tuple<const char*, int DirectAccess::*, bool> cases[] = {
        {"taken", nullptr, true},
        {"refused with a negative answer", &DirectAccess::failingIndex, false},
        {"cut off on its way", &DirectAccess::abortIndex, true},
    };
    for (const auto& [ending, failure, written] : cases) {
        SCOPED_TRACE(ending);
        StartedModel run;
        CCommunicationService& communication = *run.model.GetCommunicationService();
        communication.ReadParameter(79);
        if (failure) {
            run.access.*failure = 52;
        }
        try {
            communication.WriteParameter(79, false);
        } catch (const CBaseException&) {
            // The write's values are not known in the online set: it reads them before it composes another write.
            EXPECT_EQ(run.Describe(kOnlineMemory, 77, L"available"), L"0");
        }
        EXPECT_EQ(run.model.GetOfflineSetOwner()->GetDataSetStatus().modifiedInDevice, written);
    }
}

TEST_F(OnlineSetOwnerTest, AParameterDocumentSetsTheOfflineSetAndNothingThatAWriteSends)
{
    ReadTheTorques();
    IExportService& exporter = *model.GetExportService();
    exporter.AddExportedParameter(77);
    CDTMParameterDocumentImpl document;
    document.LoadTemplate(L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
                          L"<DtmDevice/></FDT>");
    exporter.WriteExportedParameters(document);
    const xml::Document dom = document.GetDocument();
    dom.SetValueAt(L"//@writeAccess", L"1");
    const auto read = [&](const wchar_t* number) {
        dom.SetValueAt(L"//fdt:Variant/fdt:NumberData/@number", number);
        exporter.ReadExportedParameters(document);
    };

    read(L"65");
    EXPECT_EQ(std::stod(Describe(kOfflineMemory, 77)), 65);
    // The offline set's owner takes a refused value back.
    EXPECT_THROW(read(L"200"), CBaseException);
    EXPECT_EQ(std::stod(Describe(kOfflineMemory, 77)), 65);

    ASSERT_EQ(Enter(78, L"50"), L"");
    Write();
    EXPECT_EQ(calls.Get(L"Write"), (Calls{L"Write(52, 503204)"}));
}

TEST_F(OnlineSetOwnerTest, AnEntryThatIsNoNumberLeavesNoMarkInTheSet)
{
    ReadTheTorques();
    const auto shown = [&] { return model.GetUIService()->GetParameterDescription(kOnlineMemory, 77); };
    const std::wstring before = shown();
    EXPECT_EQ(Enter(77, L"abc"), L"The entry is not a number.");
    EXPECT_EQ(shown(), before);

    actuator.Set(52, rig::Hex("554604"));
    communication.HandleCommunicationRequest({CommandDirection::Read, 79});
    EXPECT_EQ(Describe(kOnlineMemory, 77), L"85");
    EXPECT_EQ(Describe(kOnlineMemory, 77, L"semanticError"), L"") << "fresh device values are shown as refused";
}

TEST_F(OnlineSetOwnerTest, AWriteThatComposesNothingLeavesItsEntriesToNoOtherWrite)
{
    ReadTheTorques();
    ASSERT_EQ(Enter(77, L"60"), L"");
    const OnlineWrite asked = Ask(79);
    // It runs and sends nothing, as a write of a parameter that is only read does, and then ends as a dropped one.
    EXPECT_FALSE(owner.Write(asked, [] {}));
    EXPECT_TRUE(owner.Drop(asked));
    EXPECT_FALSE(owner.Drop(asked)) << "The view hears of it once";
    EXPECT_EQ(std::stod(Describe(kOnlineMemory, 77)), 80);

    ASSERT_EQ(Enter(78, L"50"), L"");
    Write();
    EXPECT_EQ(calls.Get(L"Write"), (Calls{L"Write(52, 503204)"}));
}

TEST_F(OnlineSetOwnerTest, TheIdentityCheckJudgesWhatTheDeviceToldAndNoEntryStandsInForIt)
{
    // The maker that the actuator names, and what the user tries to enter in its place: through a view or the frame,
    // which is refused, since no write sends it; and on the owner's own road, which the check must see through.
    const std::tuple<const char*, const wchar_t*, bool> cases[] = {
        {"Dravelton Corp.", L"Someone Else", true},
        {"Othermaker Corp.", L"Dravelton Corp.", false},
    };
    for (const auto& [maker, entry, identified] : cases) {
        SCOPED_TRACE(maker);
        rig::Bytes identity = actuator.Get(33);
        const std::string name = std::string(maker) + std::string(16 - std::string(maker).size(), ' ');
        std::ranges::copy(name, identity.begin());
        actuator.Set(33, identity);
        ASSERT_EQ(model.GetIdentificationService()->Identify(), identified);

        EXPECT_EQ(Enter(Param::kManufacturer, entry), L"The parameter can only be read.");
        EXPECT_EQ(model.GetIdentificationService()->Identify(), identified);
        EXPECT_EQ(owner.Enter(Param::kManufacturer,
                              [&, value = entry](CPrimitiveParameter* parameter) {
                                  std::wstring objection;
                                  parameter->SetFromEngineeringValue(value, objection);
                                  return objection;
                              }),
                  L"");
        EXPECT_EQ(model.GetIdentificationService()->Identify(), identified);
        owner.Discard();
    }
}

TEST_F(OnlineSetOwnerTest, OnlyWhatAWriteSendsTakesAnEntry)
{
    // What the online control learns the actuator's kind from, and values that only a read brings, take no entry; a
    // value that can only be read and yet travels in a written record, as the stroke test's command does with its
    // target, is entered and sent as any other.
    const std::tuple<ParameterId, const wchar_t*, bool> cases[] = {
        {Param::kActuatorType, L"2", false},
        {Param::kActuatorId, L"3", false},
        {Param::kHardwareOptions, L"1", false},
        {Param::kPosition, L"40", false},
        {Param::kPstCommand, L"1", true},
        {Param::kPstTargetPosition, L"30", true},
        {Param::kValveManufacturer, L"Someone", true},
    };
    for (const auto& [id, value, taken] : cases) {
        SCOPED_TRACE(id);
        const std::wstring before = Describe(kOnlineMemory, id);
        EXPECT_EQ(Enter(id, value), taken ? L"" : L"The parameter can only be read.");
        EXPECT_EQ(Describe(kOnlineMemory, id) != before, taken);
        owner.Discard();
    }
}

TEST_F(OnlineSetOwnerTest, NoDescriptionOffersWhatTheEntryRefuses)
{
    // Every parameter of every set that a view can show, entered with what it holds: a control that is shown as
    // enabled takes an entry, and one that the entry refuses is shown as read-only.
    const std::wstring readOnly = L"The parameter can only be read.";
    ASSERT_EQ(Enter(Param::kActuatorType, L"1"), readOnly);
    for (const MemoryKey set : {kOfflineMemory, kOnlineMemory, kUserParameterMemory}) {
        for (const ParameterId id : model.GetParameters().GetMemory(set).GetParameterIds()) {
            if (Describe(set, id, L"tag").empty()) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "set " << set << ", parameter " << id);
            const bool enabled = Describe(set, id, L"enabled") != L"0";
            const bool refused = model.GetUIService()->SetEngineeringValue(set, id, Describe(set, id)) == readOnly;
            EXPECT_FALSE(enabled && refused) << "described as enabled, and refused";
        }
        owner.Discard();
    }
}

} // namespace
