#pragma once

#include "dtm/foundation/errors/ErrorCode.h"
#include "dtm/foundation/errors/Location.h"
#include "platform/com/Error.h"

#include <exception>
#include <string>
#include <string_view>

class IBaseExceptionAdapter;

namespace com {
class Error;
}

/// A number from GetLastError.
struct Win32Error {
    DWORD number;
};

/// What a COM call answered.
struct ComAnswer {
    HRESULT result;
};

/// The DTM's one exception: throw CBaseException(Here(), ErrorCode::InvalidXPath, xpath);
class CBaseException {
public:
    /// Not set: the value of a variable that may come to hold a failure.
    CBaseException() = default;
    CBaseException(const CLocation& location, std::wstring_view message, std::wstring_view details = {});
    CBaseException(const CLocation& location, ErrorCode code, std::wstring_view details = {});
    /// The message is the system's text for the error.
    CBaseException(const CLocation& location, std::wstring_view details, Win32Error error);
    /// The details are the answer as a signed decimal number, and GetComAnswer keeps it.
    CBaseException(const CLocation& location, ErrorCode code, ComAnswer answer);
    CBaseException(const CLocation& location, const com::Error& error);
    CBaseException(const CLocation& location, const std::exception& error);
    CBaseException(const CLocation& location, const CBaseException& inner);
    CBaseException(const CLocation& location, const IBaseExceptionAdapter& adapter);
    CBaseException(const CBaseException&) = default;
    CBaseException& operator=(const CBaseException&) = default;
    virtual ~CBaseException() = default;

    /// The message, or else the code's text in the current language, or else its built-in text.
    virtual std::wstring GetMessageText() const;
    /// Adds the location and throws a copy.
    [[noreturn]] virtual void Rethrow(const CLocation& location);

    bool IsSet() const { return m_isSet; }
    ErrorCode GetErrorCode() const { return m_code; }
    const std::wstring& GetDetails() const { return m_details; }
    /// The answer of the COM call that raised the exception, or S_OK when none did.
    HRESULT GetComAnswer() const { return m_comAnswer; }
    /// The locations that the exception has passed, newest first, one a line.
    const std::wstring& GetCallStack() const { return m_callStack; }
    std::wstring GetErrorTextKey() const;

    void AddLocation(const CLocation& location);
    /// Replaces the first "%m" by the message text, "%d" by the details and "%s" by the call stack, in this order.
    std::wstring Format(std::wstring_view pattern) const;
    /// Makes the message text the thread's COM error object, and returns the HRESULT of the code.
    HRESULT SetComErrorInfo(const CLSID& classId = {}, const IID& interfaceId = {}) const noexcept;

private:
    std::wstring m_callStack;
    std::wstring m_details;
    std::wstring m_message;
    ErrorCode m_code = ErrorCode::NotSpecified;
    HRESULT m_comAnswer = S_OK;
    bool m_isSet = false;
};

/// The form in which the code crosses a COM boundary.
HRESULT ResultOf(ErrorCode code) noexcept;

/// The description, the system's message and the source of a COM error, as the details of a report.
std::wstring FormatComError(const com::Error& error);
