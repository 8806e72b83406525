#include "dtm/core/state/OnlineStateObserver.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IContainerServices.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IUIManager.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/com/Query.h"
#include "platform/com/Variant.h"

namespace {

using enum DTMState;

constexpr DTMState kObservedStates[] = {Online, CommunicationSet, GoingOffline, GoingOnline, Configured};

constexpr std::wstring_view kTransitionTemplate =
    L"<FDT xmlns='x-schema:DTMStateSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' >\t<DtmStateTransition>"
    L"\t\t<PreviousState fdt:dtmStateMachine='' />\t\t<CurrentState fdt:dtmStateMachine='' />"
    L"</DtmStateTransition></FDT>";

} // namespace

const wchar_t* GetOnlineStateName(DTMState state)
{
    switch (state) {
    case Online:
        return L"online";
    case GoingOnline:
        return L"goingOnline";
    case GoingOffline:
        return L"goingOffline";
    case CommunicationSet:
        return L"communicationSet";
    default:
        return L"";
    }
}

void COnlineStateObserver::Attach(CStateTracker& tracker, IContainerServices& container, IDTMStatus& status,
                                  IUIManager& uiManager)
{
    m_tracker = &tracker;
    m_container = &container;
    m_status = &status;
    m_uiManager = &uiManager;
    for (const DTMState state : kObservedStates) {
        m_triggers.push_back(tracker.AddStateTrigger(state, *this));
    }
}

void COnlineStateObserver::Detach()
{
    for (const CStateTracker::TriggerId id : std::exchange(m_triggers, {})) {
        m_tracker->RemoveTrigger(id);
    }
}

void COnlineStateObserver::OnStateChanged(DTMState previous, DTMState next, std::wstring_view details)
{
    // Queued before the frame is told. The frame may answer with the next change, and the user interfaces must not
    // be left with the older state.
    const bool aborted = next == CommunicationSet && !details.empty();
    const std::wstring name = aborted ? L"Aborted" : GetDTMStateName(next);
    m_uiManager->NotifyAllControls(NotificationKind::DtmInfo, L"<DTMInfo state='" + name + L"' />");

    if (previous == Configured || next == Configured) {
        return;
    }
    if (m_status->GetFdtVersion() == FdtVersion::Fdt12) {
        UseIDtmEvents(previous, next);
    } else {
        UseIDtmEvents2(previous, next, details);
    }
}

template <class Events, class Call>
void COnlineStateObserver::RaiseEvent(const wchar_t* function, Call call) const
{
    const std::wstring tag = m_status->GetTag();
    const auto raise = [&] {
        const auto events = com::QueryOptional<Events>(m_container->GetFdtContainer());
        const HRESULT result = events ? call(*events, com::Bstr(m_status->GetSystemTag()).Get()) : E_FAIL;
        if (FAILED(result)) {
            LogAs(tag, LogLevel::Error, function, L"Failed!", text::ToString(result));
        }
    };
    CatchAndLog(function, raise, tag);
}

void COnlineStateObserver::UseIDtmEvents(DTMState previous, DTMState next) const
{
    const bool connected = previous == GoingOnline && next == Online;
    const bool disconnected = (previous == GoingOffline || previous == Online) && next == CommunicationSet;
    if (connected || disconnected) {
        RaiseEvent<IDtmEvents>(L"COnlineStateObserver::UseIDtmEvents", [&](IDtmEvents& events, BSTR systemTag) {
            return events.OnOnlineStateChanged(systemTag, com::ToVariantBool(connected));
        });
    }
}

void COnlineStateObserver::UseIDtmEvents2(DTMState previous, DTMState next, std::wstring_view details) const
{
    RaiseEvent<IDtmEvents2>(L"COnlineStateObserver::UseIDtmEvents2", [&](IDtmEvents2& events, BSTR systemTag) {
        return events.OnStateChanged(systemTag, com::Bstr(MakeTransitionDocument(previous, next, details)).Get());
    });
}

std::wstring COnlineStateObserver::MakeTransitionDocument(DTMState previous, DTMState next,
                                                          std::wstring_view details) const
{
    const CLocation location = L"COnlineStateObserver::MakeTransitionDocument";
    const std::wstring tag = m_status->GetTag();

    xml::Node error;
    if (!details.empty()) {
        const auto find = [&] { error = LoadXml(details).Select(L"//fdt:CommunicationError"); };
        CatchAndLog(location, find, tag);
    }

    const xml::Document document = LoadXml(kTransitionTemplate);
    if (error) {
        CXMLUtilities::AddChildNodeAt(document, L"//DtmStateTransition", error, kCloneDeep);
    }
    document.SetValueAt(L"//PreviousState/@fdt:dtmStateMachine", GetOnlineStateName(previous));
    document.SetValueAt(L"//CurrentState/@fdt:dtmStateMachine", GetOnlineStateName(next));

    std::wstring transition = document.Xml();
    LogAs(tag, LogLevel::LibraryTrace, location, transition);
    return transition;
}
