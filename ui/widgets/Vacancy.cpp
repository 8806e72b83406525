#include "ui/widgets/Vacancy.h"

namespace Theme {

namespace {

constexpr std::pair<Vacancy, const wchar_t*> kWords[] = {
    {Vacancy::NoRecord, L"no record"},
    {Vacancy::Reserved, L"reserved"},
    {Vacancy::NotFitted, L"not fitted"},
    {Vacancy::NotRead, L"not read yet"},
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
    // Enough to take a green out of the states, not so much that the prescribed colour can no longer be told.
    constexpr double kFading = 0.7;
    return Blend(Ink(fill), kPage, kFading);
}

} // namespace Theme
