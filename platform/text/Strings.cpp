/*
 * Trims, searches, replaces and splits wide text without changing its input. Arguments come in as
 * views and results go out as new strings, so a result may outlive the text it came from. As a
 * count npos means "up to the end"; where it would be a position, it is tested or clamped first.
 */
#include "platform/text/Strings.h"

#include <algorithm>

namespace text {
namespace {

constexpr std::size_t kNone = std::wstring_view::npos;

wchar_t FoldCase(wchar_t character)
{
    return character >= L'A' && character <= L'Z' ? static_cast<wchar_t>(character - L'A' + L'a') : character;
}

} // namespace

bool IsBlank(wchar_t character)
{
    return kBlanks.find(character) != kNone;
}

std::wstring TrimLeft(std::wstring_view text)
{
    // For blanks alone the search gives npos, and substr throws on a start past the end. The clamp
    // makes it the size, so the result is empty.
    return std::wstring(text.substr(std::min(text.find_first_not_of(kBlanks), text.size())));
}

std::wstring TrimRight(std::wstring_view text)
{
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::wstring(text.substr(0, last == kNone ? 1 : last + 1));
}

std::wstring Trim(std::wstring_view text)
{
    // TrimLeft has already emptied a text of blanks alone, so the one blank that TrimRight would
    // keep does not appear here.
    return TrimRight(TrimLeft(text));
}

bool Contains(std::wstring_view text, std::wstring_view part)
{
    return text.find(part) != kNone;
}

bool EndsWith(std::wstring_view text, std::wstring_view suffix)
{
    // Without this the loop would step by zero and find the empty suffix at 0 for ever.
    if (suffix.empty()) {
        return true;
    }
    for (std::size_t at = text.find(suffix); at != kNone; at = text.find(suffix, at + suffix.size())) {
        if (at + suffix.size() == text.size()) {
            return true;
        }
    }
    return false;
}

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, {}, FoldCase, FoldCase);
}

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view search, std::wstring_view replacement)
{
    std::wstring result(text);
    // An empty search text is found at 0, so the replacement then goes in front.
    if (const std::size_t at = text.find(search); at != kNone) {
        result.replace(at, search.size(), replacement);
    }
    return result;
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view search, std::wstring_view replacement)
{
    std::wstring result;
    // Only the rest of the text is searched, not what was put in: "a" to "aa" in "aba" gives
    // "aabaa" and ends. An empty search text leaves the text as it is.
    for (std::size_t at = text.find(search); at != kNone && !search.empty(); at = text.find(search)) {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + search.size());
    }
    return result.append(text);
}

std::wstring BeforeFirstOf(std::wstring_view text, std::wstring_view characters)
{
    return std::wstring(text.substr(0, text.find_first_of(characters)));
}

std::wstring AfterLastOf(std::wstring_view text, std::wstring_view characters)
{
    const std::size_t at = text.find_last_of(characters);
    return std::wstring(at == kNone ? text : text.substr(at + 1));
}

std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiters)
{
    std::vector<std::wstring> pieces;
    // "a,,b" at "," gives "a", "" and "b". There is always at least one piece, an empty one for an
    // empty text.
    for (std::size_t at = text.find_first_of(delimiters); at != kNone; at = text.find_first_of(delimiters)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

} // namespace text
