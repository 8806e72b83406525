#pragma once

#include "platform/text/Numbers.h"

#include <cstdint>
#include <string>
#include <string_view>

// Text to number. These throw "Input is empty", "Input format is not valid" or "Value is out of range".

inline int32_t StringToLong(std::wstring_view input, int base = text::kDecimal)
{
    return text::ParseInteger<int32_t>(input, base);
}

inline int StringToInt(std::wstring_view input, int base = text::kDecimal)
{
    return StringToLong(input, base);
}

inline uint32_t StringToULong(std::wstring_view input, int base = text::kDecimal)
{
    return text::ParseInteger<uint32_t>(input, base);
}

inline uint32_t StringToUInt32(std::wstring_view input, int base = text::kDecimal)
{
    return StringToULong(input, base);
}

inline uint16_t StringToUInt16(std::wstring_view input, int base = text::kDecimal)
{
    return text::ParseInteger<uint16_t>(input, base);
}

inline uint8_t StringToUInt8(std::wstring_view input, int base = text::kDecimal)
{
    return text::ParseInteger<uint8_t>(input, base);
}

inline double StringToDouble(std::wstring_view input)
{
    return text::ParseDouble(input);
}

inline bool StringToBool(std::wstring_view input)
{
    return text::ParseBool(input);
}

/// These two allow blanks on both sides, and count a number that does not fit as a fault of format.
int64_t StringToInt64(std::wstring_view input);
uint64_t StringToUInt64(std::wstring_view input);

/// Takes the leading decimal number and never fails: no digits give 0, and -1 or an overflow the largest value.
uint32_t StringToULongNoCheck(std::wstring_view input);

// Number to text.

inline std::wstring LongToBstr(int32_t value)
{
    return text::ToString(value);
}

inline std::wstring ULongToBstr(uint32_t value)
{
    return text::ToString(value);
}

inline std::wstring IntToBstr(int value)
{
    return text::ToString(value);
}

inline std::wstring UIntToBstr(unsigned value)
{
    return text::ToString(value);
}

inline std::wstring Int64ToBstr(int64_t value)
{
    return text::ToString(value);
}

inline std::wstring UInt64ToBstr(uint64_t value)
{
    return text::ToString(value);
}

/// The low eight bits.
inline std::wstring ByteToBstr(unsigned value)
{
    return text::ToString(static_cast<uint8_t>(value));
}

inline std::wstring BoolToBstr(bool value)
{
    return text::ToString(value);
}

inline std::wstring DoubleToBstr(double value)
{
    return text::FormatGeneral(value);
}

inline std::wstring DoubleToBstrFixed(double value, int decimals)
{
    return text::FormatFixed(value, decimals);
}
