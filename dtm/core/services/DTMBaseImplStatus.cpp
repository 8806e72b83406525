// CDTMBaseImpl as IDTMStatus: the state, and the values that the user interfaces follow.

#include "dtm/core/services/DTMBaseImpl.h"

#include "dtm/fdt/version/FdtVersionExtender.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDataSetState.h"
#include "interfaces/Fdt.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

void CDTMBaseImpl::SetState(DTMState next, bool force, std::wstring_view details)
{
    PassOn(Here(), [&] {
        if (GetState() != next) {
            // Outside its working life an FDT 1.2.1 frame may be asked neither to unlock nor to take a DTM back.
            if (!kFromRunning.Contains(next)) {
                GiveBack(m_frame->GetContainer());
            }
            m_stateMachine.SetState(next, force, details);
            NotifyLibrary(LibraryNotification::StateChanged);
        }
    });
}

void CDTMBaseImpl::VerifyCondition(DTMCondition condition) const
{
    if (!m_stateMachine.IsConditionAllowed(condition)) {
        Reject(L"CDTMBaseImpl::VerifyCondition", GetDTMConditionName(condition));
    }
}

void CDTMBaseImpl::VerifyCondition(DTMOutgoingCondition condition) const
{
    if (m_versionExtender && !m_versionExtender->IsOutgoingCallAllowed(condition)) {
        Reject(L"CDTMBaseImpl::VerifyCondition (outgoing)", m_versionExtender->GetOutgoingConditionName(condition));
    }
}

void CDTMBaseImpl::Reject(const CLocation& location, std::wstring_view call) const
{
    throw CBaseException(location, ErrorCode::RejectedByStateMachine,
                         text::Format(L"%s [State:%s]", call, GetDTMStateName(GetState())));
}

DataSetStatus CDTMBaseImpl::GetDataSetStatus() const
{
    const IDataSetState* const set = m_callback ? m_callback->Callback_GetDataSet() : nullptr;
    return set ? set->GetDataSetStatus() : DataSetStatus{};
}

void CDTMBaseImpl::OnDataSetStateChanged(const DataSetStatus& before, const DataSetStatus& now)
{
    PassOn(Here(), [&] {
        if (now.state != before.state) {
            Announce(L"dataSetState", DataSetStateToString(now.state));
        }
        if (now.modifiedInDevice != before.modifiedInDevice) {
            Announce(L"modifiedInDevice", text::ToString(now.modifiedInDevice));
        }
    });
}

void CDTMBaseImpl::CanOpenPrivateDialog(bool enabled)
{
    PassOn(Here(), [&] {
        if (m_privateDialogEnabled.exchange(enabled) != enabled) {
            Announce(L"isPrivateDialogEnabled", text::ToString(enabled));
            SignalFunctionChanged();
        }
    });
}

template <class... Change>
void CDTMBaseImpl::ChangeCommunicating(const CLocation& location, Change... change)
{
    PassOn(location, [&] {
        CAutoLock lock(m_lock);
        const bool announce = m_communication.Set(change...);
        const bool communicating = m_communication.IsCommunicating();
        lock.Unlock();
        if (announce) {
            Announce(L"isCommunicating", text::ToString(communicating));
        }
    });
}

void CDTMBaseImpl::SetIsCommunicating(CommunicationActivity activity)
{
    ChangeCommunicating(Here(), activity, GetTickCount());
}

void CDTMBaseImpl::SetIsCommunicating(bool communicating)
{
    ChangeCommunicating(Here(), communicating);
}

void CDTMBaseImpl::TellLoans()
{
    // The user interfaces offer to change the set exactly while the DTM takes their changes.
    Announce(L"isDataSetLocked", text::ToString(m_persistenceManager.IsLent()));
}

void CDTMBaseImpl::Announce(std::wstring_view attribute, std::wstring_view value)
{
    m_uiManager.NotifyAllControls(NotificationKind::DtmInfo, DtmInfoText(attribute, value));
}

std::wstring CDTMBaseImpl::DtmInfoText(std::wstring_view attribute, std::wstring_view value)
{
    return text::Format(L"<DTMInfo %s='%s' />", attribute, value);
}

std::wstring CDTMBaseImpl::GetTag() const
{
    return m_callback ? m_callback->Callback_GetTag() : std::wstring();
}

std::wstring CDTMBaseImpl::GetVersionInfo() const
{
    if (!m_callback) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return m_callback->Callback_GetVersionInfo();
}

FdtVersion CDTMBaseImpl::GetFdtVersion() const
{
    return m_versionExtender ? m_versionExtender->GetFdtVersion() : FdtVersion::Fdt12;
}

std::wstring CDTMBaseImpl::GetSystemTag() const
{
    return Read(m_systemTag);
}

void CDTMBaseImpl::SetSystemTag(std::wstring_view systemTag)
{
    Write(m_systemTag, systemTag);
}

std::wstring CDTMBaseImpl::GetLanguageId() const
{
    return Read(m_languageId);
}

void CDTMBaseImpl::SetLanguageId(std::wstring_view languageId)
{
    Write(m_languageId, languageId);
}

std::wstring CDTMBaseImpl::GetAuxiliaryText() const
{
    return Read(m_auxiliaryText);
}

void CDTMBaseImpl::SetAuxiliaryText(std::wstring_view text)
{
    Write(m_auxiliaryText, text);
    NotifyLibrary(LibraryNotification::AuxiliaryTextChanged);
}

std::wstring CDTMBaseImpl::Read(const std::wstring& text) const
{
    const CAutoLock lock(m_lock);
    return text;
}

void CDTMBaseImpl::Write(std::wstring& text, std::wstring_view value)
{
    const CAutoLock lock(m_lock);
    text = value;
}
