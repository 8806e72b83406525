/*
 * Paints the plot and turns mouse input into changes of the axes' views, the cursor and the
 * selection. Paint, Describe and Press each ask for a fresh layout, so what is hit matches what is
 * drawn. The current mode decides what a press in the plot means. Press records a drag with the
 * views of the gripped axes, ContinueDrag works from those views, and EndDrag applies a zoom box.
 * Changes to an axis go through its SetView, which stops it tracking.
 */
#include "ui/widgets/plot/Plot.h"

#include "platform/com/Error.h"
#include "platform/text/Format.h"
#include "ui/widgets/plot/PlotPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A factor on the span: 2 zooms out to twice the range, and its inverse zooms in to half.
constexpr double kZoomStep = 2;
/// Dragging an axis so far zooms by one step.
constexpr double kPixelsPerZoomStep = 100;
/// Anything smaller was a slip of the hand.
constexpr int kLeastZoomBox = 5;

/// The part of the area between two points.
win::Box Framed(POINT from, POINT to, const win::Box& area)
{
    const auto x = [&](LONG value) { return std::clamp<LONG>(value, area.x, area.Right()); };
    const auto y = [&](LONG value) { return std::clamp<LONG>(value, area.y, area.Bottom()); };
    return win::Box::From(
        {x(std::min(from.x, to.x)), y(std::min(from.y, to.y)), x(std::max(from.x, to.x)), y(std::max(from.y, to.y))});
}

/// How far along an axis of the area a point is: 0 at its start and 1 at its end.
double ShareAlong(bool isX, POINT point, const win::Box& area)
{
    // Pixels count downwards but values upwards, so y is measured from the bottom: in an area from
    // 10 to 210, a point at 60 is at 0.75. The result is not clamped, because a scroll may be
    // dragged beyond the area.
    return isX ? static_cast<double>(point.x - area.x) / area.width
               : static_cast<double>(area.Bottom() - point.y) / area.height;
}

std::wstring DescribeAxis(const PlotLayout::Axis& placed)
{
    const CPlotAxis& axis = *placed.axis;
    return text::Format(L"\n%s: %s to %s", axis.Title().empty() ? axis.Name() : axis.Title(),
                        ShowNumber(placed.view.minimum), ShowNumber(placed.view.maximum));
}

} // namespace

CPlot::CPlot(CPlotAxis::Tracking xTracking) : CPlotModel(xTracking)
{
    // The captions serve as hints until SetToolHint replaces them. Captions, hints and kPlotTools
    // share one index, the tool's enum value, so their orders must agree.
    std::ranges::copy(kPlotToolCaptions, m_hints.begin());
}

void CPlot::OnCreate()
{
    m_toolTip.Create(m_window);
    // The tips need the window, so hints kept from before its creation are handed over here.
    for (const PlotTool tool : kPlotTools) {
        ShowHint(tool);
    }
}

void CPlot::SetToolHint(std::wstring_view caption, std::wstring_view hint)
{
    const size_t index = std::ranges::find(kPlotToolCaptions, caption) - std::begin(kPlotToolCaptions);
    // A failed search gives the end of the captions, whose index equals the number of hints.
    if (index == m_hints.size()) {
        throw com::Error(E_INVALIDARG, text::Format(L"The plot has no tool \"%s\"", caption));
    }
    m_hints[index] = hint;
    ShowHint(kPlotTools[index]);
}

void CPlot::ShowHint(PlotTool tool) const
{
    m_toolTip.SetAreaTip(static_cast<UINT_PTR>(tool), PlotLayout::ToolBox(tool), ToolHint(tool));
}

void CPlot::UseTool(PlotTool tool)
{
    constexpr double kMiddle = 0.5;
    switch (tool) {
    case PlotTool::Resume:
        ResetDisplay();
        break;
    case PlotTool::ZoomOut:
    case PlotTool::ZoomIn:
        for (CPlotAxis& axis : Axes()) {
            axis.Zoom(tool == PlotTool::ZoomOut ? kZoomStep : 1 / kZoomStep);
        }
        break;
    case PlotTool::Cursor:
        // A second click puts the cursor away and returns to scrolling. Picking another tool
        // leaves it in sight, and picking this one again then takes it up where it stands; a new
        // cursor starts in the middle.
        m_cursor = m_mode == tool ? std::nullopt : std::optional(m_cursor.value_or(kMiddle));
        m_mode = m_cursor ? tool : PlotTool::Scroll;
        break;
    default:
        m_mode = tool;
    }
    Invalidate();
}

PlotLayout CPlot::Layout() const
{
    return {*this, ClientBox()};
}

const CPlotChannel* CPlot::SelectedChannel() const
{
    // The selection outlasts hiding, so it comes back when the channel is drawn again.
    return m_selected && DrawnAgainst(*m_selected) ? m_selected : nullptr;
}

/// Resume is lit while there is something to resume.
bool CPlot::IsLit(PlotTool tool) const
{
    // The zoom buttons act at once and never become the mode, so they are never lit.
    return tool == PlotTool::Resume ? !std::ranges::all_of(Axes(), &CPlotAxis::IsTracking) : tool == m_mode;
}

void CPlot::Paint(CCanvas& canvas) const
{
    const PlotLayout layout = Layout();
    const CPlotPainter painter(canvas, layout, SelectedChannel());
    painter.Frame(Title());
    for (const PlotTool tool : kPlotTools) {
        painter.Tool(tool, IsLit(tool), tool == m_hovered);
    }
    painter.Axes();
    painter.Traces();
    painter.Legend();
    if (m_cursor) {
        // The cursor is kept as a share of the width, so the value under it changes as the axis
        // moves.
        painter.Cursor(layout.xAxis.view.At(*m_cursor));
    }
    if (m_drag && m_mode == PlotTool::ZoomBox) {
        painter.ZoomBox(Framed(m_drag->from, m_drag->to, m_drag->area));
    }
}

std::wstring CPlot::Describe() const
{
    const PlotLayout layout = Layout();
    std::wstring lines = Title() + DescribeAxis(layout.xAxis);
    for (const PlotLayout::Axis& axis : layout.yAxes) {
        lines += DescribeAxis(axis);
    }
    for (const PlotLayout::Trace& trace : layout.traces) {
        const int count = trace.channel->PointCount();
        lines += text::Format(L"\n%s: %d points", trace.channel->Title(), count);
        // An empty channel has no last point, and YAt would throw for index -1.
        lines += count > 0 ? L", last " + ShowNumber(trace.channel->YAt(count - 1)) : L"";
    }
    if (m_cursor) {
        for (const auto& [trace, point] : ReadAtCursor(layout, layout.xAxis.view.At(*m_cursor), SelectedChannel())) {
            lines += text::Format(L"\nCursor: %s %s at %s", trace->channel->Title(), ShowNumber(point.y),
                                  ShowNumber(point.x));
        }
    }
    return lines;
}

LRESULT CPlot::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_LBUTTONDOWN:
        Press(message.Point());
        return 0;
    case WM_MOUSEMOVE:
        m_drag ? ContinueDrag(message.Point()) : Hover(message.Point());
        return 0;
    case WM_MOUSELEAVE:
        Update(m_hovered, std::nullopt);
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // Only a released button accepts the drag. Losing the capture in another way drops a zoom
        // box, while scrolling already done stays.
        EndDrag(message.id == WM_LBUTTONUP);
        return 0;
    default:
        return CWidget::OnMessage(message);
    }
}

void CPlot::Hover(POINT point)
{
    Update(m_hovered, PlotLayout::ToolAt(point));
    // Windows reports the leaving once per request, so each move asks again; otherwise a button
    // could stay highlighted after the mouse has gone.
    TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, m_window, 0};
    TrackMouseEvent(&tracking);
}

void CPlot::Press(POINT point)
{
    // The toolbar comes first, whatever the mode.
    if (const std::optional<PlotTool> tool = PlotLayout::ToolAt(point)) {
        UseTool(*tool);
        return;
    }
    const PlotLayout layout = Layout();
    if (m_mode == PlotTool::Select) {
        Update(m_selected, layout.ChannelAt(point));
        return;
    }
    const bool inArea = layout.area.Contains(point);
    // A Y axis missing from the layout has no box and cannot be hit.
    const auto isUnder = [&](const CPlotAxis& axis) {
        const auto placed = std::ranges::find(layout.yAxes, &axis, &PlotLayout::Axis::axis);
        return &axis == &XAxis() ? layout.xAxis.box.Contains(point)
                                 : placed != layout.yAxes.end() && placed->box.Contains(point);
    };
    Drag drag{point, point, layout.area};
    for (CPlotAxis& axis : Axes()) {
        // A press in the area grips all axes, and one on an axis's own box grips that axis alone.
        // A zoom box can start only in the area.
        if (inArea || (m_mode != PlotTool::ZoomBox && isUnder(axis))) {
            drag.grips.push_back({&axis, axis.View()});
        }
    }
    if (!drag.grips.empty()) {
        SetCapture(m_window);
        m_drag = std::move(drag);
        // Brings the cursor to the point at once. No axis moves yet, as the point equals the
        // previous one.
        ContinueDrag(point);
    }
}

void CPlot::ContinueDrag(POINT point)
{
    const POINT previous = std::exchange(m_drag->to, point);
    const auto& [from, to, area, grips] = *m_drag;
    Invalidate();
    if (m_mode == PlotTool::Cursor) {
        m_cursor = std::clamp(ShareAlong(true, to, area), 0.0, 1.0);
    }
    for (const auto& [axis, view] : grips) {
        const bool isX = axis == &XAxis();
        // An axis that the drag does not move goes on tracking.
        if (isX ? to.x == previous.x : to.y == previous.y) {
            continue;
        }
        // Measured from the start of the drag and applied to the view of that time, so that
        // rounding and clamping do not add up from move to move.
        const double moved = ShareAlong(isX, to, area) - ShareAlong(isX, from, area);
        if (m_mode == PlotTool::Scroll) {
            // The data follow the pointer: dragging right by a quarter of the width turns 0 to 100
            // into -25 to 75.
            axis->SetView({view.At(-moved), view.At(1 - moved)});
        } else if (m_mode == PlotTool::ZoomAxes) {
            // The share times the size gives pixels again. 100 of them to the right or up give a
            // factor of 0.5, and 100 back give 2.
            axis->SetView(
                view.Scaled(std::pow(kZoomStep, -moved * (isX ? area.width : area.height) / kPixelsPerZoomStep)));
        }
    }
}

void CPlot::EndDrag(bool accept)
{
    // Taken out before the mouse is released, since losing the capture calls EndDrag again, which
    // must then find nothing to do.
    const std::optional<Drag> drag = std::exchange(m_drag, std::nullopt);
    if (!drag) {
        return;
    }
    ReleaseMouse();
    Invalidate();
    const win::Box box = Framed(drag->from, drag->to, drag->area);
    // Both sides must be long enough, so a long but thin box is ignored.
    if (accept && m_mode == PlotTool::ZoomBox && std::min(box.width, box.height) >= kLeastZoomBox) {
        for (const auto& [axis, view] : drag->grips) {
            const bool isX = axis == &XAxis();
            // The lower left corner gives the minima and the upper right one the maxima. On an X
            // axis that showed 0 to 60, a box from a quarter to three quarters of the width gives
            // 15 to 45.
            axis->SetView({view.At(ShareAlong(isX, {box.x, box.Bottom()}, drag->area)),
                           view.At(ShareAlong(isX, {box.Right(), box.y}, drag->area))});
        }
    }
}
