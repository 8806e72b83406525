#pragma once

#include "platform/com/Error.h"

#include <type_traits>

namespace com {

/// The HRESULT for the exception that is being handled. Call it inside a catch block.
HRESULT ResultFromCurrentException() noexcept;

/// Runs `body`, which returns nothing or an HRESULT, and lets no exception out. Every COM method, hook and thread of
/// ours starts here.
template <class Body>
HRESULT Guard(Body&& body) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return S_OK;
        } else {
            static_assert(std::is_same_v<std::invoke_result_t<Body>, HRESULT>, "use GuardOr for other results");
            return body();
        }
    } catch (...) {
        return ResultFromCurrentException();
    }
}

/// The same for a boundary that answers something else, such as a window procedure: `fallback` when `body` throws.
template <class Result, class Body>
Result GuardOr(Result fallback, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

/// The target of an out parameter, reset to its empty value. Throws E_POINTER when the caller passed none.
template <class T>
T& Out(T* parameter)
{
    if (!parameter) {
        throw Error(E_POINTER);
    }
    return *parameter = T{};
}

} // namespace com
