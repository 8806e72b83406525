#pragma once

#include "ui/widgets/Theme.h"
#include "ui/widgets/plot/PointSeries.h"

class CPlotModel;

/// How the line of a trace runs, so that traces can be told apart without their colours.
enum class LineDash { Solid, Dashed, Dotted, DashDot };

/// Where an entry stands in a legend laid out as a grid, such as that of the check boxes that show the channels.
struct LegendCell {
    int column = 0;
    int row = 0;
};

/// One named trace of a plot.
class CPlotChannel {
public:
    /// Styles 0 to 4 are a line with filled markers of five shapes, and 5 to 9 the same with hollow ones.
    static constexpr int kMarkersOnly = 10;
    static constexpr int kLineOnly = 11;
    static constexpr int kNoTrace = 12;

    CPlotChannel(CPlotModel& plot, std::wstring name);

    const std::wstring& Name() const { return m_name; }
    void SetName(std::wstring_view name);
    /// The text in the legend; without one, the name.
    const std::wstring& Title() const { return m_title.empty() ? m_name : m_title; }
    void SetTitle(std::wstring_view title);
    COLORREF Colour() const { return m_colour; }
    void SetColour(COLORREF colour);
    int Style() const { return m_style; }
    void SetStyle(int style);
    LineDash Dash() const { return m_dash; }
    void SetDash(LineDash dash);
    /// Without one, the legend lists the channels in the order in which they were added.
    std::optional<LegendCell> LegendPlace() const { return m_legendPlace; }
    void SetLegendPlace(LegendCell cell);
    /// Of the trace and of its entry in the legend. A hidden channel keeps its points and takes more.
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);

    /// Empty, as at first, for the plot's first axes. On an axis that does not exist, such as "None", the channel is
    /// never drawn.
    const std::wstring& XAxisName() const { return m_xAxis; }
    const std::wstring& YAxisName() const { return m_yAxis; }
    void SetAxes(std::wstring_view xAxis, std::wstring_view yAxis);

    /// Answers the index of the point.
    int AddPoint(double x, double y);
    void SetPoints(std::vector<PlotPoint> points);
    void ClearPoints() { SetPoints({}); }
    int PointCount() const { return static_cast<int>(m_series.Points().size()); }
    /// Throws when there is no such point.
    PlotPoint PointAt(int index) const;
    double YAt(int index) const { return PointAt(index).y; }
    const CPointSeries& Series() const { return m_series; }

private:
    friend class CPlotModel;

    CPlotModel& m_plot;
    std::wstring m_name;
    std::wstring m_title;
    COLORREF m_colour = Theme::kAccent;
    int m_style = 0;
    LineDash m_dash = LineDash::Solid;
    std::optional<LegendCell> m_legendPlace;
    bool m_visible = true;
    std::wstring m_xAxis;
    std::wstring m_yAxis;
    CPointSeries m_series;
};
