#include "dtm/foundation/text/Conversions.h"

#include "platform/text/Hex.h"
#include "platform/text/Strings.h"

#include <stdexcept>

std::int32_t CConversions::to_long(std::wstring_view text, int radix)
{
    return text::ParseInteger<std::int32_t>(text, radix);
}

std::int32_t CConversions::to_int(std::wstring_view text, int radix)
{
    return to_long(text, radix);
}

std::uint32_t CConversions::to_ulong(std::wstring_view text, int radix)
{
    return text::ParseInteger<std::uint32_t>(text, radix);
}

std::uint32_t CConversions::to_uint(std::wstring_view text, int radix)
{
    return to_ulong(text, radix);
}

std::uint16_t CConversions::to_ushort(std::wstring_view text, int radix)
{
    return text::ParseInteger<std::uint16_t>(text, radix);
}

std::uint8_t CConversions::to_byte(std::wstring_view text, int radix)
{
    return text::ParseInteger<std::uint8_t>(text, radix);
}

std::uint8_t CConversions::to_byte_bstr(std::wstring_view text, int radix)
{
    return to_byte(text, radix);
}

double CConversions::to_double(std::wstring_view text)
{
    return text::ParseDouble(text);
}

bool CConversions::to_bool(std::wstring_view text)
{
    return text::ParseBool(text);
}

std::vector<std::uint8_t> CConversions::to_byte_array(std::wstring_view hex, bool removeBlanks)
{
    const std::wstring digits = removeBlanks ? remove_blanks(hex) : std::wstring(hex);
    if (digits.size() % 2 != 0) {
        throw std::invalid_argument("Invalid argument at CConversions::to_byte_array");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::wstring_view rest = digits; !rest.empty(); rest.remove_prefix(2)) {
        // Each pair is read as a number, so " F" and "-1" pass too.
        bytes.push_back(static_cast<std::uint8_t>(to_long(rest.substr(0, 2), text::kHexadecimal)));
    }
    return bytes;
}

std::wstring CConversions::remove_blanks(std::wstring_view text)
{
    return text::ReplaceAll(text, L" ", L"");
}

std::wstring CConversions::to_string_variant_bool(VARIANT_BOOL value)
{
    return is_variant_true(value) ? L"VARIANT_TRUE" : L"VARIANT_FALSE";
}

std::wstring CConversions::to_hex_string(std::span<const std::uint8_t> bytes)
{
    return text::ToHex(bytes);
}

std::wstring CConversions::to_hex_string(const std::uint8_t* bytes, std::size_t count)
{
    if ((bytes == nullptr) != (count == 0)) {
        throw std::invalid_argument("Input values are inconsistent");
    }
    return text::ToHex({bytes, count});
}
