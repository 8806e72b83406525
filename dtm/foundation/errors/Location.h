#pragma once

#include <source_location>
#include <string>
#include <string_view>

/// "Function (File:line)".
std::wstring FormatLocation(std::wstring_view function, std::wstring_view file, int line);
/// The same for the caller's line, and its file without folder and extension.
std::wstring FormatLocation(std::wstring_view function, std::source_location source = std::source_location::current());

/// "Class::Method" of a function as the compiler names it ("void Threading::CWorkerThread::ThreadProc()"): without
/// return type, parameters, template arguments and namespaces. A free function in a namespace keeps it
/// ("Bmcp::LengthWordFor"), and a lambda or a local class names the function around it.
std::wstring FunctionNameOf(std::string_view compilerName);

/// A place in the code: a function's name, with the file and the line of the very call that made the location.
/// Here() names the function in which it is written. Where the log knows the work by another name than the function
/// that holds it now, the name is given as text, and an empty text names no function. A text is not copied.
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

    /// Named after the function of the source location. The name is made only when it is asked for.
    explicit CLocation(std::source_location source) noexcept : m_source(source), m_named(false) {}

    std::wstring Function() const;
    std::source_location Source() const { return m_source; }
    std::wstring Text() const { return FormatLocation(Function(), m_source); }

private:
    std::wstring_view m_function;
    std::source_location m_source;
    bool m_named = true;
};

/// The line on which it is written, in the function around it: PassOn(Here(), work).
inline CLocation Here(std::source_location source = std::source_location::current()) noexcept
{
    return CLocation(source);
}
