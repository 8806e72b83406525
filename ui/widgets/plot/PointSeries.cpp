/*
 * Keeps finite points in a pyramid of runs and reduces it to a short path for drawing. The
 * constructor and `Add` both pass points through `Index`, which updates one run on each level.
 * `Outline` walks down from the single top run, stops where a run fits in one column, and joins
 * neighbours of the same column into a pending run that is flushed as a few points. `Extent` reads
 * the top run alone, while `Nearest` searches level 0.
 */
#include "ui/widgets/plot/PointSeries.h"

#include <algorithm>
#include <cmath>

namespace {

/// How many runs of one level make a run of the next.
constexpr size_t kFanOut = 4;

} // namespace

// `next` must follow this run in arrival order, since `first` stays and `last` is replaced.
void CPointSeries::Run::Append(const Run& next)
{
    last = next.last;
    extent = {extent.x.Including(next.extent.x), extent.y.Including(next.extent.y)};
}

/// Descends through the levels only where a run spreads over more than one column.
class CPointSeries::Outliner {
public:
    Outliner(const CPointSeries& series, const Range& view, int columns)
        : m_levels(series.m_levels), m_view(view), m_columns(columns)
    {
    }

    std::vector<PlotPoint> Trace()
    {
        Visit(m_levels.size() - 1, 0);
        Flush();
        return std::move(m_path);
    }

private:
    /// All that lies to one side of the view counts as one column.
    double ColumnOf(double x) const
    {
        // For a view from 0 to 10 in 100 columns, x = 2.57 gives 25, and x = 50 gives 101 rather
        // than 500.
        return std::clamp(std::floor((x - m_view.minimum) / m_view.Span() * m_columns), -1.0, m_columns + 1.0);
    }

    void Visit(size_t level, size_t index)
    {
        const Run& run = m_levels[level][index];
        const double column = ColumnOf(run.extent.x.minimum);
        // The extent, unlike the first and last points, also covers a run whose x turns back
        // inside it.
        if (level == 0 || column == ColumnOf(run.extent.x.maximum)) {
            Take(run, column);
            return;
        }
        // The last run of a level may have fewer than `kFanOut` parts.
        const size_t end = std::min((index + 1) * kFanOut, m_levels[level - 1].size());
        for (size_t part = index * kFanOut; part < end; ++part) {
            Visit(level - 1, part);
        }
    }

    void Take(const Run& run, double column)
    {
        if (m_pending && column == m_pendingColumn) {
            m_pending->Append(run);
            return;
        }
        Flush();
        m_pending = run;
        m_pendingColumn = column;
    }

    void Flush()
    {
        if (!m_pending) {
            return;
        }
        const auto [first, last, extent] = *m_pending;
        m_path.push_back(first);
        // Outside the view only the end points matter, as they give the lines that cross its
        // borders their direction.
        if (m_pendingColumn >= 0 && m_pendingColumn <= m_columns) {
            // Values 3, 1, 9, 5 in one column stay four points; 3, 4, 5 become 3, 5.
            if (extent.y.minimum < std::min(first.y, last.y)) {
                m_path.push_back({first.x, extent.y.minimum});
            }
            if (extent.y.maximum > std::max(first.y, last.y)) {
                m_path.push_back({last.x, extent.y.maximum});
            }
        }
        if (last != first) {
            m_path.push_back(last);
        }
    }

    const std::vector<std::vector<Run>>& m_levels;
    Range m_view;
    int m_columns;
    std::optional<Run> m_pending;
    double m_pendingColumn = 0;
    std::vector<PlotPoint> m_path;
};

CPointSeries::CPointSeries(std::vector<PlotPoint> points) : m_points(std::move(points))
{
    for (const PlotPoint& point : m_points) {
        Index(point);
    }
}

void CPointSeries::Add(PlotPoint point)
{
    m_points.push_back(point);
    Index(point);
}

void CPointSeries::Index(const PlotPoint& point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return;
    }
    const Run run{point, point, {{point.x, point.x}, {point.y, point.y}}};
    if (m_levels.empty()) {
        m_levels.push_back({run});
        return;
    }
    // Equal x keeps the order; one step back ends it for good.
    m_ascending = m_ascending && point.x >= m_levels.front().back().last.x;

    // Point 5 belongs to run 1 on level 1 and to run 0 on level 2.
    size_t index = m_levels.front().size();
    for (size_t level = 0; level < m_levels.size(); ++level, index /= kFanOut) {
        if (index < m_levels[level].size()) {
            m_levels[level][index].Append(run);
            continue;
        }
        // The new top copies the only run so far, and the next pass appends the new point to it.
        if (level + 1 == m_levels.size()) {
            m_levels.push_back({m_levels[level].front()});
        }
        m_levels[level].push_back(run);
    }
}

std::optional<PlotExtent> CPointSeries::Extent() const
{
    return m_levels.empty() ? std::nullopt : std::optional(m_levels.back().front().extent);
}

std::optional<PlotPoint> CPointSeries::Nearest(double x) const
{
    if (m_levels.empty()) {
        return std::nullopt;
    }
    const std::vector<Run>& runs = m_levels.front();
    auto from = runs.begin();
    auto to = runs.end();
    // In ascending order only the neighbours of `x` can be nearest; on a tie the earlier point
    // wins.
    if (m_ascending) {
        const auto next = std::ranges::lower_bound(runs, x, {}, [](const Run& run) { return run.first.x; });
        from = next == runs.begin() ? next : next - 1;
        to = next == runs.end() ? next : next + 1;
    }
    return std::ranges::min_element(from, to, {}, [x](const Run& run) { return std::abs(run.first.x - x); })->first;
}

std::vector<PlotPoint> CPointSeries::Outline(const Range& view, int columns) const
{
    // `Trace` needs a top level to start from.
    return m_levels.empty() || columns <= 0 ? std::vector<PlotPoint>() : Outliner(*this, view, columns).Trace();
}
