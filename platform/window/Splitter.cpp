#include "platform/window/Splitter.h"

#include "platform/window/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace win {

void Splitter::Create(HWND parent, const Placement& placement)
{
    m_panes = {};
    m_single.reset();
    // Without CS_DBLCLKS a double click on the bar is two clicks, and moves nothing.
    Window::Create({.name = L"Splitter", .style = CS_HREDRAW}, parent, placement);
}

void Splitter::SetPane(Side side, HWND window)
{
    m_panes[static_cast<size_t>(side)] = window;
    Layout();
}

int Splitter::Position() const
{
    return m_pendingPosition.value_or(static_cast<int>(std::lround(m_proportion * Room())));
}

void Splitter::SetPosition(int position)
{
    m_pendingPosition.reset();
    if (position < 0) {
        m_proportion = 0.5;
    } else if (Room() == 0) {
        m_pendingPosition = position;
    } else {
        m_proportion = static_cast<double>(Limited(position)) / Room();
    }
    Layout();
}

void Splitter::SetSinglePane(std::optional<Side> side)
{
    m_single = side;
    for (const Side each : {Side::Left, Side::Right}) {
        Pane(each).Show(side.value_or(each) == each);
    }
    Layout();
}

void Splitter::SetColours(COLORREF background, COLORREF line)
{
    m_background = background;
    m_line = line;
    Invalidate();
}

void Splitter::Layout()
{
    const Box client = ClientBox();
    if (m_single) {
        Pane(*m_single).Move(client);
    } else {
        const Box bar = Bar(Position());
        Pane(Side::Left).Move({0, 0, bar.x, client.height});
        Pane(Side::Right).Move({bar.Right(), 0, std::max(0, client.width - bar.Right()), client.height});
    }
    Invalidate();
}

void Splitter::OnSize()
{
    if (m_pendingPosition) {
        SetPosition(*m_pendingPosition);
    } else {
        Layout();
    }
}

LRESULT Splitter::OnMessage(const Message& message)
{
    switch (message.id) {
    case WM_ERASEBKGND:
        Paint(reinterpret_cast<HDC>(message.wParam));
        return TRUE;
    case WM_SETCURSOR:
        if (POINT point; GetCursorPos(&point) && ScreenToClient(m_window, &point) && IsOverBar(point)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    case WM_SETFOCUS:
        Pane(m_single.value_or(Side::Left)).Focus();
        return 0;
    case WM_LBUTTONDOWN:
        BeginDrag(message.Point());
        return 0;
    case WM_MOUSEMOVE:
        ContinueDrag(message.Point());
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        EndDrag(message.id == WM_LBUTTONUP);
        return 0;
    }
    return Window::OnMessage(message);
}

int Splitter::Room() const
{
    return std::max(0, ClientBox().width - kBarWidth);
}

int Splitter::Limited(int position) const
{
    return std::clamp(position, 0, Room());
}

Box Splitter::Bar(int position) const
{
    return {position, 0, kBarWidth, ClientBox().height};
}

bool Splitter::IsOverBar(POINT point) const
{
    return !m_single && Bar(Position()).Contains(point);
}

void Splitter::Paint(HDC dc) const
{
    Fill(dc, ClientBox(), m_background);
    if (!m_single) {
        Fill(dc, {Position(), 0, 1, ClientBox().height}, m_line);
    }
}

void Splitter::InvertGhost() const
{
    // A context from the cache is not clipped by the panes.
    const ClientDc dc(m_window, DCX_CACHE);
    const RECT ghost = Bar(m_drag->position).Rect();
    InvertRect(dc, &ghost);
}

void Splitter::BeginDrag(POINT point)
{
    if (m_drag || !IsOverBar(point)) {
        return;
    }
    SetCapture(m_window);
    m_drag = Drag{static_cast<int>(point.x) - Position(), Position()};
    if (!m_fullDrag) {
        InvertGhost();
    }
}

void Splitter::ContinueDrag(POINT point)
{
    if (!m_drag) {
        return;
    }
    const int position = Limited(point.x - m_drag->grip);
    if (m_fullDrag) {
        m_drag->position = position;
        SetPosition(position);
    } else {
        InvertGhost();
        m_drag->position = position;
        InvertGhost();
    }
}

void Splitter::EndDrag(bool accept)
{
    if (!m_drag) {
        return;
    }
    const int position = m_drag->position;
    m_drag.reset();
    if (accept) {
        ReleaseCapture();
        SetPosition(position);
    }
    // A pane that painted during the drag has spoilt the ghost, so inverting it again would not remove it.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace win
