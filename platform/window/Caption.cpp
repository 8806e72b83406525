/*
 * Subclasses a control and its label so that the label stands in for the control's missing words.
 * Messages to the control only make the label repaint; the label's own paint then asks the control
 * whether to show focus. The handlers capture this, so the object must stay where it was built.
 */
#include "platform/window/Caption.h"

#include "platform/window/DeviceContext.h"

#include <commctrl.h>

namespace win {

Caption::Caption(HWND control, HWND label)
    : m_control([this](const Message& message) { return OnControlMessage(message); }),
      m_label([this](const Message& message) { return OnLabelMessage(message); })
{
    m_control.Subclass(control);
    m_label.Subclass(label);
}

Reply Caption::OnControlMessage(const Message& message) const
{
    // ShowsFocus depends on the focus and on the UI state, and these messages change them.
    if (message.id == WM_SETFOCUS || message.id == WM_KILLFOCUS || message.id == WM_UPDATEUISTATE) {
        m_label.Invalidate();
    }
    return {};
}

Reply Caption::OnLabelMessage(const Message& message) const
{
    switch (message.id) {
    case WM_PAINT:
        // The label paints its words first, or they would be painted over the focus rectangle.
        DefSubclassProc(message.window, message.id, message.wParam, message.lParam);
        if (ShowsFocus()) {
            DrawFocus();
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (m_control.IsEnabled() && m_control.IsShown()) {
            m_control.Focus();
            m_control.Send(BM_CLICK);
        }
        return 0;
    }
    return {};
}

bool Caption::ShowsFocus() const
{
    return m_control.HasFocus() && !(m_control.Send(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
}

/// Around the words, as a button draws it: they stand on one line at the left, in the middle of the label's height.
void Caption::DrawFocus() const
{
    const ClientDc dc(m_label);
    const SIZE words = MeasureText(m_label.Text(), m_label.Font());
    const Box client = m_label.ClientBox();
    // One pixel is left above and below the words: a height of 13 in a label of 20 gives top 2 and
    // a rectangle 15 high.
    const int top = (client.height - words.cy) / 2 - 1;
    const RECT around = Box{0, top, std::min<int>(words.cx + 2, client.width), words.cy + 2}.Rect();
    DrawFocusRect(dc, &around);
}

} // namespace win
