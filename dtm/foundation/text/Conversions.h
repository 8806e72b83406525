#pragma once

#include "platform/com/Variant.h"
#include "platform/text/Numbers.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Texts to numbers, flags and bytes, and back. Bad input throws the standard exceptions of text::ThrowParseFailure.
class CConversions {
public:
    CConversions() = delete;

    static std::int32_t to_long(std::wstring_view text, int radix = text::kDecimal);
    static std::int32_t to_int(std::wstring_view text, int radix = text::kDecimal);
    static std::uint32_t to_ulong(std::wstring_view text, int radix = text::kDecimal);
    static std::uint32_t to_uint(std::wstring_view text, int radix = text::kDecimal);
    static std::uint16_t to_ushort(std::wstring_view text, int radix = text::kDecimal);
    static std::uint8_t to_byte(std::wstring_view text, int radix = text::kDecimal);
    static std::uint8_t to_byte_bstr(std::wstring_view text, int radix = text::kDecimal);
    static double to_double(std::wstring_view text);
    static bool to_bool(std::wstring_view text);
    static std::vector<std::uint8_t> to_byte_array(std::wstring_view hex, bool removeBlanks = false);
    static std::wstring remove_blanks(std::wstring_view text);

    static std::wstring to_string_long(std::int32_t value) { return text::ToString(value); }
    static std::wstring to_string_int(std::int32_t value) { return text::ToString(value); }
    static std::wstring to_string_ulong(std::uint32_t value) { return text::ToString(value); }
    static std::wstring to_string_uint(std::uint32_t value) { return text::ToString(value); }
    static std::wstring to_string_byte(std::uint8_t value) { return text::ToString(value); }
    static std::wstring to_string_double(double value) { return text::FormatGeneral(value); }
    static std::wstring to_string_bool(bool value) { return text::ToString(value); }
    static std::wstring to_string_variant_bool(VARIANT_BOOL value);
    static std::wstring to_string_bstr(std::wstring_view text) { return std::wstring(text); }
    static std::wstring to_hex_string(std::span<const std::uint8_t> bytes);
    /// Throws std::invalid_argument unless there are both bytes and a count, or neither.
    static std::wstring to_hex_string(const std::uint8_t* bytes, std::size_t count);

    static constexpr VARIANT_BOOL to_variant_bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
    static constexpr bool is_variant_true(VARIANT_BOOL value) { return value == VARIANT_TRUE; }
};
