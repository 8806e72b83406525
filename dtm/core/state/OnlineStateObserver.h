#pragma once

#include "dtm/core/state/StateTracker.h"

#include <string>
#include <vector>

class IContainerServices;
class IDTMStatus;
class IUIManager;

/// The name of a communication state in FDT documents; empty for the other states.
const wchar_t* GetOnlineStateName(DTMState state);

/// Tells the frame and the open user interfaces when the communication state changes.
class COnlineStateObserver final : public IStateObserver {
public:
    void Attach(CStateTracker& tracker, IContainerServices& container, IDTMStatus& status, IUIManager& uiManager);
    void Detach();

    void OnStateChanged(DTMState previous, DTMState next, std::wstring_view details) override;

private:
    void UseIDtmEvents(DTMState previous, DTMState next) const;
    void UseIDtmEvents2(DTMState previous, DTMState next, std::wstring_view details) const;
    std::wstring MakeTransitionDocument(DTMState previous, DTMState next, std::wstring_view details) const;

    template <class Events, class Call>
    void RaiseEvent(const wchar_t* function, Call call) const;

    CStateTracker* m_tracker = nullptr;
    IContainerServices* m_container = nullptr;
    IDTMStatus* m_status = nullptr;
    IUIManager* m_uiManager = nullptr;
    std::vector<CStateTracker::TriggerId> m_triggers;
};
