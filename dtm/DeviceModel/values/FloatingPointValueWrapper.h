/*
 * Declares the wrapper for both precisions, with the storage type as template argument, which also
 * selects the C++ type behind every load and store.
 */
#pragma once

#include "dtm/DeviceModel/values/ValueWrapper.h"

#include <type_traits>

/// An IEEE 754 number of single or double precision. It takes the narrow integers too, which it holds exactly.
template <ValueType Type>
class CFloatingPointValueWrapper final : public CValueWrapper {
public:
    // The size is 4 bytes for Float and 8 for Double.
    CFloatingPointValueWrapper(ParameterId id, IVirtualMemory& memory) : CValueWrapper(Type, sizeof(Number), id, memory)
    {
    }

    std::wstring ToString() const override;

    float GetFloat() const override;
    // Suits both precisions, since a float widens to double without loss.
    double GetDouble() const override { return Load(); }
    double GetDoubleIn(ValueImage image) const override { return Load(image); }

    void SetInt8(std::int8_t value) override { Store(value); }
    void SetInt16(std::int16_t value) override { Store(value); }
    void SetUInt8(std::uint8_t value) override { Store(value); }
    // In a Double value the float keeps its own rounding: 0.1f is stored as about 0.100000001, not
    // as 0.1.
    void SetFloat(float value) override { Store(value); }
    void SetDouble(double value) override;

private:
    using Number = std::conditional_t<Type == ValueType::Float, float, double>;

    Number Load(ValueImage image = ValueImage::Working) const;
    void Store(Number value);
};

using CFloatValueWrapper = CFloatingPointValueWrapper<ValueType::Float>;
using CDoubleValueWrapper = CFloatingPointValueWrapper<ValueType::Double>;
