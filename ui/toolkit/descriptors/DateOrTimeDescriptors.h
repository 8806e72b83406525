#pragma once

#include "ui/toolkit/descriptors/ParameterDescriptor.h"

#include <array>

/// The fields of all date and time types. Each type fills its own and leaves the others.
struct DateOrTimeFields {
    uint16_t year = 0;
    uint8_t month = 1;
    uint8_t day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// The two numbers of a time or a duration. Of a date and time, the first holds the milliseconds.
    int firstNumber = 0;
    int secondNumber = 0;
    int64_t timeValue = 0;
    std::array<int, 2> flags{};

    bool operator==(const DateOrTimeFields&) const = default;
};

/// A date or a time. A value that does not match the pattern of its type leaves the fields as they were.
class CDateOrTimeParameterDescriptor : public CParameterDescriptor {
public:
    CDateOrTimeParameterDescriptor(ViewType viewType, uint32_t parameterId, com::Ptr<IParameterAccess> access,
                                   std::wstring_view description);

    const DateOrTimeFields& GetFields() const { return m_fields; }

private:
    void ReadOwnAttributes(const xml::Node& controlData) final;

    DateOrTimeFields m_fields;
};

/// Adds nothing but a class for which a view can test.
template <ValueType>
class TDateOrTimeParameterDescriptor final : public CDateOrTimeParameterDescriptor {
public:
    using CDateOrTimeParameterDescriptor::CDateOrTimeParameterDescriptor;
};

using CDateParameterDescriptor = TDateOrTimeParameterDescriptor<ValueType::Date>;
using CTimeParameterDescriptor = TDateOrTimeParameterDescriptor<ValueType::Time>;
using CFFTimeValueParameterDescriptor = TDateOrTimeParameterDescriptor<ValueType::FFTimeValue>;
using CFFDateTimeParameterDescriptor = TDateOrTimeParameterDescriptor<ValueType::FFDateAndTime>;
using CFFDurationParameterDescriptor = TDateOrTimeParameterDescriptor<ValueType::FFDuration>;
