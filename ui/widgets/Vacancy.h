#pragma once

#include "ui/widgets/Theme.h"

#include <string_view>

/// Why a place on the screen holds nothing that counts: an option that the actuator lacks, a value that has not
/// arrived. Such a place keeps the text it was given, is drawn dimmed and grey, and the text of its widget says why, in
/// the words of the language file: "AO1 Transmitter, not fitted".
enum class Vacancy { None, NotFitted, NotRead };

namespace Theme {

/// The key of the language file whose text says why; nothing for `Vacancy::None`.
std::wstring_view KeyFor(Vacancy vacancy);
/// The fill of a vacant place: a grey as light as its own colour, faded toward the page, so that it reads as no state.
COLORREF Vacant(COLORREF fill);

inline constexpr COLORREF kVacantText = kDisabledText; ///< of what a vacant place still shows
inline constexpr COLORREF kVacancyWord = kMutedText;   ///< of the reason, where a widget writes it

} // namespace Theme
