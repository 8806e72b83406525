#pragma once

#include <source_location>
#include <string>
#include <string_view>

/// "Function (File:line)".
std::wstring FormatLocation(std::wstring_view function, std::wstring_view file, int line);
/// The same for the caller's line, and its file without folder and extension.
std::wstring FormatLocation(std::wstring_view function, std::source_location source = std::source_location::current());

/// A place in the code. Pass the function's name where one is asked for, and the file and the line of that very
/// call come with it. The name is not copied.
class CLocation {
public:
    CLocation(const wchar_t* function, std::source_location source = std::source_location::current()) noexcept
        : m_function(function), m_source(source)
    {
    }

    CLocation(std::wstring_view function, std::source_location source = std::source_location::current()) noexcept
        : m_function(function), m_source(source)
    {
    }

    std::wstring_view Function() const { return m_function; }
    std::source_location Source() const { return m_source; }
    std::wstring Text() const { return FormatLocation(m_function, m_source); }

private:
    std::wstring_view m_function;
    std::source_location m_source;
};
