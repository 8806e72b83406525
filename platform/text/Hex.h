#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

/// Two upper-case digits for each byte, without separators.
std::wstring ToHex(std::span<const std::uint8_t> bytes);

/// Nothing unless the text consists of pairs of hexadecimal digits.
std::optional<std::vector<std::uint8_t>> FromHex(std::wstring_view text);

} // namespace text
