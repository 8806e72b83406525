/*
 * Fills an online parameter set with the catalogue in its constructor, so each test starts from
 * the same defaults. Tests fetch a parameter by id as the concrete type they name, and Enter
 * changes it through its engineering text. The set takes services, so services is declared first.
 */
#pragma once

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/VirtualMemory.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/product/catalogue/ParameterInitializer.h"
#include "tests/dtm/support/ImagesForTests.h"

#include <gtest/gtest.h>

/// A parameter set that holds the actuator's catalogue.
class ActuatorTables : public testing::Test {
protected:
    ActuatorTables() { CParameterInitializer(memory, &services, nullptr).Initialize(); }

    template <class Parameter = CPrimitiveParameter>
    Parameter& Get(ParameterId id)
    {
        // Casting a reference throws std::bad_cast if the parameter has another type.
        return dynamic_cast<Parameter&>(ImagesOf(memory).GetParameterToChange(id));
    }

    template <class Parameter = CPrimitiveParameter>
    const Parameter& Get(ParameterId id) const
    {
        return dynamic_cast<const Parameter&>(memory.GetPrimitiveParameter(id));
    }

    bool Enter(ParameterId id, const std::wstring& text)
    {
        std::wstring message;
        return Get(id).SetFromEngineeringValue(text, message);
    }

    CCommonServices services;
    CVirtualMemory memory{nullptr, services, L"OnlineParameters", true};
};
