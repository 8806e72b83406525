/*
 * Converts values between units by looking up one row of a fixed table and applying its linear
 * formula. Names decides whether a caller's unit matches a row, ignoring case and accepting the
 * spellings with a raised 2 or 3. The first row that fits both units is used, and rows are never
 * chained, so a pair without a row of its own comes back unconverted.
 */
#include "ui/shell/support/Units.h"

#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

/// result = (value + before) * times / over + after
struct Conversion {
    std::wstring_view from;
    std::wstring_view to;
    // With the defaults a row changes nothing, so each row states just the parts that differ. A
    // division is given as `over`, which keeps round factors exact: 1 / 100 has no exact binary
    // form, but 100 has.
    double times = 1;
    double over = 1;
    double before = 0;
    double after = 0;
};

constexpr double kFreezingFahrenheit = 32;
constexpr double kFreezingKelvin = 273.15;
constexpr double kKelvinPerFahrenheit = 0.5555555555555556;

// Each row works in one direction, so a new pair needs two rows. "cu cm" to "cu ft" has none and
// is not made up from the steps by way of "cu in".
constexpr Conversion kConversions[] = {
    {L"cm", L"mm", 10},
    {L"cm", L"in", 1, 2.54},
    {L"cm", L"m", 1, 100},
    {L"mm", L"cm", 1, 10},
    {L"mm", L"in", 1, 25.4},
    {L"mm", L"m", 1, 1000},
    {L"in", L"cm", 2.54},
    {L"in", L"mm", 25.4},
    {L"in", L"m", 0.0254},
    {L"m", L"cm", 100},
    {L"m", L"mm", 1000},
    {L"m", L"in", 1, 0.0254},

    {L"sq cm", L"sq mm", 100},
    {L"sq cm", L"sq in", 1, 6.4516},
    {L"sq mm", L"sq cm", 1, 100},
    {L"sq mm", L"sq in", 1, 645.16},
    {L"sq in", L"sq cm", 6.4516},
    {L"sq in", L"sq mm", 645.16},

    {L"cu cm", L"cu mm", 1000},
    {L"cu cm", L"cu in", 1, 16.387064},
    {L"cu mm", L"cu cm", 1, 1000},
    {L"cu mm", L"cu in", 1, 16387.064},
    {L"cu in", L"cu cm", 16.387064},
    {L"cu in", L"cu mm", 16387.064},
    {L"cu in", L"cu ft", 1, 1728},
    {L"cu ft", L"cu in", 1728},

    {L"°C", L"°F", 1.8, 1, 0, kFreezingFahrenheit},
    {L"°C", L"K", 1, 1, 0, kFreezingKelvin},
    {L"°F", L"°C", kKelvinPerFahrenheit, 1, -kFreezingFahrenheit},
    {L"°F", L"K", kKelvinPerFahrenheit, 1, -kFreezingFahrenheit, kFreezingKelvin},
    {L"K", L"°C", 1, 1, -kFreezingKelvin},
    {L"K", L"°F", 1.8, 1, -kFreezingKelvin, kFreezingFahrenheit},

    {L"ms", L"sec", 1, 1000},
    {L"ms", L"min", 1, 60000},
    {L"ms", L"hour", 1, 3600000},
    {L"sec", L"ms", 1000},
    {L"sec", L"sec"},
    {L"sec", L"min", 1, 60},
    {L"sec", L"hour", 1, 3600},
    {L"sec", L"days", 1, 86400},
    {L"sec", L"years", 1, 31536000},
    {L"min", L"ms", 60000},
    {L"min", L"sec", 60},
    {L"min", L"hour", 1, 60},
    {L"hour", L"ms", 3600000},
    {L"hour", L"sec", 3600},
    {L"hour", L"min", 60},

    {L"psi", L"pascal", 6894.757},
    {L"psi", L"kpa", 6.894757},
    {L"psi", L"bar", 0.06894757},
    {L"pascal", L"psi", 0.0001450377},
    {L"pascal", L"kpa", 0.001},
    {L"pascal", L"bar", 1, 100000},
    {L"kpa", L"psi", 0.1450377},
    {L"kpa", L"pascal", 1000},
    {L"kpa", L"bar", 1, 100},
    {L"bar", L"psi", 14.50377},
    {L"bar", L"pascal", 100000},
    {L"bar", L"kpa", 100},

    {L"N-m", L"ft-lb", 0.7375621},
    {L"ft-lb", L"N-m", 1.3558179},
};

// The spelling on the right must be exactly the one used in kConversions, since Names compares it
// with case.
constexpr std::pair<std::wstring_view, std::wstring_view> kSynonyms[] = {
    {L"cm²", L"sq cm"}, {L"mm²", L"sq mm"}, {L"in²", L"sq in"}, {L"cm³", L"cu cm"},
    {L"mm³", L"cu mm"}, {L"in³", L"cu in"}, {L"ft³", L"cu ft"},
};

// `name` is the caller's spelling and `unit` the table's; swapped, the synonyms would not be
// found.
bool Names(std::wstring_view name, std::wstring_view unit)
{
    return text::EqualsIgnoreCase(name, unit) || std::ranges::any_of(kSynonyms, [&](const auto& synonym) {
               return synonym.second == unit && text::EqualsIgnoreCase(name, synonym.first);
           });
}

} // namespace

std::wstring GetTemperatureUnitText(unsigned unitCode)
{
    constexpr const wchar_t* kUnits[] = {L"°C", L"°F", L"K"};
    return unitCode < std::size(kUnits) ? kUnits[unitCode] : L"";
}

double ConvertUnitValue(std::wstring_view from, std::wstring_view to, double value)
{
    const auto conversion = std::ranges::find_if(
        kConversions, [&](const Conversion& row) { return Names(from, row.from) && Names(to, row.to); });
    // This also covers equal units such as "mm" to "mm", which have no row, apart from "sec" to
    // "sec".
    if (conversion == std::end(kConversions)) {
        return value;
    }
    // 212 °F in °C is (212 - 32) * 0.5555555555555556 / 1 + 0, about 100; 100 °C in °F is (100 +
    // 0) * 1.8 / 1 + 32 = 212.
    const double result = (value + conversion->before) * conversion->times / conversion->over + conversion->after;
    // The row's spelling is compared, not the caller's, so "SEC" is treated alike. 4000 sec become
    // 1.11 hour, and 10 sec become 0 hour. The row from "sec" to "sec" brings unconverted seconds
    // here too, for the same two decimals.
    if (conversion->from == L"sec" && conversion->to != L"ms") {
        constexpr int kDecimals = 2;
        return text::TryParseDouble(text::FormatFixed(result, kDecimals)).value_or(0);
    }
    return result;
}
