#include "ui/toolkit/controls/base/AtlButtonBase.h"

#include "platform/window/Controls.h"

#include <commctrl.h>

void CAtlButtonBase::Create(HWND parent, const win::Placement& placement)
{
    Window::Create({.base = WC_BUTTONW}, parent, placement);
}

LRESULT CAtlButtonBase::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SetDefaultLook(message.id == WM_SETFOCUS);
        break;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (Style() & BS_DEFPUSHBUTTON ? 0 : DLGC_UNDEFPUSHBUTTON);
    case WM_KEYUP:
        if (message.wParam == VK_RETURN) {
            win::Button(m_window).SendClick();
            return 0;
        }
        break;
    }
    return Window::OnMessage(message);
}

win::Reply CAtlButtonBase::OnReflected(const win::Message& message)
{
    if (!m_onClick || message.id != WM_COMMAND || message.Code() != BN_CLICKED) {
        return {};
    }
    m_onClick();
    return 0;
}

void CAtlButtonBase::SetDefaultLook(bool isDefault) const
{
    const WPARAM plain = LOWORD(Style()) & ~WPARAM{BS_DEFPUSHBUTTON};
    Send(BM_SETSTYLE, isDefault ? plain | BS_DEFPUSHBUTTON : plain, TRUE);
}
