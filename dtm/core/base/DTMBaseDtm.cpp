// The bodies of IDtm, except for the release.
#include "dtm/core/base/DTMBase.h"

#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/functions/FunctionManager.h"
#include "dtm/fdt/version/XMLTagFilter.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/com/Bstr.h"

HRESULT CDTMBase::_Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), DTMCondition::Environment, result, [&] {
        m_services.SetSystemTag(com::View(systemTag));
        m_services.SetFrameContainer(container);
        ApplyXmlSchemaPath();
        m_services.SetState(m_services.GetState() == DTMState::NewCreated ? DTMState::NewEnabled : DTMState::Running);
        return true;
    });
}

void CDTMBase::ApplyXmlSchemaPath()
{
    if (const std::wstring folder = m_services.GetXmlSchemaPath(); !folder.empty()) {
        GetXMLLoader().AddSchemasFromFolder(folder, /*recursive*/ true);
    }
}

HRESULT CDTMBase::_InitNew(BSTR deviceType, VARIANT_BOOL* result)
{
    const CLocation location = L"CDTMBase::_InitNew";
    return RunFdtMethod(location, DTMCondition::InitNew, result, [&] {
        const CDeviceType offered(com::View(deviceType), &m_services);
        if (!Callback_IsDeviceTypeAccepted(offered)) {
            SignalRefusal(location, ErrorCode::DeviceTypeNotSupported);
            LogAs(Callback_GetTag(), LogLevel::Error, location, L"Device type was not accepted!",
                  com::View(deviceType));
            return false;
        }
        GetPersistenceManager().SetUp(offered);
        m_services.SetDeviceType(offered);
        m_services.SetState(DTMState::Running);
        GetPersistenceManager().Publish(/*signalSaveRequest*/ false, /*force*/ true);
        return true;
    });
}

HRESULT CDTMBase::_Config(BSTR userInfo, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), DTMCondition::Config, result, [&] {
        m_services.SetUserInfo(com::View(userInfo));
        m_services.SetState(DTMState::Configured);
        return true;
    });
}

HRESULT CDTMBase::_SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), DTMCondition::SetCommunication, result, [&] {
        m_services.SetCommunicationInterface(communication);
        m_services.SetState(DTMState::CommunicationSet);

        bool accepted = false;
        Try(L"", [&] { accepted = Callback_SetCommunication(); });
        if (!accepted) {
            WithdrawCommunication();
        }
        return accepted;
    });
}

HRESULT CDTMBase::_PrepareToReleaseCommunication(VARIANT_BOOL* result)
{
    const CLocation location = L"CDTMBase::_PrepareToReleaseCommunication";
    return RunFdtMethod(location, DTMCondition::PrepareToReleaseCommunication, result, [&] {
        RefuseWhileBusy(location);
        bool signalsLater = false;
        if (!Callback_PrepareToReleaseCommunication(signalsLater)) {
            return false;
        }
        if (!signalsLater) {
            m_services.SignalPreparedToReleaseCommunication();
        }
        return true;
    });
}

HRESULT CDTMBase::_ReleaseCommunication(VARIANT_BOOL* result)
{
    return RunFdtMethod(L"CDTMBase::_ReleaseCommunication", DTMCondition::ReleaseCommunication, result, [&] {
        if (!Callback_ReleaseCommunication()) {
            return false;
        }
        WithdrawCommunication();
        return true;
    });
}

void CDTMBase::WithdrawCommunication()
{
    m_services.SetCommunicationInterface(nullptr);
    m_services.SetState(DTMState::Configured);
}

HRESULT CDTMBase::_PrepareToDelete(VARIANT_BOOL* result)
{
    const CLocation location = L"CDTMBase::_PrepareToDelete";
    return RunFdtMethod(location, DTMCondition::PrepareToDelete, result, [&] {
        RefuseWhileBusy(location);
        if (!Callback_PrepareToDelete()) {
            return false;
        }
        if (GetUIManager().HasRegisteredControls()) {
            throw CBaseException(location, ErrorCode::OpenViews);
        }
        m_services.SetState(DTMState::Destroyed);
        return true;
    });
}

void CDTMBase::RefuseWhileBusy(const CLocation& location)
{
    if (m_services.IsBusy()) {
        throw CBaseException(location, ErrorCode::DtmBusy);
    }
}

HRESULT CDTMBase::_SetLanguage(long languageId, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), DTMCondition::SetLanguage, result, [&] {
        if (const std::wstring language = text::ToString(languageId); language != m_services.GetLanguageId()) {
            Callback_SetLanguage(language);
            m_services.SetLanguageId(language);
            m_services.SignalFunctionChanged();
        }
        return true;
    });
}

HRESULT CDTMBase::_GetFunctions(BSTR operationState, BSTR* functions)
{
    const CLocation location = L"CDTMBase::_GetFunctions";
    return RunTextMethod(location, DTMCondition::GetFunctions, functions, [&](std::wstring& answer) {
        std::wstring document = GetFunctionManager().GetXML(com::View(operationState));
        ValidateOutgoing(location, document, &CXMLTagFilterBase::FilterFunctionsDocument);
        answer = std::move(document);
    });
}

HRESULT CDTMBase::_InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), DTMCondition::InvokeFunctionRequest, result, [&] {
        GetFunctionManager().ExecuteFunction(com::View(invokeId), com::View(functionCall));
        return true;
    });
}

HRESULT CDTMBase::_PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), DTMCondition::PrivateDialogEnabled, result, [&] {
        m_services.CanOpenPrivateDialog(enabled == VARIANT_TRUE);
        return true;
    });
}
