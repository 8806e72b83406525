#include "ui/widgets/drawing/Scale.h"

#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

namespace {

/// What binary fractions may be off by, as a share of a step.
constexpr double kSlack = 1e-9;
constexpr int kSignificantDigits = 6;

/// What numbers are written with, besides their decimal separator.
bool IsPartOfNumbers(wchar_t character)
{
    constexpr std::wstring_view kCharacters = L"0123456789+-.eE";
    return kCharacters.find(character) != std::wstring_view::npos || text::IsBlank(character);
}

std::wstring TickLabel(double value, double step)
{
    constexpr double kSmallestFixedStep = 1e-9;
    constexpr double kLargestFixedValue = 1e12;
    if (step < kSmallestFixedStep || std::abs(value) > kLargestFixedValue) {
        return ShowNumber(value);
    }
    return ShowNumber(value, std::max(0, static_cast<int>(std::ceil(-std::log10(step) - kSlack))));
}

} // namespace

std::wstring DecimalSeparator()
{
    wchar_t separator[8] = L".";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, static_cast<int>(std::size(separator)));
    // Written with such a separator, 12.5 would read back as 125, or as no number.
    const std::wstring_view users(separator);
    return users.empty() || std::ranges::any_of(users, IsPartOfNumbers) ? L"." : std::wstring(users);
}

std::wstring Localised(std::wstring number)
{
    if (number.starts_with(L'-') && number.find_first_not_of(L"-0.") == std::wstring::npos) {
        number.erase(0, 1);
    }
    return text::ReplaceFirst(number, L".", DecimalSeparator());
}

double Range::ShareOf(double value) const
{
    const double share = Span() > 0 ? (value - minimum) / Span() : 0;
    return std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
}

Range Range::Including(const Range& other) const
{
    return {std::min(minimum, other.minimum), std::max(maximum, other.maximum)};
}

double RoundStep(double span, int steps)
{
    const double least = span / std::max(steps, 1) * (1 - kSlack);
    const double power = std::pow(10, std::floor(std::log10(least)));
    for (const int factor : {1, 2, 5}) {
        if (factor * power >= least) {
            return factor * power;
        }
    }
    return 10 * power;
}

std::vector<Tick> RoundTicks(const Range& range, int steps)
{
    std::vector<Tick> ticks;
    if (!std::isfinite(range.Span()) || range.Span() <= 0) {
        return ticks;
    }
    const double step = RoundStep(range.Span(), steps);
    const double first = std::ceil(range.minimum / step - kSlack);
    const double last = std::floor(range.maximum / step + kSlack);
    // Counted, because far from zero adding a step may change nothing.
    for (int i = 0; i <= std::max(steps, 1) && i <= last - first; ++i) {
        const double value = (first + i) * step;
        ticks.push_back({value, TickLabel(value, step)});
    }
    return ticks;
}

std::wstring ShowNumber(double value, int decimals)
{
    return Localised(text::FormatFixed(value, decimals));
}

std::wstring ShowNumber(double value)
{
    // A large count is still shown whole, and not with an exponent.
    constexpr Range kWholeNumbers{1e5, 1e12};
    return kWholeNumbers.Contains(std::abs(value)) ? ShowNumber(value, 0)
                                                   : Localised(text::FormatGeneral(value, kSignificantDigits));
}

std::optional<double> ReadNumber(std::wstring_view typed)
{
    // Where the point is not the decimal separator it groups thousands, and "1.000" must not be taken for one.
    const std::wstring separator = DecimalSeparator();
    if (separator != L"." && text::Contains(typed, L".")) {
        return std::nullopt;
    }
    return text::TryParseDouble(text::ReplaceFirst(text::Trim(typed), separator, L"."));
}
