#pragma once

#include "dtm/ports/IDTMStatus.h"

#include <cstdint>

/// Whether the DTM is talking to the device. Both setters answer whether the user interfaces are to hear of it.
class CCommunicationIndicator {
public:
    bool IsCommunicating() const { return m_communicating; }

    bool Set(bool communicating);
    /// Activity that goes on is announced again and again, but at most ten times a second.
    bool Set(CommunicationActivity activity, std::uint32_t nowMs);

private:
    bool m_communicating = false;
    std::uint32_t m_lastRepeatMs = 0;
};
