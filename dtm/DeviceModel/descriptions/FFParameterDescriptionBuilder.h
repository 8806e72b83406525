#pragma once

#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"

/// Also describes the fieldbus value types, of which this device uses the value array.
class CFFParameterDescriptionBuilder final : public CParameterDescriptionBuilder {
public:
    using CParameterDescriptionBuilder::CParameterDescriptionBuilder;

private:
    void AddCustomAttributes(const CPrimitiveParameter& parameter, const xml::Node& element) const override;
    ParameterType GetCustomParameterType(const CPrimitiveParameter& parameter) const override;
};
