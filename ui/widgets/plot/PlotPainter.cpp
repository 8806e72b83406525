/*
 * Draws a plot on a canvas from a finished layout, and reads the values of the traces at a cursor.
 * Line and Marker serve both the traces and Sample, which draws the entries of the legend and of
 * the cursor's card, so a channel looks alike in all three places. The selection makes the other
 * channels pale through InkOf. What is drawn later covers what came before, so the order of calls
 * matters: Axes with its grid belongs before Traces, and Cursor and ZoomBox after them.
 */
#include "ui/widgets/plot/PlotPainter.h"

#include "ui/widgets/plot/PlotIcons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineHeight = PlotLayout::kLineHeight;
constexpr int kTickLength = PlotLayout::kTickLength;
constexpr double kTraceWidth = 1.5;
constexpr double kSelectedWidth = 2.5;
/// What the outline of a pale trace adds to its width.
constexpr double kEdgeWidth = 2;
constexpr COLORREF kGridLine = RGB(236, 239, 243);
constexpr TextStyle kAxisTitle{Theme::Typeface::Body, Theme::kMutedText, Align::Centre};

/// A regular polygon, or a disc without corners.
struct MarkerShape {
    // Zero for a disc, which ignores the turn.
    int corners;
    double turn;
    double radius;
};

// A channel's style is an index into this table, so another order would change how channels look.
// Shapes with fewer corners fill less of their circle and get a larger radius.
constexpr MarkerShape kMarkerShapes[] = {{0, 0, 3.2}, {4, 45, 4.1}, {4, 0, 4.3}, {3, 0, 4.8}, {3, 180, 4.8}};

/// Dash and gap, in pixels; in the order of `LineDash`. The legend shows each from its start, so that its marker in
/// the middle hides neither dot nor gap.
constexpr double kDashed[] = {8, 5};
constexpr double kDotted[] = {1.5, 4};
constexpr double kDashDotted[] = {1.5, 4, 9, 4};
// The empty pattern comes first, and Line also falls back on it for a value outside the table.
constexpr std::span<const double> kDashPatterns[] = {{}, kDashed, kDotted, kDashDotted};

void PaintShape(CCanvas& canvas, const MarkerShape& shape, Spot centre, double scale, COLORREF colour)
{
    constexpr double kFullTurn = 360;
    if (shape.corners == 0) {
        canvas.Disc(centre, shape.radius * scale, colour);
        return;
    }
    std::vector<Spot> corners;
    for (int i = 0; i < shape.corners; ++i) {
        // Four corners with a turn of 45 lie at 45, 135, 225 and 315 degrees.
        corners.push_back(Polar(centre, shape.radius * scale, shape.turn + i * kFullTurn / shape.corners));
    }
    canvas.Polygon(corners, colour);
}

// Both edges belong to the box, because a value at the maximum of the view lands exactly on the
// right or upper edge of the area.
bool Holds(const win::Box& box, Spot spot)
{
    return spot.x >= box.x && spot.x <= box.Right() && spot.y >= box.y && spot.y <= box.Bottom();
}

TextStyle Label(Align align)
{
    return {Theme::Typeface::Small, Theme::kMutedText, align};
}

} // namespace

std::vector<CursorReading> ReadAtCursor(const PlotLayout& layout, double x, const CPlotChannel* selected)
{
    std::vector<CursorReading> readings;
    for (const PlotLayout::Trace& trace : layout.traces) {
        const CPointSeries& series = trace.channel->Series();
        const std::optional<PlotPoint> point = series.Nearest(x);
        // Beyond the ends of a series the nearest point counts only while it is within a few
        // pixels of the cursor. Otherwise a trace that ended long ago would still show a value.
        // Where there is a nearest point, there is an extent.
        const bool reaches =
            point && (series.Extent()->x.Contains(x) || std::abs(layout.XOf(point->x) - layout.XOf(x)) < Theme::kGap);
        if (reaches && (!selected || selected == trace.channel)) {
            // Points into the layout, which must outlive the readings.
            readings.push_back({&trace, *point});
        }
    }
    return readings;
}

void CPlotPainter::Frame(std::wstring_view title) const
{
    const win::Box card = m_canvas.Bounds();
    m_canvas.Card(card, Theme::kSurface, Theme::kBorder);
    // One pixel shorter at both ends, to leave the border of the card intact.
    m_canvas.Fill({1, m_layout.toolbar.Bottom() - 1, card.width - 2, 1}, Theme::kRule);
    m_canvas.Text(title, m_layout.title, {Theme::Typeface::Strong, Theme::kText, Align::Right});
}

void CPlotPainter::Tool(PlotTool tool, bool lit, bool hovered) const
{
    const win::Box box = PlotLayout::ToolBox(tool);
    // When a tool is both lit and hovered, lit decides the colour.
    if (lit || hovered) {
        m_canvas.FillRounded(box, Theme::kCornerRadius, lit ? Theme::kAccentTint : Theme::kHeader);
    }
    PaintPlotIcon(m_canvas, tool, box.Centre(), lit ? Theme::kAccent : Theme::kMutedText);
}

void CPlotPainter::Axes() const
{
    const win::Box& area = m_layout.area;
    // Only the first Y axis has grid lines, as the ticks of the others may fall at other heights.
    const PlotLayout::Axis& first = m_layout.yAxes.front();
    for (const Tick& tick : first.ticks) {
        m_canvas.Fill({area.x, static_cast<int>(m_layout.YOf(tick.value, first.view)), area.width, 1}, kGridLine);
    }
    XAxis();
    // Must loop by reference: the left axis is recognised by its address, which a copy would not
    // share.
    for (const PlotLayout::Axis& axis : m_layout.yAxes) {
        YAxis(axis, &axis == &first);
    }
}

void CPlotPainter::XAxis() const
{
    constexpr int kLabelReach = 40;
    const win::Box& area = m_layout.area;
    const PlotLayout::Axis& axis = m_layout.xAxis;
    for (const Tick& tick : axis.ticks) {
        const int x = static_cast<int>(m_layout.XOf(tick.value));
        m_canvas.Fill({x, area.y, 1, area.height}, kGridLine);
        m_canvas.Fill({x, area.Bottom(), 1, kTickLength}, Theme::kBorder);
        m_canvas.Text(tick.label, {x - kLabelReach, area.Bottom() + kTickLength, 2 * kLabelReach, kLineHeight},
                      Label(Align::Centre));
    }
    // One pixel longer than the area, to meet the line of a Y axis that starts at its right edge.
    m_canvas.Fill({area.x, area.Bottom(), area.width + 1, 1}, Theme::kBorder);
    // In the last line of the box, which the layout adds below the labels when there is a title.
    m_canvas.Text(axis.axis->Title(), {area.x, axis.box.Bottom() - kLineHeight, area.width, kLineHeight}, kAxisTitle);
}

void CPlotPainter::YAxis(const PlotLayout::Axis& axis, bool onLeft) const
{
    const win::Box& box = axis.box;
    // The side of the box that touches the area.
    const int line = onLeft ? box.Right() : box.x;
    m_canvas.Fill({line, box.y, 1, box.height}, Theme::kBorder);
    for (const Tick& tick : axis.ticks) {
        const int y = static_cast<int>(m_layout.YOf(tick.value, axis.view));
        m_canvas.Fill({onLeft ? line - kTickLength : line, y, kTickLength, 1}, Theme::kBorder);
        // As wide as the box but shifted by two tick lengths, so that the aligned text keeps clear
        // of the ticks. For a left box from 0 to 60 the labels end at 52.
        const win::Box label{box.x + (onLeft ? -2 : 2) * kTickLength, y - kLineHeight / 2, box.width, kLineHeight};
        m_canvas.Text(tick.label, label, Label(onLeft ? Align::Right : Align::Left));
    }
    const win::Box title{onLeft ? box.x : box.Right() - kLineHeight, box.y, kLineHeight, box.height};
    // The negative inset lets a long title reach a little above and below the axis.
    m_canvas.UprightText(axis.axis->Title(), title.Inset(0, -kLineHeight / 2), kAxisTitle);
}

void CPlotPainter::Traces() const
{
    // Two passes put the selected trace on top of the others. Without a selection the first pass
    // draws them all.
    for (const bool selected : {false, true}) {
        for (const PlotLayout::Trace& trace : m_layout.traces) {
            if ((trace.channel == m_selected) == selected) {
                Trace(trace);
            }
        }
    }
}

void CPlotPainter::Trace(const PlotLayout::Trace& trace) const
{
    constexpr double kMarkerPitch = 64;
    const CPlotChannel& channel = *trace.channel;
    const std::vector<Spot> path = m_layout.PathOf(trace);
    const bool hasLine = channel.Style() != CPlotChannel::kMarkersOnly;
    if (hasLine) {
        // One pixel wider on all sides, so that a line along the edge of the area keeps its full
        // width.
        m_canvas.Clip(m_layout.area.Inset(-1, -1));
        Line(channel, path, &channel == m_selected ? kSelectedWidth : kTraceWidth);
        // Lifted before the markers, which may then reach over the edge. For them the test of
        // their centre below takes the place of clipping.
        m_canvas.Clip(m_canvas.Bounds());
    }
    // On a line the markers only tell the traces apart, so a few will do.
    std::optional<double> previous;
    for (const Spot& spot : path) {
        // The distance counts from the last marker drawn, not from the last spot: with spots every
        // 20 pixels from 0, markers are at 0, 80 and 160. Without a line every spot inside the
        // area gets one.
        if (Holds(m_layout.area, spot) && (!hasLine || !previous || std::abs(spot.x - *previous) >= kMarkerPitch)) {
            Marker(channel, spot);
            previous = spot.x;
        }
    }
}

void CPlotPainter::Line(const CPlotChannel& channel, std::span<const Spot> path, double width) const
{
    // A negative value turns into a huge one here, so the single comparison covers both ends of
    // the table.
    const auto dash = static_cast<size_t>(channel.Dash());
    const std::span<const double> pattern = dash < std::size(kDashPatterns) ? kDashPatterns[dash] : kDashPatterns[0];
    const std::vector<std::vector<Spot>> pieces = Dashes(path, pattern);
    // All edges come before any ink. In one loop, the edge of a piece could cover the ink of the
    // piece before it.
    if (const std::optional<COLORREF> edge = EdgeOf(channel)) {
        for (const std::vector<Spot>& piece : pieces) {
            m_canvas.Lines(piece, width + kEdgeWidth, *edge);
        }
    }
    for (const std::vector<Spot>& piece : pieces) {
        m_canvas.Lines(piece, width, InkOf(channel));
    }
}

void CPlotPainter::Marker(const CPlotChannel& channel, Spot spot) const
{
    constexpr double kHollow = 0.55;
    constexpr double kEdgeScale = 1.35;
    constexpr int kShapes = std::size(kMarkerShapes);
    // Markers without a line are discs, the first shape. Styles 0 to 4 are filled shapes and 5 to
    // 9 the same ones hollow: 7 is the hollow form of shape 2. Other values get no marker.
    const int style = channel.Style() == CPlotChannel::kMarkersOnly ? 0 : channel.Style();
    if (style < 0 || style >= 2 * kShapes) {
        return;
    }
    // Larger and painted first, so that it shows as a rim around the marker.
    if (const std::optional<COLORREF> edge = EdgeOf(channel)) {
        PaintShape(m_canvas, kMarkerShapes[style % kShapes], spot, kEdgeScale, *edge);
    }
    PaintShape(m_canvas, kMarkerShapes[style % kShapes], spot, 1, InkOf(channel));
    // The hole is a smaller shape in the surface colour, which also hides the line beneath.
    if (style >= kShapes) {
        PaintShape(m_canvas, kMarkerShapes[style % kShapes], spot, kHollow, Theme::kSurface);
    }
}

COLORREF CPlotPainter::InkOf(const CPlotChannel& channel) const
{
    constexpr double kPaleness = 0.72;
    return Theme::Blend(Theme::Ink(channel.Colour()), Theme::kSurface,
                        m_selected && m_selected != &channel ? kPaleness : 0);
}

std::optional<COLORREF> CPlotPainter::EdgeOf(const CPlotChannel& channel) const
{
    constexpr double kLeastLumaForEdge = 170;
    constexpr double kEdgeShade = 0.5;
    const COLORREF ink = InkOf(channel);
    // Tests the channel's full ink, not the paled one, or a dark trace would gain an edge once
    // another is selected. The edge itself is mixed from the paled ink and so fades with its
    // trace.
    if (Theme::Luma(Theme::Ink(channel.Colour())) < kLeastLumaForEdge) {
        return std::nullopt;
    }
    return Theme::Blend(ink, Theme::kText, kEdgeShade);
}

/// A piece of the trace and its title.
void CPlotPainter::Sample(const CPlotChannel& channel, const win::Box& line) const
{
    constexpr double kReach = 18;
    // For a reach of 18 the line runs from 1 to 37 of the 44 pixels of the sample, which leaves a
    // space before the title. The half puts it in the middle of a pixel row when the height is
    // even.
    const Spot middle{line.x + kReach + 1, line.y + line.height / 2.0 + 0.5};
    if (channel.Style() != CPlotChannel::kMarkersOnly) {
        const Spot ends[] = {{middle.x - kReach, middle.y}, {middle.x + kReach, middle.y}};
        Line(channel, ends, kTraceWidth);
    }
    Marker(channel, middle);
    const bool pale = m_selected && m_selected != &channel;
    m_canvas.Text(channel.Title(),
                  {line.x + PlotLayout::kSampleWidth, line.y, line.width - PlotLayout::kSampleWidth, line.height},
                  {Theme::Typeface::Small, pale ? Theme::kDisabledText : Theme::kText});
}

void CPlotPainter::Legend() const
{
    for (const PlotLayout::Trace& trace : m_layout.traces) {
        Sample(*trace.channel, trace.legendEntry);
    }
}

void CPlotPainter::Cursor(double x) const
{
    constexpr int kRowHeight = 15;
    constexpr int kValueWidth = 56;
    constexpr double kDotRadius = 4;
    const win::Box& area = m_layout.area;
    const int column = static_cast<int>(m_layout.XOf(x));
    // Drawn before the dots, so that they lie on top of it.
    m_canvas.Fill({column, area.y, 1, area.height}, Theme::kMutedText);

    const std::vector<CursorReading> readings = ReadAtCursor(m_layout, x, m_selected);
    const std::wstring& heading = m_layout.xAxis.axis->Title();
    // The left column must hold the heading as well as the widest sample with its title.
    int titles = TextWidth(heading, Theme::Typeface::Small);
    for (const auto& [trace, point] : readings) {
        titles =
            std::max(titles, PlotLayout::kSampleWidth + TextWidth(trace->channel->Title(), Theme::Typeface::Small));
        // A reading outside the area gets no dot, but still a row in the card. The larger disc
        // below leaves a rim between dot and trace.
        if (const Spot spot = m_layout.SpotOf(*trace, point); Holds(area, spot)) {
            m_canvas.Disc(spot, kDotRadius + 1, Theme::kSurface);
            m_canvas.Disc(spot, kDotRadius, InkOf(*trace->channel));
        }
    }

    // One more than the readings, for the heading.
    const int rows = static_cast<int>(readings.size()) + 1;
    win::Box card{column + Theme::kMargin, area.y, titles + kValueWidth + 2 * Theme::kGap,
                  rows * kRowHeight + Theme::kGap};
    // The card changes to the left of the cursor where it would pass the right edge of the area,
    // but does not start left of the window.
    if (card.Right() > area.Right()) {
        card.x = std::max(column - Theme::kMargin - card.width, 0);
    }
    m_canvas.Card(card, Theme::kSurface, Theme::kBorder);
    win::Box row{card.x + Theme::kGap, card.y + Theme::kGap / 2, titles + kValueWidth, kRowHeight};
    m_canvas.Text(heading, row, Label(Align::Left));
    // Shows the x of the first reading and not the cursor's own, since the cursor is usually
    // between points. Without readings the cursor's x is all there is.
    m_canvas.Text(ShowNumber(readings.empty() ? x : readings.front().point.x), row, Label(Align::Right));
    for (const auto& [trace, point] : readings) {
        // Moves on before drawing, as the heading has the first row.
        row.y += kRowHeight;
        Sample(*trace->channel, row);
        m_canvas.Text(ShowNumber(point.y), row, {Theme::Typeface::Small, Theme::kText, Align::Right});
    }
}

void CPlotPainter::ZoomBox(const win::Box& box) const
{
    constexpr double kOpacity = 0.12;
    // Filled first, so that the outline keeps its full colour.
    m_canvas.Fill(box, Theme::kAccent, kOpacity);
    m_canvas.Outline(box, Theme::kAccent);
}
