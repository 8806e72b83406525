#pragma once

#include "dtm/Profibus/access/ProfibusPAUtilities.h"

/// Waits for the exclusive use of the DP-V1 access and, if it was granted, gives it back at the end of the scope.
class [[nodiscard]] CAutoProfibusAccessRelease {
public:
    explicit CAutoProfibusAccessRelease(CProfibusPAUtilities& access)
        : m_access(access), m_obtained(access.ObtainOwnership(CProfibusPAUtilities::kDefaultTimeoutMs))
    {
    }
    CAutoProfibusAccessRelease(const CAutoProfibusAccessRelease&) = delete;
    CAutoProfibusAccessRelease& operator=(const CAutoProfibusAccessRelease&) = delete;
    ~CAutoProfibusAccessRelease()
    {
        if (m_obtained) {
            m_access.ReleaseOwnership();
        }
    }

    explicit operator bool() const { return m_obtained; }

private:
    CProfibusPAUtilities& m_access;
    const bool m_obtained;
};
