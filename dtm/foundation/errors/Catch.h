#pragma once

#include "dtm/foundation/errors/BaseException.h"

#include <utility>

// The standard catch sequence. It tells apart CBaseException, com::Error, a thrown std::wstring, std::exception,
// IBaseExceptionAdapter and anything else. The functions with "Current" in their name belong in a catch (...) block.

/// What is being handled as a CBaseException, with the location on top of its call stack.
CBaseException CurrentException(const CLocation& location);

/// Throws CurrentException(location).
[[noreturn]] void RethrowCurrent(const CLocation& location);

/// Writes an error record with the exception's call stack, message text and details.
void LogException(const CBaseException& exception, std::wstring_view logger = {}) noexcept;

/// Writes the error record of a COM boundary: a CBaseException as it is, the other kinds as "COM exception",
/// "C++ Exception" and so on.
void LogCurrentException(const CLocation& location, std::wstring_view logger = {}) noexcept;

/// Returns what the work returns; a failure is passed on with the location added.
template <class Work>
decltype(auto) PassOn(const CLocation& location, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        RethrowCurrent(location);
    }
}

/// Returns the work's failure after logging it, or an exception that is not set.
template <class Work>
CBaseException StoreAndLog(const CLocation& location, Work&& work, std::wstring_view logger = {})
{
    try {
        std::forward<Work>(work)();
        return {};
    } catch (...) {
        const CBaseException failure = CurrentException(location);
        LogException(failure, logger);
        return failure;
    }
}

/// True when the work ran to its end; a failure is logged as at a COM boundary.
template <class Work>
bool CatchAndLog(const CLocation& location, Work&& work, std::wstring_view logger = {}) noexcept
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        LogCurrentException(location, logger);
        return false;
    }
}
