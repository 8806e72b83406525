#pragma once

#include "ui/widgets/Theme.h"

/// Why a place on the screen holds nothing that counts: an empty record, a reserved bit, an option that the actuator
/// lacks, a value that has not arrived, a setting that the list of choices does not hold. Such a place keeps the text
/// and colour it was given, is drawn dimmed and grey, and the text of its widget says why: "1-1-1970, no record".
enum class Vacancy { None, NoRecord, Reserved, NotFitted, NotRead, Unlisted };

namespace Theme {

/// "no record", "reserved", "not fitted", "not read yet" or "not in the list"; nothing for `Vacancy::None`.
std::wstring_view WordFor(Vacancy vacancy);
/// The text with the reason after it; the reason alone for an empty text.
std::wstring WithVacancy(const std::wstring& text, Vacancy vacancy);
/// The fill of a vacant place: a grey as light as its own colour, faded toward the page, so that it reads as no state.
COLORREF Vacant(COLORREF fill);

inline constexpr COLORREF kVacantText = kDisabledText; ///< of what a vacant place still shows
inline constexpr COLORREF kVacancyWord = kMutedText;   ///< of the reason, where a widget writes it

} // namespace Theme
