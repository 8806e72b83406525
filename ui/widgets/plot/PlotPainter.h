#pragma once

#include "ui/widgets/plot/PlotLayout.h"

/// The value of a channel under the cursor.
struct CursorReading {
    const PlotLayout::Trace* trace;
    PlotPoint point;
};

/// Of each trace that reaches to `x`, or of the selected one alone, the nearest point.
std::vector<CursorReading> ReadAtCursor(const PlotLayout& layout, double x, const CPlotChannel* selected);

/// Paints the parts of a plot where a layout has them.
class CPlotPainter {
public:
    /// With a selected channel, the others are pale.
    CPlotPainter(CCanvas& canvas, const PlotLayout& layout, const CPlotChannel* selected)
        : m_canvas(canvas), m_layout(layout), m_selected(selected)
    {
    }

    void Frame(std::wstring_view title) const;
    void Tool(PlotTool tool, bool lit, bool hovered) const;
    void Axes() const;
    void Traces() const;
    void Legend() const;
    void Cursor(double x) const;
    void ZoomBox(const win::Box& box) const;

private:
    void XAxis() const;
    void YAxis(const PlotLayout::Axis& axis, bool onLeft) const;
    void Trace(const PlotLayout::Trace& trace) const;
    void Sample(const CPlotChannel& channel, const win::Box& line) const;
    /// Along the path, in the channel's dash, with the outline that a pale ink needs on white.
    void Line(const CPlotChannel& channel, std::span<const Spot> path, double width) const;
    void Marker(const CPlotChannel& channel, Spot spot) const;
    COLORREF InkOf(const CPlotChannel& channel) const;
    /// Darker than the ink, where the ink alone would be hard to see on white.
    std::optional<COLORREF> EdgeOf(const CPlotChannel& channel) const;

    CCanvas& m_canvas;
    const PlotLayout& m_layout;
    const CPlotChannel* m_selected;
};
