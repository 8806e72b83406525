#pragma once

#include "ui/widgets/drawing/Scale.h"
#include "ui/widgets/plot/PlotFile.h"

/// A rectangle in the units of two axes.
struct PlotExtent {
    Range x;
    Range y;
};

/// Points in the order of their arrival, with the extents of ever longer runs of them, so that drawing need not visit
/// those that fall on one column of pixels. A point that is not finite is kept, and left out of all that is drawn.
class CPointSeries {
public:
    CPointSeries() = default;
    explicit CPointSeries(std::vector<PlotPoint> points);

    const std::vector<PlotPoint>& Points() const { return m_points; }
    void Add(PlotPoint point);

    std::optional<PlotExtent> Extent() const;
    /// The point that is nearest along the X axis.
    std::optional<PlotPoint> Nearest(double x) const;
    /// A path that looks like the whole series when `view` is drawn so many pixels wide: where x ascends, at most four
    /// points to a column.
    std::vector<PlotPoint> Outline(const Range& view, int columns) const;

private:
    /// Consecutive finite points.
    struct Run {
        PlotPoint first;
        PlotPoint last;
        PlotExtent extent;

        void Append(const Run& next);
    };
    class Outliner;

    /// Takes a point that is already among the points into the runs.
    void Index(const PlotPoint& point);

    std::vector<PlotPoint> m_points;
    /// Level 0 has a run for each finite point, and each further level one for every few runs below. The last has one.
    std::vector<std::vector<Run>> m_levels;
    bool m_ascending = true;
};
