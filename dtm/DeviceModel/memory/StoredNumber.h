#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <algorithm>
#include <bit>
#include <climits>

static_assert(std::endian::native == std::endian::little, "Numbers are stored as the processor holds them");

/// The lowest bytes of a number, least significant first.
template <class Number>
ByteView BytesOf(const Number& number, std::size_t count = sizeof(Number))
{
    return ByteView(reinterpret_cast<const std::uint8_t*>(&number), sizeof(Number)).first(count);
}

/// The number whose lowest bytes these are. Surplus bytes are ignored.
template <class Number>
Number NumberOf(ByteView bytes)
{
    Number number{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(Number)), reinterpret_cast<std::uint8_t*>(&number));
    return number;
}

/// The signed number that so many bytes, at most four, hold in two's complement.
constexpr std::int32_t SignExtend(std::uint32_t bits, std::size_t byteCount)
{
    const auto unusedBits = (sizeof(bits) - byteCount) * CHAR_BIT;
    return static_cast<std::int32_t>(bits << unusedBits) >> unusedBits;
}
