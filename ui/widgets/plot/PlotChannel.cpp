/*
 * Holds the looks, axis names and points of one trace, and tells the plot of each change through
 * OnChanged so that it can redraw.
 */
#include "ui/widgets/plot/PlotChannel.h"

#include "platform/com/Error.h"
#include "platform/text/Format.h"
#include "ui/widgets/plot/PlotModel.h"

// The plot is held by reference and must outlive the channel.
CPlotChannel::CPlotChannel(CPlotModel& plot, std::wstring name) : m_plot(plot), m_name(std::move(name)) {}

void CPlotChannel::SetName(std::wstring_view name)
{
    m_name = name;
    m_plot.OnChanged();
}

void CPlotChannel::SetTitle(std::wstring_view title)
{
    m_title = title;
    m_plot.OnChanged();
}

void CPlotChannel::SetColour(COLORREF colour)
{
    m_colour = colour;
    m_plot.OnChanged();
}

void CPlotChannel::SetStyle(int style)
{
    m_style = style;
    m_plot.OnChanged();
}

void CPlotChannel::SetDash(LineDash dash)
{
    m_dash = dash;
    m_plot.OnChanged();
}

void CPlotChannel::SetLegendPlace(LegendCell cell)
{
    m_legendPlace = cell;
    m_plot.OnChanged();
}

void CPlotChannel::SetVisible(bool visible)
{
    m_visible = visible;
    m_plot.OnChanged();
}

void CPlotChannel::SetAxes(std::wstring_view xAxis, std::wstring_view yAxis)
{
    // Only names are kept, unchecked; CPlotAxis::SetName does not update them.
    m_xAxis = xAxis;
    m_yAxis = yAxis;
    m_plot.OnChanged();
}

int CPlotChannel::AddPoint(double x, double y)
{
    m_series.Add({x, y});
    // Every point notifies the plot, whereas SetPoints does so once for a whole set.
    m_plot.OnChanged();
    return PointCount() - 1;
}

void CPlotChannel::SetPoints(std::vector<PlotPoint> points)
{
    m_series = CPointSeries(std::move(points));
    m_plot.OnChanged();
}

PlotPoint CPlotChannel::PointAt(int index) const
{
    // The vector's own indexing checks nothing. With three points, 0 to 2 pass, and an empty
    // channel refuses every index.
    if (index < 0 || index >= PointCount()) {
        throw com::Error(E_INVALIDARG, text::Format(L"The channel %s has no point %d", m_name, index));
    }
    return m_series.Points()[index];
}
