#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The rig's own way of writing bytes down. It shares nothing with the product's, so that the two cannot agree on a
// mistake. Numbers are big-endian, as on the bus.
namespace rig {

using Bytes = std::vector<std::uint8_t>;

/// Reads pairs of hexadecimal digits, with or without blanks between them, or throws.
Bytes Hex(std::string_view digits);
/// Upper case, without blanks.
std::string ToHex(const Bytes& bytes);

Bytes U8(std::uint32_t value);
Bytes U16(std::uint32_t value);
Bytes U32(std::uint32_t value);
Bytes F32(float value);
/// Cut or padded to `length`.
Bytes Ascii(std::string_view text, std::size_t length, char padding = ' ');
Bytes Join(std::initializer_list<Bytes> pieces);
Bytes Repeat(const Bytes& piece, std::size_t times);

/// These throw when the bytes end too soon.
std::uint32_t NumberAt(const Bytes& bytes, std::size_t offset, std::size_t size);
float FloatAt(const Bytes& bytes, std::size_t offset);

} // namespace rig
