#pragma once

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/descriptions/FFParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/menu/MenuBuilder.h"
#include "dtm/DeviceModel/methods/MethodEnvironment.h"
#include "dtm/DeviceModel/methods/MethodStore.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "tests/dtm/DeviceModel/ModelTest.h"
#include "tests/dtm/support/FakeHost.h"
#include "tests/dtm/support/Outline.h"
#include "tests/dtm/support/ImagesForTests.h"

/// A bus that no exchange reaches. A write of the number (1) is known to it, so that the online set takes entries of
/// it.
class IdleBus : public CCommunicationService {
public:
    IdleBus(CParameters& sets, ICommonServices& services) : CCommunicationService(sets, nullptr, services, nullptr)
    {
        constexpr CommandId kWriteNumber = 100;
        auto command = std::make_unique<CCommand>(L"number");
        command->CreateTransaction().AddRequestItem({.kind = ItemKind::Parameter, .parameterId = 1});
        GetCommandAssembler().AddCommand(std::move(command), kWriteNumber);
        GetCommandSelector().RegisterParameterCommand(1, kWriteNumber, CommandDirection::Write);
    }
    void ExecuteReadCommand(const CCommandIdentifier&) override {}
    void ExecuteWriteCommand(const CCommandIdentifier&) override {}
};

/// An online and an offline set that each hold a number (1), a choice (2), two flags (3) and a text (4), their owners,
/// the method "Calibrate" (90), and a UI service around them with the menu of "ui" begun. A key without a text reads as
/// "##key".
class ServicesTest : public ModelTest {
protected:
    ServicesTest()
    {
        offline.SetUIManager(&ui);
        sets.AddMemory(offline, kOfflineMemory);
        Fill(factory);
        Fill(CParameterFactory(offline, nullptr));
        offlineOwner.BeginEditing();
        {
            // The device holds what the online set holds, as a read would have taught its owner.
            const CAutoLock lock(memory.GetLock());
            for (const ParameterId id : memory.GetParameterIds()) {
                const ByteView bytes = memory.GetPrimitiveParameter(id).GetValueBytes();
                memory.SetParameterValue(id, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            }
        }

        services.lookup.AddName(90, L"Calibrate");
        methods.methodStore->AddMethod(std::make_unique<RecordingMethod>(calls, L"Calibrate"), 90);

        menu.emplace(Environment(&operations));
        menu->SetCustomParameterDescriptionBuilder(std::make_unique<CFFParameterDescriptionBuilder>(&memory));
        menu->AddMenuEntry(L"ui", false);
    }

    /// Puts a value into the offline set as a loaded project does, past every check.
    void LoadOffline(ParameterId id, std::uint8_t byte)
    {
        offlineOwner.LoadImage([&](CBinaryBuffer& image) {
            image.Write(std::vector<std::uint8_t>{byte},
                        offline.GetPrimitiveParameter(id).GetValueWrapper().GetOffset());
        });
    }

    UIServiceEnvironment Environment(IOperations* executor)
    {
        return {sets, services, executor, offlineOwner, onlineOwner};
    }

    CVirtualMemory offline{nullptr, services, L"OfflineParameters", false};
    FakeHost host;
    IdleBus bus{sets, services};
    COfflineSetOwner offlineOwner{sets, ImagesOf(offline), host};
    COnlineSetOwner onlineOwner{memory, ImagesOf(memory), bus};
    CMethodEnvironment methods{services};
    COperations operations{methods};
    std::optional<CMenuBuilder> menu;
    FakeUserInfo user;

private:
    static void Fill(CParameterFactory creator)
    {
        CNumericParameter& number =
            *creator.CreateNumericParameterWithRange(1, L"Speed", ValueType::UInt8, 0, 100, 1, 7);
        number.SetLabel(L"speed");
        number.SetUnitKey(L"rpm");

        CEnumParameter& choice = *creator.CreateEnumParameter(2, L"Mode", ValueType::Enum8);
        choice.AddPossibleValue(5, L"slow", L"");
        choice.AddPossibleValue(9, L"fast", L"");
        choice.SetDefaultValue(9);
        choice.Initialize();

        CBitEnumParameter& flags = *creator.CreateBitEnumParameter(3, L"Flags", ValueType::BitEnum16);
        flags.AddPossibleValue(1, L"hot", L"help", EntryStatus::Failure);
        flags.AddPossibleValue(4, L"wet", L"");
        flags.SetDefaultValue(5);
        flags.Initialize();

        CStringParameter& name = *creator.CreateStringParameter(4, L"Name", ValueType::Ascii, 6);
        name.SetDefaultValue(L"ab");
        name.Initialize();
    }
};
