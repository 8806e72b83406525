#pragma once

#include "platform/com/Error.h"

#include <new>

namespace com {

/// Keeps the calling thread in a COM apartment for a scope.
class [[nodiscard]] Apartment {
public:
    /// Throws when the thread cannot join it.
    explicit Apartment(DWORD model = COINIT_APARTMENTTHREADED)
        : m_entered(SUCCEEDED(Check(CoInitializeEx(nullptr, model))))
    {
    }
    /// For a thread that can do without: when it cannot join, it goes on as it was.
    explicit Apartment(std::nothrow_t, DWORD model = COINIT_APARTMENTTHREADED) noexcept
        : m_entered(SUCCEEDED(CoInitializeEx(nullptr, model)))
    {
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment()
    {
        if (m_entered) {
            CoUninitialize();
        }
    }

    /// False when the tolerant way in found the thread unable to join.
    bool IsEntered() const noexcept { return m_entered; }

private:
    bool m_entered;
};

} // namespace com
