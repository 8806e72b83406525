#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/export/ExportServiceBase.h"
#include "dtm/DeviceModel/transfer/DownloadService.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "interfaces/ParameterIds.h"
#include "tests/dtm/product/WholeModelTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// The roads by which a value reaches a set or the device.
enum class Road { OfflineEntry, OnlineEntry, Document, Download };

const char* NameOf(Road road)
{
    constexpr const char* kNames[] = {"offline entry", "online entry", "document", "download"};
    return kNames[static_cast<int>(road)];
}

/// What the actuator is, and whether the online set has learnt it, and its deadband and proportional band, before the
/// values are entered.
struct Device {
    int type;
    std::uint16_t options;
    std::string_view model;
    bool learnt = true;
};

constexpr std::uint16_t kArctic = 0x8000;
constexpr Device kRV{9, 0, "RV-40"};
constexpr Device kRVArctic{9, kArctic, "RV-40"};
constexpr Device kRVArcticNotLearnt{9, kArctic, "RV-40", false};
constexpr Device kJWArctic{6, kArctic, "JW-03"};
constexpr Device kJWVariant{11, 0, "JW-03"};
/// A model that no stroke time limits name.
constexpr Device kJWUnlisted{6, 0, "JW-09"};

/// A model that reaches an actuator of its own.
struct LimitsRun : StartedModel {
    ~LimitsRun() { EXPECT_EQ(access.owners, 0); }

    void Meet(const Device& device)
    {
        constexpr std::size_t kModelOffset = 18;
        actuator.SetTypeCode(device.type);
        actuator.Patch(rig::record::kIdentity, kModelOffset, rig::Ascii(device.model, 32));
        actuator.SetNumber(rig::field::kHardwareOptions, device.options);
        // A deadband of 2 and a proportional band of 5.
        actuator.Set(10, rig::Hex("40000000"));
        actuator.Set(11, rig::Hex("40A00000"));
        if (device.learnt) {
            communication.HandleCommunicationRequest({CommandDirection::Read, Param::kDeadband});
            communication.HandleCommunicationRequest({CommandDirection::Read, Param::kProportionalBand});
            // The identity's read brings the type and the model.
            communication.HandleCommunicationRequest({CommandDirection::Read, Param::kSerialNumber});
            communication.HandleCommunicationRequest({CommandDirection::Read, Param::kHardwareOptions});
        }
        calls.Take();
    }

    /// What the road objects to the value, empty where it takes it.
    std::wstring Objection(Road road, ParameterId id, const std::wstring& value)
    {
        switch (road) {
        case Road::OfflineEntry:
            return model.GetUIService()->SetEngineeringValue(kOfflineMemory, id, value);
        case Road::OnlineEntry:
            return model.GetUIService()->SetEngineeringValue(kOnlineMemory, id, value);
        case Road::Document:
            return ThroughDocument(id, value);
        case Road::Download:
            return ThroughDownload(id, value);
        }
        return L"no road";
    }

    CCommunicationService& communication = *model.GetCommunicationService();

private:
    std::wstring ThroughDocument(ParameterId id, const std::wstring& value)
    {
        IExportService& exporter = *model.GetExportService();
        exporter.AddExportedParameter(id);
        CDTMParameterDocumentImpl document;
        document.LoadTemplate(L"<FDT xmlns='x-schema:DTMParameterSchema.xml' "
                              L"xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><DtmDevice/></FDT>");
        exporter.WriteExportedParameters(document);
        // The parameter exported last is the last variable.
        const xml::Node variable = document.GetDocument().SelectAll(L"//fdt:DtmVariable").back();
        variable.SetValueAt(L".//@writeAccess", L"1");
        variable.SetValueAt(L".//fdt:Variant/fdt:NumberData/@number", value);
        try {
            exporter.ReadExportedParameters(document);
        } catch (const CBaseException& failure) {
            return failure.GetMessageText();
        }
        return {};
    }

    /// The offline value is applied, and the download writes it, or nothing at all.
    std::wstring ThroughDownload(ParameterId id, const std::wstring& value)
    {
        Edit(id, value);
        Apply();
        calls.Take();
        bool cancelled = false;
        if (model.GetDownloadService()->PerformDownloadToDevice(cancelled)) {
            EXPECT_THAT(calls.Get(L"SignalError"), IsEmpty());
            return {};
        }
        EXPECT_THAT(calls.Get(L"Write"), IsEmpty()) << "a refused download wrote";
        const Calls errors = calls.Get(L"SignalError");
        return errors.empty() ? L"failed without a word" : errors.front();
    }
};

TEST(LimitsTest, EveryRoadRefusesWhatTheActuatorThatItReachesWouldRefuse)
{
    using Entries = std::vector<std::pair<ParameterId, const wchar_t*>>;
    struct Case {
        Road road;
        Device device;
        /// The last is judged; those before it are taken.
        Entries entries;
        /// What the objection says; nothing where the value is taken.
        std::optional<std::wstring> refusal;
    };
    using enum Road;
    const std::wstring band = L"The value must lie between  4.50 and 100.00.";
    const std::wstring pushesBand = L"would then hold a value that cannot be entered.";
    const std::wstring usualDeadband = L"The value must lie between  0.50 and 50.00.";
    const std::wstring arcticRV = L"The value must lie between 60 and 100.";
    const std::wstring arcticJW = L"The value must lie between 50 and 100.";
    const Case cases[] = {
        // The proportional band lies above the deadband that the device holds. The offline set holds neither, and
        // its page keeps them apart by its own figures.
        {OnlineEntry, kRV, {{10, L"4"}, {11, L"3"}}, band},
        {OnlineEntry, kRV, {{10, L"40"}}, pushesBand},
        {OnlineEntry, kRV, {{11, L"10"}, {10, L"8"}}, std::nullopt},
        {OnlineEntry, kRVArcticNotLearnt, {{10, L"40"}}, std::nullopt},
        {OfflineEntry, kRV, {{10, L"4"}, {11, L"3"}}, std::nullopt},
        {Document, kRV, {{10, L"4.8"}}, std::nullopt},
        // The least deadband follows the type, which only the device tells.
        {OnlineEntry, kRV, {{10, L"0.2"}}, usualDeadband},
        {OnlineEntry, kJWVariant, {{10, L"0.2"}}, std::nullopt},
        {OfflineEntry, kRV, {{10, L"0.2"}}, std::nullopt},
        // The least torque of an arctic actuator.
        {OnlineEntry, kRVArctic, {{77, L"50"}}, arcticRV},
        {OnlineEntry, kJWArctic, {{78, L"45"}}, arcticJW},
        {OnlineEntry, kJWArctic, {{77, L"50"}}, std::nullopt},
        {OnlineEntry, kRV, {{77, L"45"}}, std::nullopt},
        {OnlineEntry, kRVArcticNotLearnt, {{77, L"50"}}, std::nullopt},
        {OfflineEntry, kRVArctic, {{77, L"50"}}, std::nullopt},
        {Download, kRVArctic, {{77, L"50"}}, arcticRV},
        {Download, kRVArcticNotLearnt, {{78, L"55"}}, arcticRV},
        {Download, kJWArctic, {{77, L"50"}}, std::nullopt},
        {Download, kRV, {{77, L"45"}}, std::nullopt},
        // The stroke times follow the model.
        {OnlineEntry, kJWArctic, {{75, L"10"}}, L"The value must lie between 15 and 60."},
        {OnlineEntry, kJWArctic, {{74, L"60"}}, std::nullopt},
        {OnlineEntry, kJWUnlisted, {{75, L"10"}}, std::nullopt},
        {OnlineEntry, kJWUnlisted, {{75, L"4"}}, L"The value must lie between 5 and 120."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(each.road) << ", type " << each.device.type << ", options "
                                        << each.device.options << ", " << each.device.model << ", "
                                        << each.entries.back().first << " = " << each.entries.back().second);
        LimitsRun run;
        run.Meet(each.device);
        for (const auto& [id, value] : std::span(each.entries).first(each.entries.size() - 1)) {
            ASSERT_EQ(run.Objection(each.road, id, value), L"") << id << " = " << value;
        }
        const auto& [id, value] = each.entries.back();
        const std::wstring objection = run.Objection(each.road, id, value);
        if (each.refusal) {
            EXPECT_THAT(objection, HasSubstr(*each.refusal));
        } else {
            EXPECT_EQ(objection, L"");
        }
    }
}

TEST(LimitsTest, ADownloadThatCannotLearnTheOptionsWritesNothingAndSaysSo)
{
    // A refused read, and an answer that brings nothing: the options that the limits read stay unknown.
    constexpr struct {
        bool refused;
        const wchar_t* said;
    } kCases[] = {{true, L"Communication with the device failed."}, {false, L"could not be read"}};
    for (const auto& [refused, said] : kCases) {
        SCOPED_TRACE(refused ? "refused" : "empty");
        LimitsRun run;
        run.Meet(kRVArcticNotLearnt);
        constexpr int kOptionsRecord = 38;
        (refused ? run.access.failingIndex : run.access.emptyIndex) = kOptionsRecord;
        bool cancelled = false;
        EXPECT_FALSE(run.model.GetDownloadService()->PerformDownloadToDevice(cancelled));
        EXPECT_EQ(run.calls.Get(L"Read"), (Calls{L"Read(33)", L"Read(38)"}));
        EXPECT_THAT(run.calls.Get(L"Write"), IsEmpty());
        EXPECT_THAT(run.calls.Get(L"SignalError"), testing::Contains(HasSubstr(said)));
    }
}

} // namespace
