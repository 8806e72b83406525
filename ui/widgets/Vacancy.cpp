#include "ui/widgets/Vacancy.h"

#include <cmath>

namespace Theme {

namespace {

constexpr std::pair<Vacancy, const wchar_t*> kWords[] = {
    {Vacancy::NoRecord, L"no record"},   {Vacancy::Reserved, L"reserved"},        {Vacancy::NotFitted, L"not fitted"},
    {Vacancy::NotRead, L"not read yet"}, {Vacancy::Unlisted, L"not in the list"},
};

} // namespace

std::wstring_view WordFor(Vacancy vacancy)
{
    for (const auto& [listed, word] : kWords) {
        if (listed == vacancy) {
            return word;
        }
    }
    return {};
}

std::wstring WithVacancy(const std::wstring& text, Vacancy vacancy)
{
    const std::wstring_view word = WordFor(vacancy);
    if (word.empty()) {
        return text;
    }
    return text.empty() ? std::wstring(word) : text + L", " + std::wstring(word);
}

COLORREF Vacant(COLORREF fill)
{
    // A grey, for even a faded green still reads as healthy. It keeps the lightness of the colour, so that a set bit
    // in a vacant place stays a shade darker than a clear one.
    constexpr double kFading = 0.7;
    const auto grey = static_cast<BYTE>(std::lround(Luma(Ink(fill))));
    return Blend(RGB(grey, grey, grey), kPage, kFading);
}

} // namespace Theme
