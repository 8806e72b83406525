#include "dtm/DeviceModel/parameters/NumericFormat.h"

#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace {

/// Beyond this, the default format gives up its fixed point.
constexpr double kLargestFixedPoint = 1e9;

/// The first of the letters that the format holds as a conversion, or none.
wchar_t FindConversion(std::wstring_view format, std::wstring_view letters)
{
    for (const wchar_t letter : letters) {
        if (const auto position = format.find(letter); position != 0 && position != std::wstring_view::npos) {
            return letter;
        }
    }
    return L'\0';
}

std::wstring FormatTruncated(double value, std::wstring_view format, bool isSigned)
{
    const std::int64_t integer = TruncateToInteger(value);
    return isSigned ? text::Format(format, static_cast<std::int32_t>(integer))
                    : text::Format(format, static_cast<std::uint32_t>(integer));
}

std::wstring FormatInteger(double value, std::wstring_view format, bool isSigned)
{
    if (format.empty()) {
        return FormatTruncated(value, isSigned ? L"%d" : L"%u", isSigned);
    }
    switch (FindConversion(format, L"fdxu")) {
    case L'f':
        return text::Format(format, value);
    case L'u':
        return FormatTruncated(value, format, false);
    default:
        return FormatTruncated(value, format, isSigned);
    }
}

std::wstring FormatDefault(double value)
{
    if (std::abs(value) > kLargestFixedPoint) {
        return text::Format(L"%G", value);
    }
    const std::wstring fixed = text::Format(L"%01.2f", value);
    return fixed == L"-0.00" ? L"0.00" : fixed;
}

std::wstring FormatFloatingPoint(double value, std::wstring_view format)
{
    switch (format.empty() ? L'g' : FindConversion(format, L"gfdux")) {
    case L'g':
        return FormatDefault(value);
    case L'd':
    case L'x':
        return FormatTruncated(value, format, true);
    case L'u':
        return FormatTruncated(value, format, false);
    default:
        return text::Format(format, value);
    }
}

} // namespace

std::wstring FormatNumber(double value, std::wstring_view format, ValueType type)
{
    return IsFloatingPointType(type) ? FormatFloatingPoint(value, format)
                                     : FormatInteger(value, format, IsSignedType(type));
}

std::int64_t TruncateToInteger(double value)
{
    constexpr double kLimit = 0x1p63;
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -kLimit, std::nextafter(kLimit, 0.0)));
}
