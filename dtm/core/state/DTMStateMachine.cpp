#include "dtm/core/state/DTMStateMachine.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/ports/ConditionTable.h"

#include <algorithm>
#include <string>

namespace {

using enum DTMState;

constexpr CConditionTable<DTMCondition, 58> kConditionTable({
    {DTMCondition::PersistInitNew, L"IPersistXXX::InitNew", {Up, Zombie}},
    {DTMCondition::PersistLoad, L"IPersistXXX::Load", {Up, Zombie}},
    {DTMCondition::PersistSave, L"IPersistXXX::Save", kFromConfigured},
    {DTMCondition::Environment, L"IDtm::Environment", {NewCreated, ExistingCreated}},
    {DTMCondition::InitNew, L"IDtm::InitNew", {NewEnabled}},
    {DTMCondition::Config, L"IDtm::Config", {Running}},
    {DTMCondition::SetCommunication, L"IDtm::SetCommunication", {Configured}},
    {DTMCondition::ReleaseCommunication, L"IDtm::ReleaseCommunication", {CommunicationSet}},
    {DTMCondition::PrepareToDelete, L"IDtm::PreparedToDelete", {Configured}},
    {DTMCondition::PrepareToRelease, L"IDtm::PrepareToRelease", {NewEnabled, Configured, Destroyed}},
    {DTMCondition::SetLanguage, L"IDtm::SetLanguage", {NewEnabled, Running, Configured, CommunicationSet}},
    {DTMCondition::InvokeFunctionRequest, L"IDtm::InvokeFunctionRequest", kFromConfigured},
    {DTMCondition::PrepareToReleaseCommunication, L"IDtm::PrepareToReleaseCommunication", kCommunicationStates},
    {DTMCondition::PrivateDialogEnabled, L"IDtm::PrivateDialogEnabled", kFromConfigured},
    {DTMCondition::GetFunctions, L"IDtm::GetFunctions", kFromRunning},
    {DTMCondition::DtmActiveXInformation, L"IDtmActiveXInformation", kFromRunning},
    {DTMCondition::DtmApplication, L"IDtmApplication", kFromConfigured},
    {DTMCondition::DtmChannel, L"IDtmChannel", kFromRunning},
    {DTMCondition::DtmDocumentation, L"IDtmDocumentation", kFromConfigured},
    {DTMCondition::DtmDiagnosis, L"IDtmDiagnosis", kFromConfigured},
    {DTMCondition::DtmInformation, L"IDtmInformation", kFromNewEnabled},
    {DTMCondition::DtmImportExport, L"IDtmImportExport", {Configured}},
    {DTMCondition::DtmOnlineDiagnosis, L"IDtmOnlineDiagnosis", kDeviceAccessStates},
    {DTMCondition::DtmOnlineParameter, L"IDtmOnlineParameter", kDeviceAccessStates},
    {DTMCondition::DtmParameter, L"IDtmParameter", kFromConfigured},
    {DTMCondition::FdtCommunicationEvents, L"IFdtCommunicationEvents", kCommunicationStates},
    {DTMCondition::FdtEvents, L"IFdtEvents", kFromRunning},
    {DTMCondition::FdtChannel, L"IFdtChannel", kFromRunning},
    {DTMCondition::FdtChannelActiveXInformation, L"IFdtChannelActiveXInformation", kFromRunning},
    {DTMCondition::OnAddChild, L"IFdtChannelSubTopology::OnAddChild", kFromRunning},
    {DTMCondition::OnRemoveChild, L"IFdtChannelSubTopology::OnRemoveChild", kFromRunning},
    {DTMCondition::SubTopologyScanRequest, L"IFdtChannelSubTopology::ScanRequest", kDeviceAccessStates},
    {DTMCondition::ValidateAddChild, L"IFdtChannelSubTopology::ValidateAddChild", kFromRunning},
    {DTMCondition::ValidateRemoveChild, L"IFdtChannelSubTopology::ValidateRemoveChild", kFromRunning},
    {DTMCondition::Abort, L"IFdtCommunication::Abort", kCommunicationStates},
    {DTMCondition::ConnectRequest, L"IFdtCommunication::ConnectRequest", kCommunicationStates},
    {DTMCondition::DisconnectRequest, L"IFdtCommunication::DisconnectRequest", kCommunicationStates},
    {DTMCondition::TransactionRequest, L"IFdtCommunication::TransactionRequest", kCommunicationStates},
    {DTMCondition::GetSupportedProtocols, L"IFdtCommunication::GetSupportedProtocols", kFromConfigured},
    {DTMCondition::SequenceBegin, L"IFdtCommunication::SequenceBegin", kCommunicationStates},
    {DTMCondition::SequenceStart, L"IFdtCommunication::SequenceStart", kCommunicationStates},
    {DTMCondition::SequenceEnd, L"IFdtCommunication::SequenceEnd", kCommunicationStates},
    {DTMCondition::FdtFunctionBlockData, L"IFdtFunctionBlockData", kFromConfigured},
    {DTMCondition::Environment2, L"IDtm2::Environment2", {NewCreated, ExistingCreated}},
    {DTMCondition::SetSystemGuiLabel, L"IDtm2::SetSystemGuiLabel", kFromNewEnabled},
    {DTMCondition::DtmInformation2, L"IDtmInformation2", kFromNewEnabled},
    {DTMCondition::DtmHardwareIdentification, L"IDtmHardwareIdentification", kCommunicationStates},
    {DTMCondition::FdtCommunicationEvents2, L"IFdtCommunicationEvents2", kCommunicationStates},
    {DTMCondition::SetChildrenAddresses, L"IFdtChannelSubTopology2::SetChildrenAddresses", kFromRunning},
    {DTMCondition::ChannelScanRequest, L"IFdtChannelScan::ScanRequest", kDeviceAccessStates},
    {DTMCondition::ChannelScanCancelAction, L"IFdtChannelScan::CancelAction", kDeviceAccessStates},
    {DTMCondition::InstanceGetItemList, L"IDtmSingleInstanceDataAccess::GetItemList", kFromConfigured},
    {DTMCondition::InstanceRead, L"IDtmSingleInstanceDataAccess::Read", kFromConfigured},
    {DTMCondition::InstanceWrite, L"IDtmSingleInstanceDataAccess::Write", kFromConfigured},
    {DTMCondition::DeviceCancelRequest, L"IDtmSingleDeviceDataAccess::CancelRequest", kCommunicationStates},
    {DTMCondition::DeviceItemListRequest, L"IDtmSingleDeviceDataAccess::ItemListRequest", kFromConfigured},
    {DTMCondition::DeviceReadRequest, L"IDtmSingleDeviceDataAccess::ReadRequest", kDeviceAccessStates},
    {DTMCondition::DeviceWriteRequest, L"IDtmSingleDeviceDataAccess::WriteRequest", kDeviceAccessStates},
});

struct Transitions {
    DTMState from;
    CDTMStateSet to;
};

constexpr Transitions kStateTransitionTable[] = {
    {Up, {NewCreated, ExistingCreated}},
    {NewCreated, {NewEnabled}},
    {NewEnabled, {Running, Zombie}},
    {ExistingCreated, {Running}},
    {Running, {Configured}},
    {Configured, {Destroyed, CommunicationSet, Zombie}},
    {CommunicationSet, {Configured, GoingOnline}},
    {GoingOnline, {Online, CommunicationSet}},
    {Online, {GoingOffline, CommunicationSet}},
    {GoingOffline, {Online, CommunicationSet}},
    {Destroyed, {Zombie}},
    {Zombie, {NewCreated, ExistingCreated}},
};

bool MayFollow(DTMState current, DTMState next)
{
    return std::ranges::any_of(kStateTransitionTable,
                               [&](const Transitions& row) { return row.from == current && row.to.Contains(next); });
}

} // namespace

const wchar_t* GetDTMConditionName(DTMCondition condition)
{
    return kConditionTable.GetName(condition);
}

bool CDTMStateMachine::IsTransitionAllowed(DTMState next) const
{
    return MayFollow(GetState(), next);
}

bool CDTMStateMachine::IsConditionAllowed(DTMCondition condition) const
{
    return kConditionTable.IsAllowed(condition, GetState());
}

void CDTMStateMachine::SetState(DTMState next, bool force, std::wstring_view details)
{
    DTMState current = m_state;
    do {
        if (!force && !MayFollow(current, next)) {
            throw CBaseException(L"CDTMBase::SetState", ErrorCode::InvalidStateTransition,
                                 std::wstring(GetDTMStateName(current)) + L" -> " + GetDTMStateName(next));
        }
    } while (!m_state.compare_exchange_weak(current, next));

    if (current != next) {
        m_tracker.NotifyStateChange(next, details);
    }
}
