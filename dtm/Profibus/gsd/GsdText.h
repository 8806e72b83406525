#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a GSD file writes numbers, byte lists and assignments.

/// A list of bytes as hexadecimal digits without separators: "0x13,0x23" and "19, 35" both give "1323". An item with
/// "0x" is taken as it is written, and any other that is no decimal number counts as 0.
std::wstring FormatConfiguration(std::wstring_view configuration);

/// In base 16 the value is unsigned, in lower case and may have the prefix "0x". Any other base is signed decimal.
std::wstring FormatNumber(std::int32_t value, int base, bool prefix, int minimumDigits);

/// The whole text as a number, or 0 when it is none. One that is too large gives the nearest limit.
std::int32_t StringToLong(std::wstring_view text, int base);

namespace Gsd {

/// As StringToLong, but whatever follows the number is ignored.
std::int32_t LeadingNumber(std::wstring_view text, int base);

std::wstring_view Trim(std::wstring_view text);

/// Keywords count in any letter case, and are compared in this form.
std::wstring Fold(std::wstring_view text);

/// The texts on either side of a separator.
struct Halves {
    std::wstring_view left;
    std::wstring_view right;
};

/// Splits at the first separator; nothing when there is none.
std::optional<Halves> Split(std::wstring_view text, wchar_t separator);

} // namespace Gsd
