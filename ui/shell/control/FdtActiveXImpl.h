#pragma once

#include "ui/shell/control/ControlAreas.h"
#include "ui/shell/control/TextProvider.h"
#include "ui/shell/control/UIController.h"

#include <memory>

/// A user interface without its COM shell: it binds to the DTM, owns the areas and starts the edit model.
/// The frame may create the window and call Init in either order; the user interface starts when it has both.
class CFdtActiveXImpl {
public:
    CFdtActiveXImpl(std::wstring progId, std::unique_ptr<IUIEditModel> editModel);

    CUIController& Controller() { return m_controller; }

    /// Whether the control has been registered with the DTM. A control that the DTM refuses starts nothing and keeps
    /// nothing of the DTM.
    bool InitControl(IUnknown* control, const std::wstring& invokeId, const std::wstring& functionCall, IUnknown* dtm);
    /// False when the edit model cannot let go yet.
    bool PrepareToReleaseControl();

    void OnInitDialog(HWND window);
    void OnSize();
    bool OnToolTipText(NMTTDISPINFOW& request);
    void OnDestroy();

private:
    enum class Registration {
        Accepted,
        /// The DTM answered with a failure, as it does while another control of the ProgID is open on it.
        Refused,
        /// The DTM offers no way to register.
        Unavailable,
    };

    Registration RegisterWithDtm(IUnknown* control);
    void UnregisterFromDtm(const com::Ptr<IUnknown>& dtm) const;
    void StartUserInterface();
    void ApplyDtmState();
    void SetInitialSplitterPosition();

    std::wstring m_progId;
    std::wstring m_invokeId;
    std::wstring m_functionCall;
    /// Set from Init to PrepareToRelease.
    com::Ptr<IUnknown> m_dtm;
    bool m_editModelStarted = false;

    win::WindowHandle m_window;
    CTextProvider m_textProvider;
    std::unique_ptr<IUIEditModel> m_editModel;
    CControlAreas m_areas;
    CUIController m_controller;
};
