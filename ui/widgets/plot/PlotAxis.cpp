/*
 * Works out the range an axis shows: the user's view if there is one, otherwise the set range
 * adjusted to the data. The tracked range is computed anew at each call from the plot's data, so
 * new points need no call here. Ranges pass through IsShowable or MadeShowable before they are
 * shown, which keeps them finite and wider than zero.
 */
#include "ui/widgets/plot/PlotAxis.h"

#include "ui/widgets/plot/PlotModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFittingSteps = 10;
/// Keeps sums and differences of an axis's values finite, whatever a file holds.
constexpr double kFarthest = 1e100;

/// Whether a double can tell the pixels of such a view apart.
bool IsShowable(const Range& range)
{
    // The span must exceed this share of the largest value: around 1,000,000 that is 0.001. Empty
    // and reversed ranges fail as well.
    constexpr double kFinestShare = 1e-9;
    const double size = std::max({std::abs(range.minimum), std::abs(range.maximum), 1.0});
    return size <= 2 * kFarthest && range.Span() > size * kFinestShare;
}

Range MadeShowable(Range range)
{
    const auto limited = [](double value) { return std::isnan(value) ? 0 : std::clamp(value, -kFarthest, kFarthest); };
    range = {limited(range.minimum), limited(range.maximum)};
    // A range that fails keeps its minimum and gets a span of half that value, at least 1: 5 to 5
    // becomes 5 to 7.5. A fixed span would be too fine for huge values.
    return IsShowable(range) ? range : Range{range.minimum, range.minimum + std::max(1.0, std::abs(range.minimum) / 2)};
}

Range RoundedOutwards(Range range)
{
    range = MadeShowable(range);
    const double step = RoundStep(range.Span(), kFittingSteps);
    return {std::floor(range.minimum / step) * step, std::ceil(range.maximum / step) * step};
}

} // namespace

CPlotAxis::CPlotAxis(CPlotModel& plot, std::wstring name, Tracking tracking)
    : m_plot(plot), m_name(std::move(name)), m_tracking(tracking)
{
}

void CPlotAxis::SetName(std::wstring_view name)
{
    m_name = name;
    m_plot.OnChanged();
}

void CPlotAxis::SetTitle(std::wstring_view title)
{
    m_title = title;
    m_plot.OnChanged();
}

void CPlotAxis::SetMinimum(double minimum)
{
    m_minimum = minimum;
    Resume();
}

void CPlotAxis::SetSpan(double span)
{
    m_span = span;
    Resume();
}

void CPlotAxis::FitToData()
{
    // Without data the set range and the user's view both stay.
    if (const std::optional<Range> data = m_plot.DataRange(*this)) {
        const Range fitted = RoundedOutwards(*data);
        SetMinimum(fitted.minimum);
        SetSpan(fitted.Span());
    }
}

void CPlotAxis::SetStackingOrder(int order)
{
    m_stackingOrder = order;
    m_plot.OnChanged();
}

Range CPlotAxis::Tracked() const
{
    const Range set = MadeShowable({m_minimum, m_minimum + m_span});
    const Range needed = set.Including(m_plot.DataRange(*this).value_or(set));
    if (m_tracking == Tracking::Scroll) {
        // Only data beyond the maximum move the range, and its span stays: with 0 to 60 set and
        // data up to 75, it shows 15 to 75.
        return needed.maximum > set.maximum ? MadeShowable({needed.maximum - set.Span(), needed.maximum}) : set;
    }
    // In round steps, or the axis would twitch with every point.
    const Range rounded = RoundedOutwards(needed);
    // Only a side that the data overrun moves; the other keeps its set value.
    return MadeShowable({needed.minimum < set.minimum ? rounded.minimum : set.minimum,
                         needed.maximum > set.maximum ? rounded.maximum : set.maximum});
}

Range CPlotAxis::View() const
{
    return m_userView ? *m_userView : Tracked();
}

void CPlotAxis::SetView(Range view)
{
    const Range tracked = Tracked();
    // Bounds take effect only here, so changing one leaves the present view alone.
    const Range reach =
        Range{m_lowerBound.value_or(-kFarthest), m_upperBound.value_or(kFarthest)}.Including(tracked).Including(
            m_plot.DataRange(*this).value_or(tracked));
    // The span is cut first, then the view is shifted: within 0 to 100, a request for 80 to 130
    // becomes 50 to 100.
    const double span = std::min(view.Span(), reach.Span());
    const double minimum = std::max(std::min(view.minimum, reach.maximum - span), reach.minimum);
    view = {minimum, minimum + span};
    // Zooming in too far changes nothing.
    if (IsShowable(view)) {
        m_userView = view;
        m_plot.OnChanged();
    }
}

void CPlotAxis::Resume()
{
    m_userView.reset();
    m_plot.OnChanged();
}
