#pragma once

#include <string>
#include <string_view>

struct IStream;

/// Compares, searches and rewrites texts, and stores them in streams.
class CStringUtilities {
public:
    CStringUtilities() = delete;

    static bool IsBlank(wchar_t character);
    static bool Equals(std::wstring_view a, std::wstring_view b, bool ignoreCase = false);
    /// By the system's language settings.
    static std::wstring ToLower(std::wstring_view text);
    /// A text of blanks alone keeps its first.
    static std::wstring TrimRight(std::wstring_view text);
    /// The first occurrence only.
    static std::wstring Replace(std::wstring_view text, std::wstring_view search, std::wstring_view replacement);
    static bool Contains(std::wstring_view text, std::wstring_view part);
    static bool StartsWith(std::wstring_view text, std::wstring_view prefix);
    static bool EndsWith(std::wstring_view text, std::wstring_view suffix);
    static std::wstring GetAfterLastOf(std::wstring_view text, std::wstring_view characters);
    static std::wstring GetBeforeFirstOf(std::wstring_view text, std::wstring_view characters);

    /// A 32-bit byte count and the UTF-16 characters. A failed or short transfer throws std::runtime_error.
    static void WriteToStream(std::wstring_view text, IStream* stream);
    /// A stream that is at its end and says S_OK gives the empty text.
    static std::wstring ReadFromStream(IStream* stream);
};
