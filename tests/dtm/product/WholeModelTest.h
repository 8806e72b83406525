#pragma once

#include "dtm/DeviceModel/storage/PersistenceService.h"
#include "dtm/DeviceModel/transfer/IIdentificationService.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/DeviceModel/ui/IUIService.h"
#include "dtm/Profibus/access/ProfibusPAUtilities.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "platform/system/Paths.h"
#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"
#include "rig/actuator/Actuator.h"
#include "tests/dtm/support/FakeHost.h"
#include "tests/dtm/support/ImagesForTests.h"

#include <gtest/gtest.h>

#include <functional>

using Calls = CallLog::Calls;

/// A parameter of one of the model's sets, to give it hooks and dependents as the set's maker does.
inline CPrimitiveParameter& ParameterToSetUp(IVirtualMemory& set, ParameterId id)
{
    return ImagesOf(set).GetParameterToChange(id);
}

/// A DP-V1 access straight to a simulated actuator. It records "Read(52)" and "Write(52, 504604)".
class DirectAccess : public CProfibusPAUtilities {
public:
    DirectAccess(rig::Actuator& actuator, CallLog& calls) : m_actuator(actuator), m_calls(calls) {}

    bool IsConnected() const override { return m_connected; }
    void QuickConnect() override { m_connected = true; }
    bool ObtainOwnership(std::uint32_t) override
    {
        if (whileObtaining) {
            whileObtaining();
        }
        return isFree && ++owners;
    }
    void ReleaseOwnership() override { --owners; }

    std::wstring ReadFromDevice(std::uint8_t slot, std::uint8_t index) override
    {
        m_calls.Record(L"Read", {std::to_wstring(index)});
        FailAt(index);
        return index == emptyIndex ? L"" : text::FromUtf8(rig::ToHex(m_actuator.ReadFromBus({slot, index}).value()));
    }

    void WriteToDevice(std::uint8_t slot, std::uint8_t index, std::wstring_view data) override
    {
        m_calls.Record(L"Write", {std::to_wstring(index), data});
        FailAt(index);
        EXPECT_TRUE(m_actuator.WriteFromBus({slot, index}, rig::Hex(text::ToUtf8(data))));
    }

    /// Runs on the exchange's way to the bus, before its request is composed.
    std::function<void()> whileObtaining;
    bool isFree = true;
    int owners = 0;
    int failingIndex = -1;
    int emptyIndex = -1;
    /// The exchange at which the link drops.
    int abortIndex = -1;

private:
    void FailAt(int index)
    {
        if (index == failingIndex) {
            throw CBaseException(L"DirectAccess", ErrorCode::Dpv1Error);
        }
        if (index == abortIndex) {
            m_connected = false;
            throw CBaseException(L"DirectAccess", ErrorCode::ConnectionAborted);
        }
    }

    rig::Actuator& m_actuator;
    CallLog& m_calls;
    bool m_connected = false;
};

/// The actuator's device model, started in a fake DTM.
struct StartedModel : FakeHost {
    StartedModel()
    {
        GetLanguageSupport().SetLanguageFromFile(CombinePath(GetModuleDirectory(nullptr), L"XML\\Language.xml"),
                                                 L"1033");
        deviceType = &type;
        model.InitializeWithDTM(this, &access, UIServiceKind::MenuBuilder, L"offline", L"online");
        calls.Take();
    }

    std::wstring Describe(MemoryKey set, ParameterId id, std::wstring_view attribute = L"value") const
    {
        return xml::Document::Parse(model.GetUIService()->GetParameterDescription(set, id)).Root().Attribute(attribute);
    }

    void Edit(ParameterId id, const std::wstring& value) const
    {
        EXPECT_EQ(model.GetUIService()->SetEngineeringValue(kOfflineMemory, id, value), L"");
    }

    void Apply() { model.GetOfflineSetOwner()->Apply(); }

    IDataSetState* Callback_GetDataSet() override { return model.GetOfflineSetOwner(); }
    /// The DTM's check asks the model's identification service.
    bool Callback_IdentifyDevice() override { return model.GetIdentificationService()->Identify(); }

    CDeviceType type{L"<fdt:DtmDeviceType xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:VersionInformation "
                     L"name='RV' vendor='Dravelton' version='1.2' date='2020-02-03'/></fdt:DtmDeviceType>",
                     nullptr};
    rig::Actuator actuator;
    DirectAccess access{actuator, calls};
    CProfibusDeviceModel model;
};

/// The value of the parameter in a stored data set.
inline std::wstring Stored(std::wstring_view dataSet, ParameterId id)
{
    StartedModel restored;
    restored.model.GetPersistenceService()->ReadFromXML(dataSet);
    return restored.Describe(kOfflineMemory, id);
}

/// The value of the parameter in the data set that a Save stores.
inline std::wstring Stored(const StartedModel& source, ParameterId id)
{
    return Stored(source.model.GetPersistenceService()->WriteToXML(), id);
}

class WholeModelTest : public testing::Test, protected StartedModel {
protected:
    ~WholeModelTest() override { EXPECT_EQ(access.owners, 0); }
};
