#pragma once

#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

#include <set>

namespace rig {

/// Stands between a user interface and its DTM, as the DTM that the frame hands the control, and notes each key that
/// the DTM gives back as it is. The DTM does so for a key that has no text, which a view would then show raw, but
/// also for the many keys whose English text is the key itself. Every other call and interface is the DTM's own.
class TextWatch : public com::Object<com::Dual<IDtm, kFdtLibrary>, com::Dual<IDTMBaseServices, kHelmsgateLibrary>> {
public:
    explicit TextWatch(com::Ptr<IDtm> dtm) : m_dtm(std::move(dtm)), m_services(m_dtm.As<IDTMBaseServices>()) {}

    const std::set<std::wstring, std::less<>>& EchoedKeys() const { return m_echoed; }

    // IDtm
    STDMETHODIMP Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result) override
    {
        return m_dtm->Environment(systemTag, container, result);
    }
    STDMETHODIMP InitNew(BSTR deviceType, VARIANT_BOOL* result) override { return m_dtm->InitNew(deviceType, result); }
    STDMETHODIMP Config(BSTR userInfo, VARIANT_BOOL* result) override { return m_dtm->Config(userInfo, result); }
    STDMETHODIMP SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result) override
    {
        return m_dtm->SetCommunication(communication, result);
    }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override { return m_dtm->PrepareToRelease(result); }
    STDMETHODIMP PrepareToReleaseCommunication(VARIANT_BOOL* result) override
    {
        return m_dtm->PrepareToReleaseCommunication(result);
    }
    STDMETHODIMP ReleaseCommunication(VARIANT_BOOL* result) override { return m_dtm->ReleaseCommunication(result); }
    STDMETHODIMP PrepareToDelete(VARIANT_BOOL* result) override { return m_dtm->PrepareToDelete(result); }
    STDMETHODIMP SetLanguage(LONG languageId, VARIANT_BOOL* result) override
    {
        return m_dtm->SetLanguage(languageId, result);
    }
    STDMETHODIMP GetFunctions(BSTR operationState, BSTR* functions) override
    {
        return m_dtm->GetFunctions(operationState, functions);
    }
    STDMETHODIMP InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result) override
    {
        return m_dtm->InvokeFunctionRequest(invokeId, functionCall, result);
    }
    STDMETHODIMP PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result) override
    {
        return m_dtm->PrivateDialogEnabled(enabled, result);
    }

    // IDTMBaseServices
    STDMETHODIMP CloseRequest(BSTR invokeId) override { return m_services->CloseRequest(invokeId); }
    STDMETHODIMP TranslateText(BSTR key, BSTR* text) override;
    STDMETHODIMP LockDataSet(VARIANT_BOOL* result) override { return m_services->LockDataSet(result); }
    STDMETHODIMP UnlockDataSet(VARIANT_BOOL* result) override { return m_services->UnlockDataSet(result); }
    STDMETHODIMP GetVersionInfo(BSTR* versionInfo) override { return m_services->GetVersionInfo(versionInfo); }
    STDMETHODIMP GetDTMInfo(BSTR* dtmInfo) override { return m_services->GetDTMInfo(dtmInfo); }
    STDMETHODIMP GetItem(BSTR name, VARIANT* value) override { return m_services->GetItem(name, value); }
    STDMETHODIMP SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result) override
    {
        return m_services->SetItem(name, value, result);
    }
    STDMETHODIMP RegisterActiveXControl(BSTR progId, BSTR invokeId, IUnknown* activeXControl, VARIANT_BOOL lock,
                                        VARIANT_BOOL* result) override
    {
        return m_services->RegisterActiveXControl(progId, invokeId, activeXControl, lock, result);
    }
    STDMETHODIMP UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlock, VARIANT_BOOL* result) override
    {
        return m_services->UnregisterActiveXControl(invokeId, unlock, result);
    }

protected:
    IUnknown* FindInterface(REFIID iid) noexcept override;

private:
    com::Ptr<IDtm> m_dtm;
    com::Ptr<IDTMBaseServices> m_services;
    std::set<std::wstring, std::less<>> m_echoed;
};

} // namespace rig
