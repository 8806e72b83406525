#pragma once

#include "rig/common/Journal.h"

#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

namespace rig {

inline constexpr std::wstring_view kOnlineControlProgId = L"KestrovanePBGUI.Diagnosticview";
inline constexpr std::wstring_view kOfflineControlProgId = L"KestrovanePBGUIOffline.Diagnosticview";

/// What a DTM told a control. Its text is the kind and the data: "503 Success".
struct Notification {
    long kind = 0;
    std::wstring data;

    std::string Text() const;
};

/// A control without a window, which registers with a DTM as a user interface does and journals what it is told.
/// It asks for no lock of the data set. Make it with com::Make.
class Listener
    : public com::Object<com::Dual<IDtmActiveXControl, kFdtLibrary>, com::Dual<IUpdateUI, kHelmsgateLibrary>> {
public:
    /// A DTM sends the notifications about parameters only to the ProgIDs of its own controls.
    explicit Listener(std::wstring_view progId = kOnlineControlProgId) : m_progId(progId) {}

    Journal<Notification>& Notifications() { return m_notifications; }
    bool IsRegistered() const { return static_cast<bool>(m_dtm); }

    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result) override;
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override;
    STDMETHODIMP UpdateUI(LONG kind, VARIANT data) override;

private:
    std::wstring m_progId;
    std::wstring m_invokeId;
    com::Ptr<IDtm> m_dtm;
    Journal<Notification> m_notifications;
};

} // namespace rig
