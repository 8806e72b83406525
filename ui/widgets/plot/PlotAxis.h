#pragma once

#include "ui/widgets/drawing/Scale.h"

class CPlotModel;

/// An axis of a plot. It shows the range that the program set, and tracks data that leave it, until the user scrolls
/// or zooms; setting the range, or resuming, ends the user's view.
class CPlotAxis {
public:
    /// How the axis follows its data.
    enum class Tracking { Scroll, Expand };

    CPlotAxis(CPlotModel& plot, std::wstring name, Tracking tracking);

    const std::wstring& Name() const { return m_name; }
    void SetName(std::wstring_view name);
    const std::wstring& Title() const { return m_title; }
    void SetTitle(std::wstring_view title);

    double Minimum() const { return m_minimum; }
    /// Keeps the span.
    void SetMinimum(double minimum);
    double Span() const { return m_span; }
    void SetSpan(double span);
    /// Sets the range to the round values that enclose the visible data, if there are any.
    void FitToData();

    /// How far the user can scroll and zoom out. The set range and the data are within reach whatever the bounds.
    void SetLowerBound(double bound) { m_lowerBound = bound; }
    void SetUpperBound(double bound) { m_upperBound = bound; }
    /// The Y axis with the lowest order is on the left and rules the grid; the others follow on the right.
    int StackingOrder() const { return m_stackingOrder; }
    void SetStackingOrder(int order);

    /// What is shown now; never empty.
    Range View() const;
    /// As the user asks for it; moved or cut to fit the bounds.
    void SetView(Range view);
    void Zoom(double factor) { SetView(View().Scaled(factor)); }
    bool IsTracking() const { return !m_userView; }
    void Resume();

private:
    Range Tracked() const;

    CPlotModel& m_plot;
    std::wstring m_name;
    std::wstring m_title;
    Tracking m_tracking;
    double m_minimum = 0;
    double m_span = 100;
    std::optional<double> m_lowerBound;
    std::optional<double> m_upperBound;
    int m_stackingOrder = 0;
    std::optional<Range> m_userView;
};
