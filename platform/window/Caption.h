#pragma once

#include "platform/window/Window.h"

namespace win {

/// The words of a control that is drawn without them, in a label beside it. The label shows the control's focus as the
/// control would around words of its own, and a click on the label is a click on the control.
class Caption {
public:
    /// Both windows stay their parent's.
    Caption(HWND control, HWND label);
    Caption(const Caption&) = delete;
    Caption& operator=(const Caption&) = delete;

private:
    Reply OnControlMessage(const Message& message) const;
    Reply OnLabelMessage(const Message& message) const;
    bool ShowsFocus() const;
    void DrawFocus() const;

    ContainedWindow m_control;
    ContainedWindow m_label;
};

} // namespace win
