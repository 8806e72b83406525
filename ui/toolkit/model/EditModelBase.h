#pragma once

#include "interfaces/HelmsgateExtensions.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Ptr.h"
#include "ui/toolkit/model/IUIEditModel.h"
#include "ui/toolkit/model/UIEvents.h"

/// What every edit model does alike: it holds on to the DTM, dispatches events and says who may edit.
class CEditModelBase : public IUIEditModel, public IUIEventCallback {
public:
    void Initialize(const EditModelContext& context) override;
    void SetFunctionCall(const std::wstring& functionCall) override { m_functionCall = functionCall; }
    void SetExtraText(const std::wstring& extraText) override { m_extraText = extraText; }
    bool CanRelease() override { return true; }
    void Terminate() override;

    bool UpdateUI(NotificationKind, const std::wstring&) override { return false; }
    bool HandleEvent(CUIEventBase& event) override { return event.Accept(*this); }
    void ShowHelp(int, int) override {}
    bool IsEditAllowed() const override;
    void UpdateSummaryState(int changedViewId) override;

protected:
    IUIController* GetController() const { return m_controller; }
    ITextResource* GetTextResource() const { return m_texts; }
    /// Copies, so that a call into the DTM survives a Terminate that it causes. Empty where the DTM offers none.
    com::Ptr<IDTMBaseServices> GetBaseServices() const { return m_baseServices; }
    com::Ptr<IDTMServicesEx> GetExtendedServices() const { return m_extendedServices; }
    const std::wstring& GetInvokeId() const { return m_invokeId; }
    const std::wstring& GetProgId() const { return m_progId; }
    const std::wstring& GetFunctionCall() const { return m_functionCall; }
    const std::wstring& GetExtraText() const { return m_extraText; }

private:
    IUIController* m_controller = nullptr;
    ITextResource* m_texts = nullptr;
    com::Ptr<IDTMServicesEx> m_extendedServices;
    com::Ptr<IDTMBaseServices> m_baseServices;
    std::wstring m_invokeId;
    std::wstring m_progId;
    std::wstring m_functionCall;
    std::wstring m_extraText;
};

/// An edit model that can run the DTM's methods through a CMethodProxy.
class CEditModelBase2 : public CEditModelBase {
public:
    /// Whatever else the model has on screen is to be locked while a method runs, and `enabled` again afterwards.
    virtual void NotifyAuxiliary(bool /*enabled*/) {}
};
