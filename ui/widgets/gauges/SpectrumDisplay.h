#pragma once

#include "ui/widgets/Widget.h"
#include "ui/widgets/drawing/Scale.h"

/// A histogram: a row of bars over a value axis from 0, with the labels and titles of both axes. It repaints by
/// itself. Its text is the bars' values with a blank between them. A bar that does not exist throws.
class CSpectrumDisplay : public CWidget {
public:
    using Labels = std::vector<std::wstring>;

    int BarCount() const { return static_cast<int>(m_bars.size()); }
    /// All bars are empty afterwards.
    void SetBarCount(int count);
    void SetBarColour(COLORREF colour) { Update(m_barColour, colour); }
    void SetBackgroundColour(COLORREF colour) { Update(m_background, colour); }
    /// The most pixels that a bar takes; without it, the bars share the room.
    void SetBarWidth(int pixels) { Update(m_barWidth, pixels); }
    double Maximum() const { return m_maximum; }
    void SetMaximum(double maximum) { Update(m_maximum, maximum); }

    double BarValue(int index) const;
    void SetBarValue(int index, double value);
    /// A line across the bar's column.
    void SetBarPeak(int index, double value);
    /// Values and peaks; the labels stay.
    void ClearBars();

    void SetAxisTitles(std::wstring_view horizontal, std::wstring_view vertical);
    /// Under the borders of the bars, from the left border of the first.
    void SetBorderLabels(Labels labels) { Update(m_borderLabels, std::move(labels)); }
    /// Above the bars, one for each.
    const Labels& BarLabels() const { return m_barLabels; }
    void SetBarLabels(Labels labels) { Update(m_barLabels, std::move(labels)); }
    /// Spread evenly from 0 to the maximum, in place of round ticks. An empty list leaves the axis blank.
    const std::optional<Labels>& ScaleLabels() const { return m_scaleLabels; }
    void SetScaleLabels(Labels labels) { Update(m_scaleLabels, std::move(labels)); }

    /// Where the bars stand in the widget, from the foot of the value axis to its top, for what is put beside them.
    win::Box PlotArea() const { return PlotAreaIn(ClientBox()); }
    /// The stretch of the plot area that a bar has to itself.
    win::Box BarColumn(int index) const;

private:
    struct Bar {
        double value = 0;
        std::optional<double> peak;
    };

    void Paint(CCanvas& canvas) const override;
    win::Box PlotAreaIn(const win::Box& bounds) const;
    void PaintBorderLabels(CCanvas& canvas, const win::Box& area) const;
    void PaintBar(CCanvas& canvas, const win::Box& area, size_t index) const;
    std::wstring Describe() const override;
    /// The left border of a bar's column.
    int Edge(const win::Box& area, size_t index) const;
    /// Their values are shares of the axis, from 0 to 1.
    std::vector<Tick> ScaleTicks() const;
    size_t Checked(int index) const;

    std::vector<Bar> m_bars;
    COLORREF m_barColour = Theme::kAccent;
    COLORREF m_background = Theme::kSurface;
    std::optional<int> m_barWidth;
    double m_maximum = 100;
    std::wstring m_horizontalTitle;
    std::wstring m_verticalTitle;
    Labels m_borderLabels;
    Labels m_barLabels;
    std::optional<Labels> m_scaleLabels;
};
