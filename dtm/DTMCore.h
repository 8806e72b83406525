#pragma once

#include "dtm/KestrovanePBDTM.h"
#include "dtm/core/product/DTMCoreImpl.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

inline const com::TypeLibrary kDtmLibrary{LIBID_KestrovanePBDTMLib};

template <class Interface>
using FdtDual = com::Dual<Interface, kFdtLibrary>;

/// The COM object of one device instance. It has the interfaces, and leaves all work to its CDTMCoreImpl.
/// IDtm stands first, and so answers for IDispatch.
class CDTMCore final
    : public com::Object<FdtDual<IDtm>, com::Dual<IDTMCore, kDtmLibrary>, FdtDual<IDtmActiveXInformation>,
                         com::Dual<IDTMBaseServices, kHelmsgateLibrary>, FdtDual<IDtmInformation>,
                         FdtDual<IDtmParameter>, FdtDual<IFdtEvents>, FdtDual<IDtmChannel>,
                         FdtDual<IFdtCommunicationEvents>, FdtDual<IDtmDocumentation>, FdtDual<IDtmInformation2>,
                         FdtDual<IDtmOnlineParameter>, IPersistStreamInit,
                         com::Dual<IUserInteraction, kSatelliteLibrary>, com::Dual<IParameterAccess, kSatelliteLibrary>,
                         com::Dual<IMethodInteraction, kSatelliteLibrary>, com::Dual<IObserveUIAccess, kObserveLibrary>,
                         com::Dual<IOrbanyteProfibusDPV0Access, kProfibusLibrary>> {
public:
    // IDtm
    STDMETHODIMP Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result) override
    {
        return m_impl->_Environment(systemTag, container, result);
    }
    STDMETHODIMP InitNew(BSTR deviceType, VARIANT_BOOL* result) override
    {
        return m_impl->_InitNew(deviceType, result);
    }
    STDMETHODIMP Config(BSTR userInfo, VARIANT_BOOL* result) override { return m_impl->_Config(userInfo, result); }
    STDMETHODIMP SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result) override
    {
        return m_impl->_SetCommunication(communication, result);
    }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override { return m_impl->_PrepareToRelease(result); }
    STDMETHODIMP PrepareToReleaseCommunication(VARIANT_BOOL* result) override
    {
        return m_impl->_PrepareToReleaseCommunication(result);
    }
    STDMETHODIMP ReleaseCommunication(VARIANT_BOOL* result) override { return m_impl->_ReleaseCommunication(result); }
    STDMETHODIMP PrepareToDelete(VARIANT_BOOL* result) override { return m_impl->_PrepareToDelete(result); }
    STDMETHODIMP SetLanguage(LONG languageId, VARIANT_BOOL* result) override
    {
        return m_impl->_SetLanguage(languageId, result);
    }
    STDMETHODIMP GetFunctions(BSTR operationState, BSTR* functions) override
    {
        return m_impl->_GetFunctions(operationState, functions);
    }
    STDMETHODIMP InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result) override
    {
        return m_impl->_InvokeFunctionRequest(invokeId, functionCall, result);
    }
    STDMETHODIMP PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result) override
    {
        return m_impl->_PrivateDialogEnabled(enabled, result);
    }

    // IDtmActiveXInformation
    STDMETHODIMP GetActiveXGuid(BSTR functionCall, BSTR* classId) override
    {
        return m_impl->_GetActiveXGuid(functionCall, classId);
    }
    STDMETHODIMP GetActiveXProgId(BSTR functionCall, BSTR* progId) override
    {
        return m_impl->_GetActiveXProgId(functionCall, progId);
    }

    // IDTMBaseServices
    STDMETHODIMP CloseRequest(BSTR invokeId) override { return m_impl->_CloseRequest(invokeId); }
    STDMETHODIMP TranslateText(BSTR key, BSTR* text) override { return CDTMBase::TranslateText(key, text); }
    STDMETHODIMP LockDataSet(VARIANT_BOOL* result) override { return m_impl->_LockDataSet(result); }
    STDMETHODIMP UnlockDataSet(VARIANT_BOOL* result) override { return m_impl->_UnlockDataSet(result); }
    STDMETHODIMP GetVersionInfo(BSTR* versionInfo) override { return m_impl->_GetVersionInfo(versionInfo); }
    STDMETHODIMP GetDTMInfo(BSTR* dtmInfo) override { return m_impl->_GetDTMInfo(dtmInfo); }
    STDMETHODIMP GetItem(BSTR name, VARIANT* value) override { return m_impl->_GetItem(name, value); }
    STDMETHODIMP SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result) override
    {
        return m_impl->_SetItem(name, value, result);
    }
    STDMETHODIMP RegisterActiveXControl(BSTR progId, BSTR invokeId, IUnknown* activeXControl, VARIANT_BOOL lock,
                                        VARIANT_BOOL* result) override
    {
        return m_impl->_RegisterActiveXControl(progId, invokeId, activeXControl, lock, result);
    }
    STDMETHODIMP UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlock, VARIANT_BOOL* result) override
    {
        return m_impl->_UnregisterActiveXControl(invokeId, unlock, result);
    }

    // IDtmInformation
    STDMETHODIMP GetInformation(BSTR* information) override { return m_impl->_GetInformation(information); }

    // IDtmInformation2
    STDMETHODIMP GetDeviceIdentificationInformation(BSTR deviceType, BSTR protocolId, BSTR* identification) override
    {
        return m_impl->_GetDeviceIdentificationInformation(deviceType, protocolId, identification);
    }

    // IDtmParameter
    STDMETHODIMP GetParameters(BSTR parameterPath, BSTR* document) override
    {
        return m_impl->_GetParameters(parameterPath, document);
    }
    STDMETHODIMP SetParameters(BSTR parameterPath, BSTR document, VARIANT_BOOL* result) override
    {
        return m_impl->_SetParameters(parameterPath, document, result);
    }

    // IFdtEvents
    STDMETHODIMP OnChildParameterChanged(BSTR systemTag) override
    {
        return m_impl->_OnChildParameterChanged(systemTag);
    }
    STDMETHODIMP OnParameterChanged(BSTR systemTag, BSTR parameter) override
    {
        return m_impl->_OnParameterChanged(systemTag, parameter);
    }
    STDMETHODIMP OnLockDataSet(BSTR systemTag, BSTR userName) override
    {
        return m_impl->_OnLockDataSet(systemTag, userName);
    }
    STDMETHODIMP OnUnlockDataSet(BSTR systemTag, BSTR userName, VARIANT_BOOL* result) override
    {
        return m_impl->_OnUnlockDataSet(systemTag, userName, result);
    }

    // IDtmChannel
    STDMETHODIMP GetChannels(IFdtChannelCollection** channels) override { return m_impl->_GetChannels(channels); }

    // IDtmDocumentation
    STDMETHODIMP GetDocumentation(BSTR functionCall, BSTR* documentation) override
    {
        return m_impl->_GetDocumentation(functionCall, documentation);
    }

    // IDtmOnlineParameter
    STDMETHODIMP CancelAction(BSTR invokeId, VARIANT_BOOL* result) override
    {
        return m_impl->_CancelAction(invokeId, result);
    }
    STDMETHODIMP DownloadRequest(BSTR invokeId, BSTR parameterPath, VARIANT_BOOL* result) override
    {
        return m_impl->_DownloadRequest(invokeId, parameterPath, result);
    }
    STDMETHODIMP UploadRequest(BSTR invokeId, BSTR parameterPath, VARIANT_BOOL* result) override
    {
        return m_impl->_UploadRequest(invokeId, parameterPath, result);
    }

    // IUserInteraction
    STDMETHODIMP ShowDialog(int messageType, BSTR title, BSTR message) override
    {
        return m_impl->_ShowDialog(messageType, title, message);
    }
    STDMETHODIMP ShowDialogEx(int messageType, BSTR title, BSTR message, int messageButtons, int messageDefault,
                              int* result) override
    {
        return m_impl->_ShowDialogEx(messageType, title, message, messageButtons, messageDefault, result);
    }

    // IParameterAccess
    STDMETHODIMP GetLayoutDescription(BSTR progId, LONG viewType, BSTR* description) override
    {
        return m_impl->_GetLayoutDescription(progId, viewType, description);
    }
    STDMETHODIMP GetViewData(BSTR progId, LONG viewType, LONG viewID, BSTR* viewData) override
    {
        return m_impl->_GetViewData(progId, viewType, viewID, viewData);
    }
    STDMETHODIMP GetViewDataEx(LONG viewType, BSTR viewDescription, BSTR* viewData) override
    {
        return m_impl->_GetViewDataEx(viewType, viewDescription, viewData);
    }
    STDMETHODIMP GetParameterDescription(LONG viewType, ULONG parameterID, LONG* parameterType,
                                         BSTR* description) override
    {
        return m_impl->_GetParameterDescription(viewType, parameterID, parameterType, description);
    }
    STDMETHODIMP SetEngineeringValue(LONG viewType, ULONG parameterID, BSTR value, BSTR* message) override
    {
        return m_impl->_SetEngineeringValue(viewType, parameterID, value, message);
    }
    STDMETHODIMP ReadParameterFromDevice(LONG viewType, BSTR progId, ULONG parameterID, VARIANT_BOOL pushFront,
                                         VARIANT_BOOL* result) override
    {
        return m_impl->_ReadParameterFromDevice(viewType, progId, parameterID, pushFront, result);
    }
    STDMETHODIMP WriteParameterToDevice(LONG viewType, BSTR progId, ULONG parameterID, VARIANT_BOOL pushFront,
                                        VARIANT_BOOL* result) override
    {
        return m_impl->_WriteParameterToDevice(viewType, progId, parameterID, pushFront, result);
    }
    STDMETHODIMP AbortReadRequests(BSTR progId, VARIANT_BOOL abortAll, VARIANT_BOOL* result) override
    {
        return m_impl->_AbortReadRequests(progId, abortAll, result);
    }
    STDMETHODIMP AbortWriteRequests(BSTR progId, VARIANT_BOOL abortAll, VARIANT_BOOL* result) override
    {
        return m_impl->_AbortWriteRequests(progId, abortAll, result);
    }
    STDMETHODIMP ManageEditSession(LONG viewType, LONG sessionCmd, BSTR detail, VARIANT_BOOL* result) override
    {
        return m_impl->_ManageEditSession(viewType, sessionCmd, detail, result);
    }
    STDMETHODIMP SetupMode(BSTR functionCall, LONG* viewType) override
    {
        return m_impl->_SetupMode(functionCall, viewType);
    }
    STDMETHODIMP GetViewLayout(BSTR progId, LONG viewType, LONG viewID, BSTR* viewLayout) override
    {
        return m_impl->_GetViewLayout(progId, viewType, viewID, viewLayout);
    }

    // IMethodInteraction
    STDMETHODIMP StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* result) override
    {
        return m_impl->_StartMethod(progId, methodName, result);
    }
    STDMETHODIMP CancelMethod(BSTR detail, VARIANT_BOOL* result) override
    {
        return m_impl->_CancelMethod(detail, result);
    }
    STDMETHODIMP SetUserInput(BSTR detail, VARIANT_BOOL* result) override
    {
        return m_impl->_SetUserInput(detail, result);
    }

    // IObserveUIAccess
    STDMETHODIMP GetObserveUIParams(BSTR* parameters) override { return m_impl->_GetObserveUIParams(parameters); }

    // IOrbanyteProfibusDPV0Access
    STDMETHODIMP GetModuleConfiguration(BSTR* configuration) override
    {
        return m_impl->_GetModuleConfiguration(configuration);
    }
    STDMETHODIMP SetModuleConfiguration(BSTR configuration, VARIANT_BOOL* accepted) override
    {
        return m_impl->_SetModuleConfiguration(configuration, accepted);
    }
    STDMETHODIMP GetSlotLayoutDescription(BSTR configuration, BSTR* layout) override
    {
        return m_impl->_GetSlotLayoutDescription(configuration, layout);
    }

    // IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID* classId) override { return m_impl->_GetClassID(classId); }
    STDMETHODIMP IsDirty() override { return m_impl->_IsDirty(); }
    STDMETHODIMP Load(IStream* stream) override { return m_impl->_Load(stream); }
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override { return m_impl->_Save(stream, clearDirty); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override { return m_impl->_GetSizeMax(size); }
    STDMETHODIMP InitNew() override { return m_impl->_InitNewPersist(); }

    // IFdtCommunicationEvents is here only to be found. The answers of the parent channel go to a sink of their own.
    STDMETHODIMP OnAbort(BSTR) override { return S_OK; }
    STDMETHODIMP OnConnectResponse(BSTR, BSTR) override { return S_OK; }
    STDMETHODIMP OnDisconnectResponse(BSTR, BSTR) override { return S_OK; }
    STDMETHODIMP OnTransactionResponse(BSTR, BSTR) override { return S_OK; }

protected:
    void FinalConstruct() override
    {
        if (!m_impl->Initialize(com::Module::Instance())) {
            throw com::Error(E_FAIL);
        }
    }

    void FinalRelease() override { m_impl->Terminate(); }

private:
    // Shared with the threads that the frame does not wait for.
    const std::shared_ptr<CDTMCoreImpl> m_impl = std::make_shared<CDTMCoreImpl>();
};
