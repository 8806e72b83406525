/*
 * Works out where the parts of a plot lie in a client box, and then maps between data, pixels and
 * channels. The constructor works from the outside in: toolbar and title, legend, height of the X
 * axis, and what remains is the area, from which the Y axes take their width. Each step needs the
 * results of those before it. The layout copies the views but points to the model's axes and
 * channels, so it goes stale when the model changes and must not outlive it.
 */
#include "ui/widgets/plot/PlotLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kToolbarHeight = 36;
constexpr int kToolSize = 26;
constexpr int kToolPitch = 28;
constexpr int kToolbarPadding = 5;
/// A wider gap comes before each of these.
constexpr PlotTool kGroupStarts[] = {PlotTool::Scroll, PlotTool::ZoomOut, PlotTool::Select};

/// Above the Y axes, for the upper half of their top labels.
constexpr int kHeadroom = 12;
// The width of the area divided by this is passed to RoundTicks: 640 pixels ask for 10.
constexpr int kLeastXPitch = 64;
constexpr int kLeastYPitch = 30;
constexpr int kLeastLabelWidth = 18;
constexpr int kLegendGap = 16;
constexpr double kPickingDistance = 6;

} // namespace

PlotLayout::PlotLayout(const CPlotModel& plot, const win::Box& client) : toolbar{0, 0, client.width, kToolbarHeight}
{
    const int toolsEnd = ToolBox(PlotTool::Cursor).Right() + Theme::kMargin;
    title = {toolsEnd, 0, client.width - toolsEnd - Theme::kMargin, kToolbarHeight};

    const win::Box room = client.Inset(Theme::kMargin, Theme::kGap);
    // Comes before the area, because the number of legend rows decides how much height is left. It
    // also fills the traces.
    const int legendTop = PlaceLegend(plot, room);
    const int xAxisHeight = kTickLength + kLineHeight + (plot.XAxis().Title().empty() ? 0 : kLineHeight);
    const int top = kToolbarHeight + kHeadroom;
    // At least one pixel high, even where the window is too small for everything around it.
    area = {room.x, top, room.width, std::max(legendTop - kTickLength - xAxisHeight - top, 1)};
    PlaceYAxes(plot);

    // Only now is the width of the area final, as PlaceYAxes has narrowed it. Ticks and box depend
    // on it.
    const Range view = plot.XAxis().View();
    xAxis = {&plot.XAxis(),
             view,
             RoundTicks(view, area.width / kLeastXPitch),
             {area.x, area.Bottom(), area.width, xAxisHeight}};
}

/// In columns of equal width at the bottom of the room, or in one centred line where that fits. Answers its top.
int PlotLayout::PlaceLegend(const CPlotModel& plot, const win::Box& room)
{
    int total = 0;
    int widest = 1;
    for (const CPlotChannel& channel : plot.Channels()) {
        if (const CPlotAxis* axis = plot.DrawnAgainst(channel)) {
            const int width = kSampleWidth + TextWidth(channel.Title(), Theme::Typeface::Small) + kLegendGap;
            // Laid out as a single line for now, with the running total as x. Every width includes
            // a gap after the title.
            traces.push_back({&channel, axis->View(), {total, 0, width, kLineHeight}});
            total += width;
            widest = std::max(widest, width);
        }
    }
    if (const std::optional<int> rows = PlaceLegendInCells(plot, room)) {
        return room.Bottom() - *rows * kLineHeight;
    }
    const int count = static_cast<int>(traces.size());
    int rows = 1;
    // Entries fill a column from top to bottom before the next one starts. Five entries of at most
    // 100 pixels in a room of 250 make two columns and three rows, and the fourth entry starts the
    // second column at x = 100. Without traces one empty row remains.
    if (total > room.width && count > 0) {
        const int fitting = std::max(room.width / widest, 1);
        rows = (count + fitting - 1) / fitting;
        for (int i = 0; i < count; ++i) {
            traces[i].legendEntry = {i / rows * widest, i % rows * kLineHeight, widest, kLineHeight};
        }
        total = traces.back().legendEntry.Right();
    }
    const int top = room.Bottom() - rows * kLineHeight;
    for (Trace& trace : traces) {
        // The gap after the last title is invisible and left out of the centring: a total of 216
        // in a room of 400 shifts by (400 - 216 + 16) / 2 = 100.
        trace.legendEntry = trace.legendEntry.Shifted(room.x + std::max(room.width - total + kLegendGap, 0) / 2, top);
    }
    return top;
}

/// In the grid of the channels' cells, with columns as wide as their widest entry and the whole grid centred. The
/// entries of hidden channels keep their room, so that the others stay where they are.
std::optional<int> PlotLayout::PlaceLegendInCells(const CPlotModel& plot, const win::Box& room)
{
    const auto placed = [](const CPlotChannel& channel) {
        const std::optional<LegendCell> cell = channel.LegendPlace();
        return cell && cell->column >= 0 && cell->row >= 0 ? cell : std::nullopt;
    };
    // One drawn channel without a usable cell is enough to give up the grid for all. Negative
    // columns or rows count as no cell.
    if (!std::ranges::all_of(traces, [&](const Trace& trace) { return placed(*trace.channel).has_value(); })) {
        return std::nullopt;
    }
    std::vector<int> columns;
    int rows = 0;
    for (const CPlotChannel& channel : plot.Channels()) {
        if (const std::optional<LegendCell> cell = placed(channel)) {
            const auto column = static_cast<size_t>(cell->column);
            columns.resize(std::max(columns.size(), column + 1));
            const int width = kSampleWidth + TextWidth(channel.Title(), Theme::Typeface::Small) + kLegendGap;
            columns[column] = std::max(columns[column], width);
            rows = std::max(rows, cell->row + 1);
        }
    }
    int total = 0;
    for (int& column : columns) {
        // Turns widths into left edges: 100, 80, 120 become 0, 100, 180, with a total of 300. A
        // column without entries has width 0.
        column = std::exchange(total, total + column);
    }
    if (rows == 0 || total - kLegendGap > room.width) {
        return std::nullopt;
    }
    const POINT corner{room.x + (room.width - total + kLegendGap) / 2, room.Bottom() - rows * kLineHeight};
    for (Trace& trace : traces) {
        const LegendCell cell = *placed(*trace.channel);
        const auto column = static_cast<size_t>(cell.column);
        const int right = column + 1 < columns.size() ? columns[column + 1] : total;
        trace.legendEntry = {corner.x + columns[column], corner.y + cell.row * kLineHeight, right - columns[column],
                             kLineHeight};
    }
    return rows;
}

/// Takes their room from the area.
void PlotLayout::PlaceYAxes(const CPlotModel& plot)
{
    int taken = 0;
    for (const CPlotAxis* axis : plot.ShownYAxes()) {
        // The ticks come before the box, since its width depends on the widest label.
        Axis placed{axis, axis->View(), RoundTicks(axis->View(), area.height / kLeastYPitch)};
        int labels = kLeastLabelWidth;
        for (const Tick& tick : placed.ticks) {
            labels = std::max(labels, TextWidth(tick.label, Theme::Typeface::Small));
        }
        // Labels 30 pixels wide and a title take 8 + 30 + 20 = 58.
        placed.box = {area.x, area.y, 2 * kTickLength + labels + (axis->Title().empty() ? 0 : kLineHeight + 2),
                      area.height};
        taken += placed.box.width + Theme::kGap;
        yAxes.push_back(std::move(placed));
    }
    // With nothing on the right, the last label of the X axis needs room there.
    area.width = std::max(area.width - taken + (yAxes.size() == 1 ? 0 : 2 * Theme::kGap), 1);
    // ShownYAxes answers at least one axis, so there is a front. The others line up outwards from
    // the right edge of the area, with a gap between them.
    area.x = yAxes.front().box.Right();
    int left = area.Right();
    for (size_t i = 1; i < yAxes.size(); ++i) {
        yAxes[i].box.x = left;
        left = yAxes[i].box.Right() + Theme::kGap;
    }
}

win::Box PlotLayout::ToolBox(PlotTool tool)
{
    // A tool that starts a group counts its own gap. This relies on the order of the enumerators,
    // as does the position below.
    const auto gaps =
        static_cast<int>(std::ranges::count_if(kGroupStarts, [tool](PlotTool start) { return start <= tool; }));
    return {kToolbarPadding + static_cast<int>(tool) * kToolPitch + gaps * Theme::kGap, kToolbarPadding, kToolSize,
            kToolSize};
}

std::optional<PlotTool> PlotLayout::ToolAt(POINT point)
{
    // The boxes are narrower than their pitch, so a point between two tools finds none.
    const auto* found =
        std::ranges::find_if(kPlotTools, [point](PlotTool tool) { return ToolBox(tool).Contains(point); });
    return found == std::end(kPlotTools) ? std::nullopt : std::optional(*found);
}

double PlotLayout::XOf(double x) const
{
    // Not limited to the area: a value outside the view gets a place outside too. In a view from
    // 10 to 20 and an area 500 wide at 60, 12 lands at 60 + 0.2 * 500 = 160.
    return area.x + (x - xAxis.view.minimum) / xAxis.view.Span() * area.width;
}

double PlotLayout::YOf(double y, const Range& view) const
{
    // Pixels count downwards, so the minimum is at the bottom. The view is a parameter because
    // traces may belong to different Y axes.
    return area.Bottom() - (y - view.minimum) / view.Span() * area.height;
}

std::vector<Spot> PlotLayout::PathOf(const Trace& trace) const
{
    std::vector<Spot> path;
    for (const PlotPoint& point : trace.channel->Series().Outline(xAxis.view, area.width)) {
        path.push_back(SpotOf(trace, point));
    }
    return path;
}

const CPlotChannel* PlotLayout::ChannelAt(POINT point) const
{
    const Spot spot{point.x + 0.5, point.y + 0.5};
    const CPlotChannel* nearest = nullptr;
    double least = kPickingDistance;
    for (const Trace& trace : traces) {
        if (trace.legendEntry.Contains(point)) {
            return trace.channel;
        }
        // Paths are costly and matter only inside the area, so elsewhere just the legend is
        // searched.
        const std::vector<Spot> path = area.Contains(point) ? PathOf(trace) : std::vector<Spot>();
        for (size_t i = 0; i < path.size(); ++i) {
            // The first spot is measured against itself, so that a path of a single point can be
            // picked as well.
            const double distance = DistanceToLine(spot, path[i > 0 ? i - 1 : 0], path[i]);
            // On equal distance the later trace wins, which is also the one painted later when
            // neither is selected.
            if (distance <= least) {
                least = distance;
                nearest = trace.channel;
            }
        }
    }
    return nearest;
}
