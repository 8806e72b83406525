#include "dtm/Profibus/gsd/GsdText.h"

#include "dtm/foundation/text/StringUtilities.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <cwctype>
#include <limits>

namespace {

constexpr std::wstring_view kHexPrefix = L"0x";

std::int32_t Saturate(const text::ScannedInteger& number)
{
    using Limits = std::numeric_limits<std::int32_t>;
    if (number.Fits<std::int32_t>()) {
        return number.As<std::int32_t>();
    }
    return number.negative ? Limits::min() : Limits::max();
}

std::wstring FormatItem(std::wstring_view item)
{
    if (text::Contains(item, kHexPrefix)) {
        return std::wstring(item.substr(kHexPrefix.size()));
    }
    constexpr int kByteValues = 256;
    const std::int32_t value = StringToLong(item, text::kDecimal);
    return FormatNumber(value, text::kHexadecimal, false, 2 + 2 * (value / kByteValues));
}

} // namespace

std::wstring FormatConfiguration(std::wstring_view configuration)
{
    std::wstring digits;
    do {
        const auto [item, rest] = Gsd::Split(configuration, L',').value_or(Gsd::Halves{configuration, {}});
        digits += FormatItem(Gsd::Trim(item));
        configuration = Gsd::Trim(rest);
    } while (!configuration.empty());
    return digits;
}

std::wstring FormatNumber(std::int32_t value, int base, bool prefix, int minimumDigits)
{
    // The digit count can come from a file.
    constexpr int kMostDigits = 28;
    const std::wstring precision = L"%." + text::ToString(std::clamp(minimumDigits, 1, kMostDigits));
    if (base != text::kHexadecimal) {
        return text::Format(precision + L'd', value);
    }
    return std::wstring(prefix ? kHexPrefix : L"") + text::Format(precision + L'x', static_cast<std::uint32_t>(value));
}

std::int32_t StringToLong(std::wstring_view text, int base)
{
    const text::ScannedInteger number = text::ScanInteger(text, base);
    return number.length == text.size() ? Saturate(number) : 0;
}

namespace Gsd {

std::int32_t LeadingNumber(std::wstring_view text, int base)
{
    return Saturate(text::ScanInteger(text, base));
}

std::wstring_view Trim(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::iswspace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::wstring Fold(std::wstring_view text)
{
    return CStringUtilities::ToLower(text);
}

std::optional<Halves> Split(std::wstring_view text, wchar_t separator)
{
    const std::size_t position = text.find(separator);
    if (position == text.npos) {
        return std::nullopt;
    }
    return Halves{text.substr(0, position), text.substr(position + 1)};
}

} // namespace Gsd
