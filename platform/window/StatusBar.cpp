#include "platform/window/StatusBar.h"

#include <vector>

#include <commctrl.h>

namespace win {

void StatusBar::Create(HWND parent, int id, std::span<const int> paneWidths)
{
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_TOOLTIPS;
    Window::Create({.base = STATUSCLASSNAMEW}, parent, {.id = id, .style = kStyle});

    struct {
        int horizontal, vertical, between;
    } borders{};
    Send(SB_GETBORDERS, 0, &borders);

    std::vector<int> rightEdges;
    for (const int width : paneWidths) {
        const int left = rightEdges.empty() ? 0 : rightEdges.back() + borders.between;
        rightEdges.push_back(width == kRest ? kRest : left + width);
    }
    Send(SB_SETPARTS, rightEdges.size(), rightEdges.data());
}

Box StatusBar::PaneBox(int pane) const
{
    RECT rect{};
    Send(SB_GETRECT, pane, &rect);
    return Box::From(rect);
}

std::wstring StatusBar::PaneText(int pane) const
{
    std::wstring text(LOWORD(Send(SB_GETTEXTLENGTHW, pane)), L'\0');
    Send(SB_GETTEXTW, pane, text.data());
    return text;
}

void StatusBar::SetPaneText(int pane, std::wstring_view text) const
{
    Send(SB_SETTEXTW, pane, std::wstring(text).c_str());
}

std::wstring StatusBar::PaneTip(int pane) const
{
    wchar_t tip[INFOTIPSIZE]{};
    Send(SB_GETTIPTEXTW, MAKEWPARAM(pane, INFOTIPSIZE), tip);
    return tip;
}

void StatusBar::SetPaneTip(int pane, std::wstring_view tip) const
{
    Send(SB_SETTIPTEXTW, pane, std::wstring(tip).c_str());
}

HICON StatusBar::PaneIcon(int pane) const
{
    return reinterpret_cast<HICON>(Send(SB_GETICON, pane));
}

void StatusBar::SetPaneIcon(int pane, HICON icon) const
{
    Send(SB_SETICON, pane, icon);
}

} // namespace win
