#include "dtm/core/state/StateTracker.h"

#include "dtm/fdt/communication/IdGenerator.h"
#include "dtm/foundation/errors/Catch.h"

CStateTracker::TriggerId CStateTracker::AddTransitionTrigger(DTMState from, DTMState to, IStateObserver& observer)
{
    return Add({from, to, &observer});
}

CStateTracker::TriggerId CStateTracker::AddStateTrigger(DTMState to, IStateObserver& observer)
{
    return Add({std::nullopt, to, &observer});
}

void CStateTracker::RemoveTrigger(TriggerId id)
{
    const CAutoLock lock(m_lock);
    m_triggers.erase(id);
}

void CStateTracker::RemoveAllTriggers()
{
    const CAutoLock lock(m_lock);
    m_triggers.clear();
}

void CStateTracker::NotifyStateChange(DTMState next, std::wstring_view details)
{
    // An observer calls the frame, which may answer with the next change or even terminate the DTM. So the state is
    // recorded first, and a trigger counts only if it is still there when its turn comes.
    const DTMState previous = m_lastState.exchange(next);
    for (const auto& [id, trigger] : CopyTriggers()) {
        if (trigger.to == next && trigger.from.value_or(previous) == previous && Contains(id)) {
            IStateObserver& observer = *trigger.observer;
            CatchAndLog(Here(), [&] { observer.OnStateChanged(previous, next, details); });
        }
    }
}

CStateTracker::TriggerId CStateTracker::Add(const CTrigger& trigger)
{
    const TriggerId id = CIdGenerator().GetId();
    const CAutoLock lock(m_lock);
    m_triggers.insert_or_assign(id, trigger);
    return id;
}

bool CStateTracker::Contains(TriggerId id) const
{
    const CAutoLock lock(m_lock);
    return m_triggers.contains(id);
}

std::map<CStateTracker::TriggerId, CTrigger> CStateTracker::CopyTriggers() const
{
    const CAutoLock lock(m_lock);
    return m_triggers;
}
