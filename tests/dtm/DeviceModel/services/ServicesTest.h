#pragma once

#include "dtm/DeviceModel/descriptions/FFParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/menu/MenuBuilder.h"
#include "dtm/DeviceModel/methods/MethodEnvironment.h"
#include "dtm/DeviceModel/methods/MethodStore.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "tests/dtm/DeviceModel/ModelTest.h"
#include "tests/dtm/support/Outline.h"

/// An online and an offline set that each hold a number (1), a choice (2), two flags (3) and a text (4), the method
/// "Calibrate" (90), and a UI service around them with the menu of "ui" begun. A key without a text reads as "##key".
class ServicesTest : public ModelTest {
protected:
    ServicesTest()
    {
        offline.SetUIManager(&ui);
        sets.AddMemory(offline, kOfflineMemory);
        Fill(factory);
        Fill(CParameterFactory(offline, nullptr));
        offline.CreateShadow();

        services.lookup.AddName(90, L"Calibrate");
        methods.methodStore->AddMethod(std::make_unique<RecordingMethod>(calls, L"Calibrate"), 90);

        menu.emplace(UIServiceEnvironment{sets, services, &operations});
        menu->SetCustomParameterDescriptionBuilder(std::make_unique<CFFParameterDescriptionBuilder>(&memory));
        menu->AddMenuEntry(L"ui", false);
    }

    CVirtualMemory offline{nullptr, services, L"OfflineParameters", false};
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
