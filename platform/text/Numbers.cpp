#include "platform/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace text {
namespace {

constexpr int kOctal = 8;
constexpr int kLargestRadix = 36;

/// The white space and the sign in front of a number.
struct Lead {
    std::size_t length;
    bool negative;
};

Lead ScanLead(std::wstring_view text)
{
    const std::size_t blanks = std::min(text.find_first_not_of(L" \t\n\v\f\r"), text.size());
    const bool negative = text.substr(blanks).starts_with(L'-');
    const bool hasSign = negative || text.substr(blanks).starts_with(L'+');
    return {blanks + (hasSign ? 1 : 0), negative};
}

bool IsDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

bool IsLetter(wchar_t character)
{
    return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z');
}

/// The leading characters that can belong to a number, as std::from_chars wants them.
std::string NarrowStart(std::wstring_view text)
{
    const auto end = std::ranges::find_if_not(text, [](wchar_t character) {
        return IsDigit(character) || IsLetter(character) || character == L'.' || character == L'+' || character == L'-';
    });
    return std::string(text.begin(), end);
}

bool HasHexadecimalPrefix(std::wstring_view text)
{
    return (text.starts_with(L"0x") || text.starts_with(L"0X")) &&
           text.find_first_of(L"0123456789ABCDEFabcdef", 2) == 2;
}

std::wstring FormatDouble(double value, std::chars_format format, int precision)
{
    constexpr int kLongestWithoutDecimals = std::numeric_limits<double>::max_exponent10 + sizeof "-0.";
    precision = std::max(precision, 0);
    std::string digits(kLongestWithoutDecimals + precision, '\0');
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value, format, precision).ptr;
    return std::wstring(digits.data(), end);
}

} // namespace

void ThrowParseFailure(ParseFailure failure)
{
    if (failure == ParseFailure::Empty) {
        throw std::invalid_argument("Input is empty");
    }
    throw std::runtime_error(failure == ParseFailure::Range ? "Value is out of range" : "Input format is not valid");
}

ScannedInteger ScanInteger(std::wstring_view text, int radix)
{
    auto [start, negative] = ScanLead(text);
    if ((radix == kRadixFromPrefix || radix == kHexadecimal) && HasHexadecimalPrefix(text.substr(start))) {
        radix = kHexadecimal;
        start += 2;
    } else if (radix == kRadixFromPrefix) {
        radix = text.substr(start).starts_with(L'0') ? kOctal : kDecimal;
    }
    if (radix < 2 || radix > kLargestRadix) {
        return {};
    }

    const std::string digits = NarrowStart(text.substr(start));
    std::uint64_t magnitude = std::numeric_limits<std::uint64_t>::max();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, radix);
    if (error == std::errc::invalid_argument) {
        return {};
    }
    return {magnitude, negative, error == std::errc::result_out_of_range, start + (end - digits.data())};
}

ScannedDouble ScanDouble(std::wstring_view text)
{
    const auto [start, negative] = ScanLead(text);
    const std::string digits = NarrowStart(text.substr(start));
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) {
        return {};
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::invalid_argument) {
        return {};
    }
    const std::size_t length = start + (end - digits.data());
    if (error == std::errc::result_out_of_range) {
        return {0, true, length};
    }
    return {negative ? -value : value, false, length};
}

double ParseDouble(std::wstring_view text)
{
    if (text.empty()) {
        ThrowParseFailure(ParseFailure::Empty);
    }
    const ScannedDouble number = ScanDouble(text);
    if (number.length != text.size()) {
        ThrowParseFailure(ParseFailure::Format);
    }
    if (number.outOfRange) {
        ThrowParseFailure(ParseFailure::Range);
    }
    return number.value;
}

std::optional<double> TryParseDouble(std::wstring_view text)
{
    const ScannedDouble number = ScanDouble(text);
    if (text.empty() || number.length != text.size() || number.outOfRange) {
        return std::nullopt;
    }
    return number.value;
}

bool ParseBool(std::wstring_view text)
{
    const std::optional<bool> flag = TryParseBool(text);
    if (!flag) {
        ThrowParseFailure(ParseFailure::Format);
    }
    return *flag;
}

std::optional<bool> TryParseBool(std::wstring_view text)
{
    if (text == L"1" || text == L"true") {
        return true;
    }
    if (text == L"0" || text == L"false" || text.empty()) {
        return false;
    }
    return std::nullopt;
}

std::wstring FormatGeneral(double value, int significantDigits)
{
    return FormatDouble(value, std::chars_format::general, significantDigits);
}

std::wstring FormatFixed(double value, int decimals)
{
    return FormatDouble(value, std::chars_format::fixed, decimals);
}

std::wstring FormatScientific(double value, int decimals)
{
    return FormatDouble(value, std::chars_format::scientific, decimals);
}

} // namespace text
