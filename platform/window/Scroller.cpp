#include "platform/window/Scroller.h"

#include <algorithm>

namespace win {

namespace {

constexpr int kLine = 20;
constexpr UINT kDefaultWheelLines = 3;

void SetBar(HWND window, int bar, int content, int page)
{
    const SCROLLINFO info{sizeof info,
                          SIF_RANGE | SIF_PAGE,
                          0,
                          content > page ? content - 1 : 0,
                          static_cast<UINT>(std::max(page, 1)),
                          0,
                          0};
    SetScrollInfo(window, bar, &info, TRUE);
}

SCROLLINFO BarState(HWND window, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    return info;
}

} // namespace

void Scroller::SetContent(SIZE content)
{
    m_content = content;
    UpdateBars();
}

Box Scroller::Unbarred() const
{
    const Box client = m_window.ClientBox();
    return {0, 0, client.width + (m_window.Style() & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0),
            client.height + (m_window.Style() & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
}

Scroller::Bars Scroller::BarsFor(SIZE content) const
{
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const Box whole = Unbarred();
    // Each bar takes room, and can so call for the other.
    const bool horizontal = content.cx > whole.width - (content.cy > whole.height ? barWidth : 0);
    const bool vertical = content.cy > whole.height - (horizontal ? barHeight : 0);
    return {horizontal, vertical};
}

SIZE Scroller::Room(SIZE content) const
{
    const Bars bars = BarsFor(content);
    const Box whole = Unbarred();
    return {whole.width - (bars.vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0),
            whole.height - (bars.horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
}

void Scroller::UpdateBars()
{
    // A bar that comes or goes resizes the client area, which leads back here.
    if (m_updating || !m_window.Exists()) {
        return;
    }
    const SIZE room = Room(m_content);
    m_updating = true;
    SetBar(m_window, SB_HORZ, m_content.cx, room.cx);
    SetBar(m_window, SB_VERT, m_content.cy, room.cy);
    m_updating = false;
    ScrollTo(m_offset);
}

void Scroller::ScrollTo(POINT offset)
{
    const Box client = m_window.ClientBox();
    offset.x = std::clamp(offset.x, 0L, std::max(0L, m_content.cx - client.width));
    offset.y = std::clamp(offset.y, 0L, std::max(0L, m_content.cy - client.height));
    const POINT shift{m_offset.x - offset.x, m_offset.y - offset.y};
    if (shift.x == 0 && shift.y == 0) {
        return;
    }
    m_offset = offset;
    SetScrollPos(m_window, SB_HORZ, offset.x, TRUE);
    SetScrollPos(m_window, SB_VERT, offset.y, TRUE);
    if (m_moves == Moves::Children) {
        ScrollWindow(m_window, shift.x, shift.y, nullptr, nullptr);
    }
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Scroller::Reveal(const Box& box)
{
    const Box client = m_window.ClientBox();
    const auto distance = [](int start, int end, int page) {
        return start < 0 ? start : end > page ? std::min(start, end - page) : 0;
    };
    ScrollTo({m_offset.x + distance(box.x, box.Right(), client.width),
              m_offset.y + distance(box.y, box.Bottom(), client.height)});
}

bool Scroller::Handle(const Message& message)
{
    switch (message.id) {
    case WM_SIZE:
        UpdateBars();
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const bool fromControl = message.lParam != 0;
        if (!fromControl) {
            OnBar(message.id == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.wParam));
        }
        return !fromControl;
    }
    case WM_MOUSEWHEEL:
        return OnWheel(SB_VERT, -GET_WHEEL_DELTA_WPARAM(message.wParam));
    case WM_MOUSEHWHEEL:
        return OnWheel(SB_HORZ, GET_WHEEL_DELTA_WPARAM(message.wParam));
    default:
        return false;
    }
}

void Scroller::ScrollBy(int bar, int pixels)
{
    ScrollTo(bar == SB_HORZ ? POINT{m_offset.x + pixels, m_offset.y} : POINT{m_offset.x, m_offset.y + pixels});
}

void Scroller::OnBar(int bar, int request)
{
    const SCROLLINFO state = BarState(m_window, bar);
    const int page = static_cast<int>(state.nPage);
    switch (request) {
    case SB_LINEUP:
        return ScrollBy(bar, -kLine);
    case SB_LINEDOWN:
        return ScrollBy(bar, kLine);
    case SB_PAGEUP:
        return ScrollBy(bar, -page);
    case SB_PAGEDOWN:
        return ScrollBy(bar, page);
    case SB_TOP:
        return ScrollBy(bar, -state.nMax);
    case SB_BOTTOM:
        return ScrollBy(bar, state.nMax);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return ScrollBy(bar, state.nTrackPos - state.nPos);
    }
}

bool Scroller::OnWheel(int bar, int delta)
{
    // With nothing to scroll here, the wheel is the parent's.
    if (!(m_window.Style() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) {
        return false;
    }
    UINT lines = kDefaultWheelLines;
    SystemParametersInfoW(bar == SB_HORZ ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const UINT notch = lines == WHEEL_PAGESCROLL ? BarState(m_window, bar).nPage : lines * kLine;
    ScrollBy(bar, MulDiv(delta, static_cast<int>(notch), WHEEL_DELTA));
    return true;
}

} // namespace win
