#pragma once

#include "dtm/core/state/StateTracker.h"
#include "dtm/ports/DTMCondition.h"
#include "dtm/ports/DTMState.h"

#include <atomic>
#include <string_view>

/// The name under which a refused call is reported.
const wchar_t* GetDTMConditionName(DTMCondition condition);

/// The FDT state of one DTM: which calls it allows, and which states may follow it. Safe on any thread.
class CDTMStateMachine {
public:
    DTMState GetState() const { return m_state; }
    bool IsTransitionAllowed(DTMState next) const;
    bool IsConditionAllowed(DTMCondition condition) const;

    /// Throws CBaseException unless the transition is allowed or forced. The triggers see the new state.
    void SetState(DTMState next, bool force = false, std::wstring_view details = {});

    bool HasCommunication() const { return IsCommunicationState(GetState()); }
    static constexpr bool IsCommunicationState(DTMState state) { return ::IsCommunicationState(state); }

    CStateTracker& GetStateTracker() { return m_tracker; }

private:
    std::atomic<DTMState> m_state = DTMState::Up;
    CStateTracker m_tracker{DTMState::Up};
};
