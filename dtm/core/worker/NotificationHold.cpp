#include "dtm/core/worker/NotificationHold.h"

#include "platform/com/Guard.h"

#include <algorithm>
#include <utility>

bool CNotificationHold::AnnounceOnlyIf(IVirtualMemory& set, const std::function<bool()>& check,
                                       const std::function<bool()>& holds)
{
    m_threadId = Threading::CurrentThreadId();
    m_holds = holds;
    set.SetNotificationFilter(this);
    const bool passed = com::GuardOr(false, check);
    set.SetNotificationFilter(nullptr);
    m_holds = nullptr;

    const std::vector<ParameterId> held = std::exchange(m_held, {});
    if (passed) {
        for (const ParameterId id : held) {
            set.NotifyChange(ParameterEvent::ValueSet, id);
        }
    }
    return passed;
}

bool CNotificationHold::Accepts(ParameterId id, const std::wstring&)
{
    if (Threading::CurrentThreadId() != m_threadId || (m_holds && !m_holds())) {
        return true;
    }
    if (std::ranges::find(m_held, id) == m_held.end()) {
        m_held.push_back(id);
    }
    return false;
}
