#pragma once

#include "interfaces/TypeLibraries.h"
#include "platform/com/Server.h"
#include "platform/window/ole/CompositeControl.h"

#include <memory>

class CFdtActiveXImpl;
class IUIController;
class IUIEditModel;

/// What tells the control of one user interface from that of the other.
struct ControlIdentity {
    CLSID clsid;
    /// Without a version.
    const wchar_t* progId;
    GUID appId;
    GUID typeLibrary;
    IID primaryInterface;

    /// The control's entries in the registry.
    com::ClassInfo Registration() const;
};

/// The ActiveX control that the frame embeds, but for its own empty interface, which each server adds.
class CDiagnosticviewBase : public com::Extend<win::CompositeControl, com::Dual<IDtmActiveXControl, kFdtLibrary>,
                                               com::Dual<IUpdateUI, kHelmsgateLibrary>> {
public:
    CDiagnosticviewBase(const ControlIdentity& identity, std::unique_ptr<IUIEditModel> editModel);
    ~CDiagnosticviewBase() override;

    IUIController& Controller() const;

    // IDtmActiveXControl
    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result) override;
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override;

    // IUpdateUI
    STDMETHODIMP UpdateUI(LONG kind, VARIANT data) override;

private:
    void OnInitDialog() override;
    void OnSize() override;
    void OnDestroy() override;
    win::Reply OnNotify(NMHDR& notification) override;

    /// Outlives the control when the frame releases that under one of its handlers.
    std::shared_ptr<CFdtActiveXImpl> m_impl;
};
