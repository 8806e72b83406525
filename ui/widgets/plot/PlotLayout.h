#pragma once

#include "ui/widgets/drawing/Canvas.h"
#include "ui/widgets/plot/PlotModel.h"
#include "ui/widgets/plot/PlotTool.h"

/// Where the parts of a plot are, in a window of one size and with the axes as they are now.
struct PlotLayout {
    static constexpr int kLineHeight = 18;
    static constexpr int kTickLength = 4;
    /// The piece of a trace that the legend shows before its title.
    static constexpr int kSampleWidth = 44;

    struct Axis {
        const CPlotAxis* axis;
        Range view;
        std::vector<Tick> ticks;
        /// With labels and title.
        win::Box box;
    };
    /// A channel that is drawn.
    struct Trace {
        const CPlotChannel* channel;
        Range yView;
        win::Box legendEntry;
    };

    PlotLayout(const CPlotModel& plot, const win::Box& client);

    static win::Box ToolBox(PlotTool tool);
    static std::optional<PlotTool> ToolAt(POINT point);

    double XOf(double x) const;
    double YOf(double y, const Range& view) const;
    Spot SpotOf(const Trace& trace, PlotPoint point) const { return {XOf(point.x), YOf(point.y, trace.yView)}; }
    std::vector<Spot> PathOf(const Trace& trace) const;
    /// The channel whose entry in the legend is at the point, or whose trace is nearest, if it is near at all.
    const CPlotChannel* ChannelAt(POINT point) const;

    win::Box toolbar;
    win::Box title;
    /// Where the traces are.
    win::Box area;
    Axis xAxis;
    /// The first is left of the area, the others right.
    std::vector<Axis> yAxes;
    std::vector<Trace> traces;

private:
    int PlaceLegend(const CPlotModel& plot, const win::Box& room);
    /// Answers the number of rows, or nothing where the grid does not fit.
    std::optional<int> PlaceLegendInCells(const CPlotModel& plot, const win::Box& room);
    void PlaceYAxes(const CPlotModel& plot);
};
