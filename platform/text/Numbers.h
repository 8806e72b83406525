#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text, the same in every locale and with every C runtime.
namespace text {

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
/// "0x" announces a hexadecimal number and "0" an octal one.
constexpr int kRadixFromPrefix = 0;
/// More digits than a double holds, so that it survives the trip through text.
constexpr int kFullPrecision = 18;

enum class ParseFailure { Empty, Format, Range };

/// Throws std::invalid_argument "Input is empty", or std::runtime_error "Input format is not valid" or
/// "Value is out of range".
[[noreturn]] void ThrowParseFailure(ParseFailure failure);

/// The integer with which a text begins.
struct ScannedInteger {
    std::uint64_t magnitude = 0; ///< The largest value on overflow.
    bool negative = false;
    bool overflow = false;
    std::size_t length = 0; ///< Characters read; 0 when there is no number.

    template <std::integral T>
    constexpr bool Fits() const
    {
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        return !overflow && (negative ? std::is_signed_v<T> && magnitude <= kMax + 1 : magnitude <= kMax);
    }

    template <std::integral T>
    constexpr T As() const
    {
        return static_cast<T>(negative ? 0 - magnitude : magnitude);
    }
};

/// The decimal floating-point number with which a text begins.
struct ScannedDouble {
    double value = 0; ///< 0 when there is no number or it is out of range.
    bool outOfRange = false;
    std::size_t length = 0; ///< Characters read; 0 when there is no number.
};

/// Reads white space, a sign and digits, and stops at the first character that does not belong.
ScannedInteger ScanInteger(std::wstring_view text, int radix = kDecimal);
/// The same for a double. "nan", "inf" and hexadecimal forms are not numbers.
ScannedDouble ScanDouble(std::wstring_view text);

/// The whole text as a T, or ThrowParseFailure. White space may lead but not trail; an unsigned T takes no minus.
template <std::integral T>
T ParseInteger(std::wstring_view text, int radix = kDecimal)
{
    if (text.empty()) {
        ThrowParseFailure(ParseFailure::Empty);
    }
    const ScannedInteger number = ScanInteger(text, radix);
    if (number.length != text.size() || (number.negative && std::is_unsigned_v<T>)) {
        ThrowParseFailure(ParseFailure::Format);
    }
    if (!number.Fits<T>()) {
        ThrowParseFailure(ParseFailure::Range);
    }
    return number.As<T>();
}

template <std::integral T>
std::optional<T> TryParseInteger(std::wstring_view text, int radix = kDecimal)
{
    const ScannedInteger number = ScanInteger(text, radix);
    if (text.empty() || number.length != text.size() || !number.Fits<T>()) {
        return std::nullopt;
    }
    return number.As<T>();
}

double ParseDouble(std::wstring_view text);
std::optional<double> TryParseDouble(std::wstring_view text);

/// "1" and "true"; "0", "false" and the empty text. Case matters.
bool ParseBool(std::wstring_view text);
/// Nothing for a text that ParseBool refuses.
std::optional<bool> TryParseBool(std::wstring_view text);

/// Decimal digits; "1" or "0" for a bool.
template <std::integral T>
std::wstring ToString(T value)
{
    return std::to_wstring(+value);
}

/// As "%.*g".
std::wstring FormatGeneral(double value, int significantDigits = kFullPrecision);
/// As "%.*f".
std::wstring FormatFixed(double value, int decimals);
/// As "%.*e".
std::wstring FormatScientific(double value, int decimals);

} // namespace text
