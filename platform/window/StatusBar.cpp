#include "platform/window/StatusBar.h"

#include "platform/com/Handles.h"
#include "platform/window/DeviceContext.h"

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

LRESULT StatusBar::OnMessage(const Message& message)
{
    if (message.id != WM_PAINT) {
        return Window::OnMessage(message);
    }
    // The bar draws its words in the system's colour of button text on what its parent draws behind it, which may be
    // a page of the parent's own colours.
    const auto chosen = [this](HDC dc) {
        const auto brush =
            reinterpret_cast<HBRUSH>(Parent().Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), m_window));
        return std::pair(brush, TextOfTheSystemOn(GetBkColor(dc), GetSysColor(COLOR_BTNTEXT), GetTextColor(dc)));
    };
    if (chosen(ClientDc(m_window)).second == GetSysColor(COLOR_BTNTEXT)) {
        return Window::OnMessage(message);
    }
    const PaintDc dc(m_window);
    Default({m_window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT});
    const auto [brush, text] = chosen(dc);
    SetTextColor(dc, text);
    PaintWords(dc, brush);
    return 0;
}

Box StatusBar::WordsBox(int pane) const
{
    // The bar puts the words a few pixels into the pane, and past the icon if there is one.
    constexpr int kIndent = 3;
    constexpr int kAfterIcon = 4;
    const Box box = PaneBox(pane);
    int left = box.x + kIndent;
    if (ICONINFO icon{}; PaneIcon(pane) && GetIconInfo(PaneIcon(pane), &icon)) {
        const UniqueBitmap mask(icon.hbmMask);
        const UniqueBitmap colour(icon.hbmColor);
        BITMAP shape{};
        GetObjectW(icon.hbmMask, sizeof shape, &shape);
        left += shape.bmWidth + kAfterIcon;
    }
    return {left, box.y, box.Right() - left, box.height};
}

void StatusBar::PaintWords(HDC dc, HBRUSH background) const
{
    const Selection font(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    const int panes = static_cast<int>(Send(SB_GETPARTS));
    for (int pane = 0; pane < panes; ++pane) {
        if (const std::wstring text = PaneText(pane); !text.empty()) {
            constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            const RECT box = WordsBox(pane).Rect();
            RECT words = box;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &words, kFormat | DT_CALCRECT);
            // Only where the words are, which leaves the pane's borders as the bar drew them.
            RECT shown{};
            IntersectRect(&shown, &box, &words);
            shown.top = box.top;
            shown.bottom = box.bottom;
            FillRect(dc, &shown, background);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shown, kFormat);
        }
    }
}

} // namespace win
