#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <windows.h>
#include <ole2.h>

namespace com {

/// A failed HRESULT on its way to the next COM boundary.
class Error : public std::exception {
public:
    explicit Error(HRESULT code, std::wstring description = {}, std::wstring source = {});

    HRESULT Code() const noexcept { return m_code; }
    /// What the failing object said about the failure; often empty.
    const std::wstring& Description() const noexcept { return m_description; }
    /// Who said so; often empty.
    const std::wstring& Source() const noexcept { return m_source; }
    /// The system's text for the code; without one, "IDispatch error #n" or "Unknown error 0x...", as COM names them.
    std::wstring Message() const;
    /// All that is known: the code, its text, the description and the source, for a person to read.
    std::wstring Report() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    HRESULT m_code;
    std::wstring m_description;
    std::wstring m_source;
    std::string m_what;
};

/// Throws `code` together with the description of the thread's error object, if there is one.
[[noreturn]] void Throw(HRESULT code);
/// Throws the thread's last error, or E_FAIL when there is none, described as the given failure.
[[noreturn]] void ThrowLastError(std::wstring description = {});

/// Throws a failure and passes a success code on.
inline HRESULT Check(HRESULT result)
{
    if (FAILED(result)) {
        Throw(result);
    }
    return result;
}

/// Gives the thread an error object, for the caller of a method that is about to fail.
void SetErrorObject(std::wstring_view description, std::wstring_view source = {}, REFIID iid = GUID_NULL) noexcept;

} // namespace com
