#include "platform/window/ToolTip.h"

#include <commctrl.h>

namespace win {

namespace {

constexpr int kMaximumWidth = 300;

TTTOOLINFOW Describe(HWND window, UINT_PTR id)
{
    TTTOOLINFOW tool{};
    // The largest size that every version of the common controls accepts.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    tool.uId = id;
    return tool;
}

} // namespace

void ToolTip::Create(HWND owner, Mouse mouse, DWORD style)
{
    m_owner = owner;
    m_mouse = mouse;
    Window::Create({.base = TOOLTIPS_CLASSW}, owner, {.style = WS_POPUP | TTS_NOPREFIX | style});
    Send(TTM_SETMAXTIPWIDTH, 0, kMaximumWidth);
    Send(TTM_ACTIVATE, TRUE);
}

void ToolTip::SetTip(HWND control, std::wstring_view text) const
{
    if (IsWindow(control)) {
        Replace(GetParent(control), reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND, {}, text);
    }
}

std::wstring ToolTip::Tip(HWND control) const
{
    wchar_t text[INFOTIPSIZE]{};
    TTTOOLINFOW tool = Describe(GetParent(control), reinterpret_cast<UINT_PTR>(control));
    tool.lpszText = text;
    Send(TTM_GETTEXTW, INFOTIPSIZE, &tool);
    return text;
}

void ToolTip::SetAreaTip(UINT_PTR id, const Box& area, std::wstring_view text) const
{
    Replace(m_owner, id, 0, area, text);
}

void ToolTip::Relay(const MSG& message) const
{
    Send(TTM_RELAYEVENT, 0, &message);
}

void ToolTip::Replace(HWND window, UINT_PTR id, UINT flags, const Box& area, std::wstring_view text) const
{
    TTTOOLINFOW tool = Describe(window, id);
    tool.uFlags = flags | (m_mouse == Mouse::Watched ? TTF_SUBCLASS : 0);
    Send(TTM_DELTOOLW, 0, &tool);
    if (!text.empty()) {
        std::wstring copy(text);
        tool.lpszText = copy.data();
        tool.rect = area.Rect();
        Send(TTM_ADDTOOLW, 0, &tool);
    }
}

} // namespace win
