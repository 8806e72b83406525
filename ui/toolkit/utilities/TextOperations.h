#pragma once

#include "platform/text/Strings.h"

// Trimming, searching, replacing and splitting are those of platform/text; this is what the user interfaces add.

/// The text up to the first of the delimiters; all of it when there is none.
inline std::wstring SubstringBefore(std::wstring_view whole, std::wstring_view delimiters)
{
    return text::BeforeFirstOf(whole, delimiters);
}

/// Exactly `count` characters from `start`, or nothing when the text is too short.
std::wstring Mid(std::wstring_view whole, size_t start, size_t count);

/// Joins two texts with one separator between them, whichever of them brings it along.
std::wstring JoinWithSeparator(std::wstring_view first, std::wstring_view second, std::wstring_view separator);
