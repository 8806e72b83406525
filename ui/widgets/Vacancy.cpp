#include "ui/widgets/Vacancy.h"

#include <algorithm>
#include <cmath>

namespace Theme {

namespace {

constexpr std::pair<Vacancy, std::wstring_view> kKeys[] = {
    {Vacancy::NotFitted, L"VACANCY_NOT_FITTED"},
    {Vacancy::NotRead, L"VACANCY_NOT_READ"},
};

} // namespace

std::wstring_view KeyFor(Vacancy vacancy)
{
    const auto found = std::ranges::find(kKeys, vacancy, &std::pair<Vacancy, std::wstring_view>::first);
    return found == std::end(kKeys) ? std::wstring_view() : found->second;
}

COLORREF Vacant(COLORREF fill)
{
    // A grey, for even a faded colour still reads as a state; it keeps the lightness of the colour.
    constexpr double kFading = 0.7;
    const auto grey = static_cast<BYTE>(std::lround(Luma(Ink(fill))));
    return Blend(RGB(grey, grey, grey), kPage, kFading);
}

} // namespace Theme
