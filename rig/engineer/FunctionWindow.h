#pragma once

#include "platform/window/Window.h"
#include "rig/container/ControlSite.h"
#include "rig/engineer/TextWatch.h"
#include "rig/frame/Device.h"

namespace rig {

/// The window in which the frame shows one function of a device: it embeds the function's control, gives it the DTM
/// behind a TextWatch, and closes when the DTM asks for that.
class FunctionWindow : public win::Window {
public:
    /// The size for which the views are laid out.
    static constexpr SIZE kSize{1280, 900};

    /// Without a parent the window stands alone, in the corner of the screen. Without a `control` the one that the DTM
    /// names for the function is created. Throws when the control refuses the DTM.
    FunctionWindow(const Device& device, int functionId, HWND parent = nullptr, com::Ptr<IUnknown> control = {});
    ~FunctionWindow() override;

    /// Prepares the control for its release, and releases it. False when it is not ready.
    bool Close();
    bool IsOpen() const { return static_cast<bool>(m_control); }

    const com::Ptr<IUnknown>& Control() const { return m_control; }
    const std::wstring& InvokeId() const { return m_invokeId; }
    const TextWatch& Texts() const { return *m_texts; }
    win::WindowHandle ControlWindow() const { return m_site->ControlWindow(); }
    /// Gives the control its turn at a message; true when it took it.
    bool Translate(MSG& message) { return m_site->Translate(message); }
    /// The key messages that the control has left to its site, and so to the frame.
    std::vector<MSG> TakeKeysLeft() { return m_site->TakeKeysLeft(); }

private:
    void OnSize() override;

    com::Ptr<Frame> m_frame;
    std::wstring m_invokeId;
    com::Ptr<TextWatch> m_texts;
    com::Ptr<ControlSite> m_site;
    com::Ptr<IUnknown> m_control;
};

} // namespace rig
