/*
 * Draws a vertical bar with a scale on its left and a pointer on its right, and lets the user drag
 * that pointer. Painting, hit testing and dragging all take their geometry from Track(), so they
 * agree on where things are. A drag lives in m_drag: BeginDrag fills it and captures the mouse,
 * ContinueDrag moves the pointer, and EndDrag empties it. EndDrag raises the event it is handed,
 * which tells a release from a cancellation, but only if the pointer was moved.
 */
#include "ui/widgets/gauges/LinearGauge.h"

#include "ui/widgets/drawing/Canvas.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kScaleWidth = 40;
constexpr int kTrackWidth = 22;
constexpr int kPointerLength = 20;
constexpr int kPointerHalfHeight = 7;
// Space above and below the track, so that the handle is not cut off at either end of the scale.
constexpr int kEndRoom = kPointerHalfHeight + 2;

} // namespace

void CLinearGauge::SetRange(double minimum, double maximum, double endZone)
{
    // This picks the base's overload. Calling that one alone leaves an earlier end zone in place.
    SetRange(minimum, maximum);
    Update(m_endZone, endZone);
}

void CLinearGauge::SetPointerMovable(bool movable)
{
    Update(m_movable, movable);
    if (!movable) {
        EndDrag(m_dragCancelled);
    }
}

POINT CLinearGauge::PointerAt(double value) const
{
    const win::Box track = Track();
    return {track.Right() + kPointerLength / 2, std::lround(LevelOf(value, track))};
}

void CLinearGauge::Paint(CCanvas& canvas) const
{
    constexpr double kEndZoneShade = 0.12;

    const win::Box track = Track();
    // Each part is the whole rounded track seen through a clip, so its ends follow the track's
    // corners. The clip stays set afterwards.
    const auto paintBetween = [&](double lower, double upper, COLORREF colour) {
        const int top = PointerAt(upper).y;
        canvas.Clip({track.x, top, track.width, PointerAt(lower).y - top});
        canvas.FillRounded(track, Theme::kCornerRadius, colour);
    };
    const Range range = ScaleRange();
    canvas.FillRounded(track, Theme::kCornerRadius, m_colours.track);
    if (m_endZone) {
        paintBetween(*m_endZone, range.maximum, Theme::Blend(m_colours.track, Theme::kText, kEndZoneShade));
    }
    if (HasValue() || m_pointer) {
        paintBetween(range.minimum, HasValue() ? Value() : *m_pointer, m_colours.bar);
    }
    // Lifts the last clip, which would hide the scale and the pointer beside the track.
    canvas.Clip(canvas.Bounds());
    PaintScale(canvas, track, m_colours.scale, m_colours.scale);
    if (ShowsPointer()) {
        PaintPointer(canvas);
    }
}

void CLinearGauge::PaintPointer(CCanvas& canvas) const
{
    const win::Box track = Track();
    const int level = PointerAt(PointerValue()).y;
    const double tip = track.Right();
    const double shoulder = tip + kPointerHalfHeight;
    const double top = level - kPointerHalfHeight;
    const double bottom = level + kPointerHalfHeight;
    canvas.Fill({track.x, level - 1, track.width, 2}, Theme::kText);
    if (!m_movable) {
        const Spot arrow[] = {{tip, 1.0 * level}, {shoulder + 2, top + 1}, {shoulder + 2, bottom - 1}};
        canvas.Polygon(arrow, Theme::kText);
        return;
    }

    // A handle, ribbed to say that it can be taken.
    const double end = tip + kPointerLength;
    const Spot handle[] = {{tip, 1.0 * level}, {shoulder, top}, {end, top}, {end, bottom}, {shoulder, bottom}};
    canvas.Polygon(handle, m_drag ? Theme::kAccent : Theme::kText);
    for (const int rib : {-3, 0, 3}) {
        canvas.Line({shoulder + 2, level + rib + 0.5}, {end - 4, level + rib + 0.5}, 1, Theme::kSurface);
    }
}

std::wstring CLinearGauge::Describe() const
{
    return CGauge::Describe() + (ShowsPointer() ? L", pointer " + ShowNumber(PointerValue()) : L"");
}

LRESULT CLinearGauge::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_LBUTTONDOWN:
        BeginDrag(message.Point());
        return 0;
    case WM_MOUSEMOVE:
        // During a drag the cursor is kept even when the mouse has strayed from the handle.
        if (m_drag || CanGrip(message.Point())) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        }
        ContinueDrag(message.Point());
        return 0;
    case WM_LBUTTONUP:
        EndDrag(m_pointerReleased);
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        EndDrag(m_dragCancelled);
        return 0;
    default:
        return CGauge::OnMessage(message);
    }
}

win::Box CLinearGauge::Track() const
{
    const win::Box client = ClientBox();
    const int spare = client.width - kScaleWidth - kTrackWidth - kPointerLength;
    // The height is at least 1 because ContinueDrag divides by it.
    return {kScaleWidth + spare / 2, kEndRoom, kTrackWidth, std::max(1, client.height - 2 * kEndRoom)};
}

bool CLinearGauge::CanGrip(POINT point) const
{
    constexpr int kReach = kPointerHalfHeight + 3;
    // The grip covers the track as well as the handle, 10 pixels up and down from the pointer's
    // level.
    const win::Box grip{Track().x, PointerAt(PointerValue()).y - kReach, kTrackWidth + kPointerLength + 2, 2 * kReach};
    return m_movable && IsEnabled() && grip.Contains(point);
}

void CLinearGauge::BeginDrag(POINT point)
{
    if (!m_drag && CanGrip(point)) {
        SetCapture(m_window);
        // Starts from where the pointer is drawn: one set to 130 on a scale to 100 starts at 100,
        // or the first part of a downward drag would seem to do nothing.
        m_drag = Drag{point.y, ScaleRange().At(ScaleRange().ShareOf(PointerValue()))};
        Invalidate();
    }
}

void CLinearGauge::ContinueDrag(POINT point)
{
    // Until the mouse changes height this is still a click. After that, coming back to the
    // starting height counts as a move too.
    if (!m_drag || (!m_drag->moved && point.y == m_drag->startY)) {
        return;
    }
    const Range range = ScaleRange();
    // Reckoned from the start of the drag, so a handler that sets the pointer elsewhere does not
    // shift later moves. With a span of 100 on 200 pixels, 10 pixels up from 40 gives 45.
    const double value = m_drag->startValue + (m_drag->startY - point.y) * range.Span() / Track().height;
    // Marked before the event is raised, so that a drag ended by the handler still reports its
    // end.
    m_drag->moved = true;
    SetPointerValue(range.At(range.ShareOf(value)));
    Raise(m_pointerMoving);
}

void CLinearGauge::EndDrag(const std::function<void()>& event)
{
    // Taken first, because letting go of the mouse leads back here.
    const std::optional<Drag> drag = std::exchange(m_drag, std::nullopt);
    // The nested call finds no drag and stops here, so a release is not followed by a
    // cancellation.
    if (!drag) {
        return;
    }
    ReleaseMouse();
    Invalidate();
    if (drag->moved) {
        Raise(event);
    }
}
