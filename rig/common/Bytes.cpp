/*
 * Converts between numbers, text and byte vectors. The number writers all go through BigEndian and
 * the readers through NumberAt, which keeps the byte order in one place for each direction. Floats
 * travel as their 32-bit pattern.
 */
#include "rig/common/Bytes.h"

#include <bit>
#include <charconv>
#include <climits>
#include <stdexcept>

namespace rig {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr int kRadix = 16;

// Fills from the last byte backwards, lowest bits first. Bits that do not fit are dropped: 0x12345
// in two bytes becomes 23 45.
Bytes BigEndian(std::uint32_t value, std::size_t size)
{
    Bytes bytes(size);
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, value >>= CHAR_BIT) {
        *byte = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

} // namespace

Bytes Hex(std::string_view digits)
{
    std::string packed(digits);
    std::erase(packed, ' ');
    Bytes bytes;
    for (std::size_t at = 0; at < packed.size(); at += 2) {
        const char* pair = packed.c_str() + at;
        // Both characters must be consumed. In "1G" parsing stops at the G, and with an odd number
        // of digits it stops at the terminating null, so both throw.
        if (std::from_chars(pair, pair + 2, bytes.emplace_back(), kRadix).ptr != pair + 2) {
            throw std::invalid_argument("Not hexadecimal: " + packed);
        }
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes)
{
    std::string digits;
    for (const std::uint8_t byte : bytes) {
        // The high half comes first: 0xA5 is 165, and 165 / 16 = 10 gives A, the remainder 5 gives
        // 5.
        digits += {kDigits[byte / kRadix], kDigits[byte % kRadix]};
    }
    return digits;
}

Bytes U8(std::uint32_t value)
{
    return BigEndian(value, sizeof(std::uint8_t));
}

Bytes U16(std::uint32_t value)
{
    return BigEndian(value, sizeof(std::uint16_t));
}

Bytes U32(std::uint32_t value)
{
    return BigEndian(value, sizeof(std::uint32_t));
}

Bytes F32(float value)
{
    return U32(std::bit_cast<std::uint32_t>(value));
}

Bytes Ascii(std::string_view text, std::size_t length, char padding)
{
    Bytes bytes(text.begin(), text.end());
    // Padding goes at the end, and a text that is too long loses its tail.
    bytes.resize(length, static_cast<std::uint8_t>(padding));
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> pieces)
{
    Bytes bytes;
    for (const Bytes& piece : pieces) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

Bytes Repeat(const Bytes& piece, std::size_t times)
{
    Bytes bytes;
    for (std::size_t done = 0; done < times; ++done) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

std::uint32_t NumberAt(const Bytes& bytes, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t at = offset; at < offset + size; ++at) {
        // Each step moves the earlier bytes up by eight bits, so 01 02 reads as 0x0102 = 258.
        // Beyond four bytes the first ones would be shifted out. The checked access is what throws
        // when the bytes end early.
        value = value << CHAR_BIT | bytes.at(at);
    }
    return value;
}

float FloatAt(const Bytes& bytes, std::size_t offset)
{
    return std::bit_cast<float>(NumberAt(bytes, offset, sizeof(float)));
}

} // namespace rig
