#pragma once

#include "interfaces/ValueType.h"

#include <cfloat>
#include <cstddef>
#include <stdexcept>

/// The size and the natural range of a type in which numbers are stored.
struct ValueTypeTraits {
    ValueType type;
    std::size_t size;
    double minimum;
    double maximum;
};

// clang-format off
inline constexpr ValueTypeTraits kValueTypeTraits[] = {
    {ValueType::UInt8,  1, 0,              255},
    {ValueType::UInt16, 2, 0,              65'535},
    {ValueType::UInt24, 3, 0,              16'777'215},
    {ValueType::UInt32, 4, 0,              4'294'967'295},
    {ValueType::Int8,   1, -128,           127},
    {ValueType::Int16,  2, -32'768,        32'767},
    {ValueType::Int24,  3, -8'388'608,     8'388'607},
    {ValueType::Int32,  4, -2'147'483'648, 2'147'483'647},
    {ValueType::Float,  4, -FLT_MAX,       FLT_MAX},
    {ValueType::Double, 8, -DBL_MAX,       DBL_MAX},
};
// clang-format on

/// Indexes, enumerations and bit enumerations are stored as the unsigned integer of their width.
constexpr ValueType StorageTypeOf(ValueType type)
{
    const auto unsignedLike = [type](ValueType narrowest) {
        const int step = static_cast<int>(type) - static_cast<int>(narrowest);
        return static_cast<ValueType>(static_cast<int>(ValueType::UInt8) + step);
    };
    if (IsIndexType(type)) {
        return unsignedLike(ValueType::Index8);
    }
    if (IsEnumType(type)) {
        return unsignedLike(ValueType::Enum8);
    }
    return IsBitEnumType(type) ? unsignedLike(ValueType::BitEnum8) : type;
}

/// The traits of the number in which a value of the type is stored.
constexpr ValueTypeTraits TraitsOf(ValueType type)
{
    for (const auto& traits : kValueTypeTraits) {
        if (traits.type == StorageTypeOf(type)) {
            return traits;
        }
    }
    throw std::invalid_argument("The value type is not stored as a number");
}
