#pragma once

#include "dtm/core/state/IStateObserver.h"
#include "platform/thread/Locks.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>

/// Calls an observer for the changes into one state, from any other state or from a given one.
struct CTrigger {
    std::optional<DTMState> from;
    DTMState to;
    IStateObserver* observer;
};

/// Turns state changes into calls of observers, in the order in which their triggers were added.
/// An observer is not owned, and must live until its triggers are removed.
class CStateTracker {
public:
    using TriggerId = std::uint32_t;

    explicit CStateTracker(DTMState initial) : m_lastState(initial) {}

    TriggerId AddTransitionTrigger(DTMState from, DTMState to, IStateObserver& observer);
    TriggerId AddStateTrigger(DTMState to, IStateObserver& observer);
    void RemoveTrigger(TriggerId id);
    void RemoveAllTriggers();

    /// What an observer throws is logged, and the others are still called.
    void NotifyStateChange(DTMState next, std::wstring_view details);

private:
    TriggerId Add(const CTrigger& trigger);
    bool Contains(TriggerId id) const;
    std::map<TriggerId, CTrigger> CopyTriggers() const;

    std::atomic<DTMState> m_lastState;
    Threading::CCriticalSection m_lock;
    std::map<TriggerId, CTrigger> m_triggers;
};
