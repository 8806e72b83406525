/*
 * Declares one wrapper for eight integer types. The template argument fixes width, range and sign
 * at compile time, and the private helpers carry values as 64-bit integers, so that signed and
 * unsigned types share the same code.
 */
#pragma once

#include "dtm/DeviceModel/values/ValueTypeTraits.h"
#include "dtm/DeviceModel/values/ValueWrapper.h"

/// An integer of 8 to 32 bits. GetUInt32 and SetUInt32 suit every unsigned width, GetInt32 and SetInt32 every signed
/// one, and GetDouble all of them.
template <ValueType Type>
class CIntegerValueWrapper final : public CValueWrapper {
public:
    CIntegerValueWrapper(ParameterId id, IVirtualMemory& memory) : CValueWrapper(Type, kTraits.size, id, memory) {}

    std::wstring ToString() const override;

    std::int8_t GetInt8() const override;
    std::int16_t GetInt16() const override;
    std::int32_t GetInt32() const override;
    std::uint8_t GetUInt8() const override;
    std::uint16_t GetUInt16() const override;
    std::uint32_t GetUInt32() const override;
    double GetDouble() const override;
    // Exact for each type, since a double represents all integers of 32 bits.
    double GetDoubleIn(ValueImage image) const override { return static_cast<double>(Load(image)); }

    void SetInt8(std::int8_t value) override;
    void SetInt16(std::int16_t value) override;
    void SetInt32(std::int32_t value) override;
    void SetUInt8(std::uint8_t value) override;
    void SetUInt16(std::uint16_t value) override;
    void SetUInt32(std::uint32_t value) override;

private:
    // Evaluated at compile time, so a type that is not stored as a number does not compile. The
    // traits give the size for the constructor and the bounds for Fits.
    static constexpr ValueTypeTraits kTraits = TraitsOf(Type);
    static constexpr bool kSigned = IsSignedType(Type);

    // Both bounds are included. The setters pass integers of at most 32 bits, which convert to
    // double without rounding, so the comparison is exact at the limits.
    static bool Fits(double value) { return value >= kTraits.minimum && value <= kTraits.maximum; }
    // The 64-bit result holds both -2'147'483'648 and 4'294'967'295.
    std::int64_t Load(ValueImage image = ValueImage::Working) const;
    void Store(std::int64_t value);
};

using CUInt8ValueWrapper = CIntegerValueWrapper<ValueType::UInt8>;
using CUInt16ValueWrapper = CIntegerValueWrapper<ValueType::UInt16>;
using CUInt24ValueWrapper = CIntegerValueWrapper<ValueType::UInt24>;
using CUInt32ValueWrapper = CIntegerValueWrapper<ValueType::UInt32>;
using CInt8ValueWrapper = CIntegerValueWrapper<ValueType::Int8>;
using CInt16ValueWrapper = CIntegerValueWrapper<ValueType::Int16>;
using CInt24ValueWrapper = CIntegerValueWrapper<ValueType::Int24>;
using CInt32ValueWrapper = CIntegerValueWrapper<ValueType::Int32>;
