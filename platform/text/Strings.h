#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

/// Blank, tab, line feed and carriage return: what the trimming functions remove.
constexpr std::wstring_view kBlanks = L" \t\n\r";

bool IsBlank(wchar_t character);
std::wstring TrimLeft(std::wstring_view text);
/// Never takes the first character, so a text of blanks alone keeps one.
std::wstring TrimRight(std::wstring_view text);
std::wstring Trim(std::wstring_view text);

bool Contains(std::wstring_view text, std::wstring_view part);
/// Looks for the suffix from the left without overlaps, so "aaa" does not end with "aa".
bool EndsWith(std::wstring_view text, std::wstring_view suffix);
/// Only the letters A to Z fold.
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view search, std::wstring_view replacement);
std::wstring ReplaceAll(std::wstring_view text, std::wstring_view search, std::wstring_view replacement);

/// These two give the whole text when none of the characters occurs.
std::wstring BeforeFirstOf(std::wstring_view text, std::wstring_view characters);
std::wstring AfterLastOf(std::wstring_view text, std::wstring_view characters);

/// The pieces between any of the delimiters, empty ones included.
std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiters);

} // namespace text
