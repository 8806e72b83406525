#include "dtm/core/services/CommunicationIndicator.h"

#include <utility>

namespace {

constexpr std::uint32_t kRepeatIntervalMs = 100;

} // namespace

bool CCommunicationIndicator::Set(bool communicating)
{
    return std::exchange(m_communicating, communicating) != communicating;
}

bool CCommunicationIndicator::Set(CommunicationActivity activity, std::uint32_t nowMs)
{
    switch (activity) {
    case CommunicationActivity::ActivityStarted:
    case CommunicationActivity::ActivityEnded:
        m_lastRepeatMs = 0;
        return Set(activity == CommunicationActivity::ActivityStarted);
    case CommunicationActivity::ActivityOngoing:
        m_communicating = true;
        if (nowMs - m_lastRepeatMs < kRepeatIntervalMs) {
            return false;
        }
        m_lastRepeatMs = nowMs;
        return true;
    }
    m_communicating = false;
    return false;
}
