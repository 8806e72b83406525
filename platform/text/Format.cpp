#include "platform/text/Format.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace text {
namespace {

constexpr int kOctal = 8;
constexpr int kDefaultPrecision = 6;
/// Bounds widths and precisions, so that a pattern cannot ask for gigabytes.
constexpr int kLargestField = 1024;

/// What follows a percent sign.
struct Conversion {
    std::wstring_view flags;
    std::size_t width = 0;
    std::optional<int> precision;
    wchar_t type = 0;

    bool Has(wchar_t flag) const { return flags.find(flag) != flags.npos; }
    bool IsOneOf(std::wstring_view types) const { return types.find(type) != types.npos; }
};

/// A converted argument. Zeros are filled in between its two halves.
struct Field {
    std::wstring prefix;
    std::wstring body;
    bool takesZeros = false;
};

std::wstring_view TakeWhile(std::wstring_view& rest, std::wstring_view characters)
{
    const std::wstring_view taken = rest.substr(0, rest.find_first_not_of(characters));
    rest.remove_prefix(taken.size());
    return taken;
}

bool Take(std::wstring_view& rest, std::wstring_view start)
{
    const bool found = rest.starts_with(start);
    rest.remove_prefix(found ? start.size() : 0);
    return found;
}

int TakeNumber(std::wstring_view& rest)
{
    const std::uint64_t number = ScanInteger(TakeWhile(rest, L"0123456789")).magnitude;
    return static_cast<int>(std::min<std::uint64_t>(number, kLargestField));
}

std::optional<Conversion> TakeConversion(std::wstring_view& rest)
{
    Conversion conversion;
    conversion.flags = TakeWhile(rest, L"-+ 0#");
    conversion.width = TakeNumber(rest);
    if (Take(rest, L".")) {
        conversion.precision = TakeNumber(rest);
    }
    if (!Take(rest, L"I64") && !Take(rest, L"I32")) {
        TakeWhile(rest, L"hlLwzI");
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    conversion.type = rest.front();
    rest.remove_prefix(1);
    return conversion.IsOneOf(L"diuxXocsSfeEgG") ? std::optional(conversion) : std::nullopt;
}

std::wstring Sign(const Conversion& conversion, bool negative)
{
    if (negative) {
        return L"-";
    }
    return conversion.Has(L'+') ? L"+" : conversion.Has(L' ') ? L" " : L"";
}

void ToUpperCase(std::wstring& digits)
{
    for (wchar_t& digit : digits) {
        if (digit >= L'a' && digit <= L'z') {
            digit -= L'a' - L'A';
        }
    }
}

std::wstring Digits(std::uint64_t number, int radix)
{
    std::array<char, std::numeric_limits<std::uint64_t>::digits> digits{};
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number, radix).ptr;
    return std::wstring(digits.data(), end);
}

Field Convert(const Conversion& conversion, std::wstring_view text)
{
    const bool cut = conversion.precision && conversion.IsOneOf(L"sS");
    return {{}, std::wstring(cut ? text.substr(0, *conversion.precision) : text)};
}

Field Convert(const Conversion& conversion, double number)
{
    const int precision = conversion.precision.value_or(kDefaultPrecision);
    std::wstring body = conversion.type == L'f'     ? FormatFixed(number, precision)
                        : conversion.IsOneOf(L"eE") ? FormatScientific(number, precision)
                        : conversion.IsOneOf(L"gG") ? FormatGeneral(number, precision)
                                                    : FormatGeneral(number, std::numeric_limits<double>::digits10);
    if (conversion.IsOneOf(L"EG")) {
        ToUpperCase(body);
    }
    const bool negative = body.starts_with(L'-');
    return {Sign(conversion, negative), body.substr(negative ? 1 : 0), true};
}

/// The bits of the number as printf sees them, which is in the size of an int at least.
std::uint64_t UnsignedBits(const FormatArgument::Integer& number)
{
    return number.size <= sizeof(std::uint32_t) ? static_cast<std::uint32_t>(number.bits) : number.bits;
}

Field Convert(const Conversion& conversion, const FormatArgument::Integer& number)
{
    const bool negative = number.isSigned && static_cast<std::int64_t>(number.bits) < 0;
    const std::uint64_t magnitude = negative ? 0 - number.bits : number.bits;
    if (conversion.type == L'c') {
        return {{}, std::wstring(1, static_cast<wchar_t>(number.bits))};
    }
    if (conversion.IsOneOf(L"feEgG")) {
        return Convert(conversion, negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude));
    }

    Field field{.takesZeros = !conversion.precision};
    if (conversion.IsOneOf(L"uxXo")) {
        const int radix = conversion.type == L'u' ? kDecimal : conversion.type == L'o' ? kOctal : kHexadecimal;
        field.body = Digits(UnsignedBits(number), radix);
        if (conversion.Has(L'#') && number.bits != 0 && radix != kDecimal) {
            field.prefix = radix == kOctal ? L"0" : std::wstring{L'0', conversion.type};
        }
    } else {
        field.prefix = Sign(conversion, negative);
        field.body = Digits(magnitude, kDecimal);
    }
    if (conversion.type == L'X') {
        ToUpperCase(field.body);
    }
    const std::size_t leastDigits = conversion.precision.value_or(0);
    field.body.insert(0, std::max(leastDigits, field.body.size()) - field.body.size(), L'0');
    return field;
}

std::wstring Pad(const Conversion& conversion, const Field& field)
{
    const std::size_t length = field.prefix.size() + field.body.size();
    const std::size_t missing = std::max(conversion.width, length) - length;
    if (conversion.Has(L'-')) {
        return field.prefix + field.body + std::wstring(missing, L' ');
    }
    if (conversion.Has(L'0') && field.takesZeros) {
        return field.prefix + std::wstring(missing, L'0') + field.body;
    }
    return std::wstring(missing, L' ') + field.prefix + field.body;
}

} // namespace

std::wstring FormatList(std::wstring_view pattern, std::initializer_list<FormatArgument> arguments)
{
    std::wstring result;
    const FormatArgument* next = arguments.begin();
    for (std::size_t percent = pattern.find(L'%'); percent != pattern.npos; percent = pattern.find(L'%')) {
        result += pattern.substr(0, percent);
        pattern.remove_prefix(percent + 1);

        std::wstring_view rest = pattern;
        const std::optional<Conversion> conversion = TakeConversion(rest);
        if (conversion && next != arguments.end()) {
            const auto convert = [&](const auto& value) { return Convert(*conversion, value); };
            result += Pad(*conversion, std::visit(convert, next++->Get()));
            pattern = rest;
        } else {
            result += L'%';
            Take(pattern, L"%");
        }
    }
    return result.append(pattern);
}

} // namespace text
