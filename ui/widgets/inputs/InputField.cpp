#include "ui/widgets/inputs/InputField.h"

#include "platform/window/DeviceContext.h"
#include "platform/window/ole/ControlKeys.h"

namespace {

bool EndsInput(WPARAM key)
{
    return key == VK_RETURN || key == VK_ESCAPE;
}

} // namespace

void CInputField::Create(HWND widget, Theme::Typeface typeface, DWORD style)
{
    Window::Create({.base = WC_EDITW}, widget, {.style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | style});
    SetFont(Theme::Font(typeface));
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void CInputField::Place(const win::Box& box) const
{
    if (Exists()) {
        const int height = std::min<int>(box.height, win::MeasureText(L"0", Font()).cy);
        Move({box.x, box.y + (box.height - height) / 2, box.width, height});
    }
}

void CInputField::SetColours(COLORREF text, COLORREF background)
{
    if (text != m_text || background != m_background) {
        m_text = text;
        m_background = background;
        Invalidate();
    }
}

void CInputField::Offer(std::wstring_view text) const
{
    if (!IsBeingTyped() && text != Text()) {
        Replace(text);
    }
}

void CInputField::Replace(std::wstring_view text) const
{
    SetText(text);
    Send(EM_SETMODIFY, FALSE);
    // Setting the text drops the selection, and the next key would be put in front of digits that are not the user's.
    if (HasFocus()) {
        SelectAll();
    }
}

LRESULT CInputField::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_GETDLGCODE:
        // Otherwise the dialog, or the frame, takes these keys for its default button or its Escape. Where they do
        // nothing here, with nothing typed, they are the dialog's.
        return m_listener.closesOnEnterAndEscape ? win::AskForKeys(message, {VK_RETURN, VK_ESCAPE})
                                                 : win::AskForKeysWhileTyped(message, {VK_RETURN, VK_ESCAPE});
    case WM_KEYDOWN:
        if (m_listener.keyPressed(static_cast<UINT>(message.wParam))) {
            return 0;
        }
        break;
    case WM_CHAR:
        if (EndsInput(message.wParam)) {
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        Default(message);
        m_listener.focusLost();
        return 0;
    }
    return Window::OnMessage(message);
}

win::Reply CInputField::OnReflected(const win::Message& message)
{
    if (message.id != WM_CTLCOLOREDIT && message.id != WM_CTLCOLORSTATIC) {
        return {};
    }
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    SetTextColor(dc, m_text);
    SetBkColor(dc, m_background);
    SetDCBrushColor(dc, m_background);
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}
