/*
 * Draws a row of bars with optional peaks and labels against a ruled scale. Edge gives the
 * horizontal position of every border between bars, so bars, border labels and BarColumn line up.
 * Heights are shares of the plot area: ScaleTicks already yields shares from 0 to 1, and PaintBar
 * converts values by m_maximum. PlotAreaIn sizes the area around the tick labels and titles, so
 * changing those moves the bars. Indexes that come as int go through Checked, which throws when
 * there is no such bar.
 */
#include "ui/widgets/gauges/SpectrumDisplay.h"

#include "platform/com/Error.h"
#include "ui/widgets/drawing/Canvas.h"

#include <cmath>

namespace {

constexpr int kLineHeight = 16;
constexpr int kTickLength = 4;
constexpr int kRightRoom = 18;
constexpr TextStyle kLabelStyle{Theme::Typeface::Small, Theme::kMutedText, Align::Centre};
constexpr TextStyle kTitleStyle{Theme::Typeface::Body, Theme::kText, Align::Centre};

int LevelOf(double share, const win::Box& area)
{
    // Share 0 is the area's bottom and 1 its top: 0.25 of an area 200 high that ends at 220 lies
    // at 170.
    return area.Bottom() - static_cast<int>(std::lround(share * area.height));
}

} // namespace

void CSpectrumDisplay::SetBarCount(int count)
{
    // Replaces every bar, dropping values and peaks even if the count stays the same, which
    // ClearBars relies on. A negative count gives none.
    m_bars.assign(static_cast<size_t>(std::max(count, 0)), {});
    Invalidate();
}

double CSpectrumDisplay::BarValue(int index) const
{
    return m_bars[Checked(index)].value;
}

void CSpectrumDisplay::SetBarValue(int index, double value)
{
    Update(m_bars[Checked(index)].value, value);
}

void CSpectrumDisplay::SetBarPeak(int index, double value)
{
    Update(m_bars[Checked(index)].peak, value);
}

void CSpectrumDisplay::ClearBars()
{
    SetBarCount(BarCount());
}

void CSpectrumDisplay::SetAxisTitles(std::wstring_view horizontal, std::wstring_view vertical)
{
    Update(m_horizontalTitle, horizontal);
    Update(m_verticalTitle, vertical);
}

win::Box CSpectrumDisplay::BarColumn(int index) const
{
    const win::Box area = PlotArea();
    const int left = Edge(area, Checked(index));
    // The index after the last bar is valid for Edge and gives the right end of the area.
    return {left, area.y, Edge(area, Checked(index) + 1) - left, area.height};
}

win::Box CSpectrumDisplay::PlotAreaIn(const win::Box& bounds) const
{
    // The least width for labels, which also holds when there are no ticks.
    int labelWidth = kLineHeight;
    for (const Tick& tick : ScaleTicks()) {
        labelWidth = std::max(labelWidth, TextWidth(tick.label, Theme::Typeface::Small));
    }
    const int left = Theme::kGap + (m_verticalTitle.empty() ? 0 : kLineHeight + kTickLength) + labelWidth + Theme::kGap;
    const int below = Theme::kGap + (m_borderLabels.empty() ? 0 : kLineHeight) +
                      (m_horizontalTitle.empty() ? 0 : kLineHeight + kTickLength) + kTickLength;
    // The room at the top takes the label of a bar that reaches full height.
    return win::Box::From({left, kLineHeight + kTickLength, bounds.width - kRightRoom, bounds.height - below});
}

void CSpectrumDisplay::Paint(CCanvas& canvas) const
{
    const win::Box bounds = canvas.Bounds();
    const std::vector<Tick> ticks = ScaleTicks();
    const win::Box area = PlotAreaIn(bounds);

    canvas.Card(bounds, m_background, Theme::kBorder);
    canvas.UprightText(m_verticalTitle, {Theme::kGap, area.y, kLineHeight, area.height}, kTitleStyle);
    canvas.Text(m_horizontalTitle, {area.x, bounds.height - Theme::kGap - kLineHeight, area.width, kLineHeight},
                kTitleStyle);
    for (const Tick& tick : ticks) {
        const int y = LevelOf(tick.value, area);
        canvas.Fill({area.x, y, area.width, 1}, Theme::kRule);
        canvas.Text(tick.label, {0, y - kLineHeight / 2, area.x - Theme::kGap, kLineHeight + 1},
                    {Theme::Typeface::Small, Theme::kMutedText, Align::Right});
    }
    // Bars come after the rules so that they cover them, and before the axis line, which stays
    // visible at their feet.
    for (size_t index = 0; index < m_bars.size(); ++index) {
        PaintBar(canvas, area, index);
    }
    canvas.Fill({area.x, area.Bottom(), area.width + 1, 1}, Theme::kDisabledText);
    PaintBorderLabels(canvas, area);
}

void CSpectrumDisplay::PaintBorderLabels(CCanvas& canvas, const win::Box& area) const
{
    int free = 0;
    // There is one more border than there are bars; labels beyond that are ignored.
    for (size_t index = 0; index < std::min(m_borderLabels.size(), m_bars.size() + 1); ++index) {
        const int x = Edge(area, index);
        canvas.Fill({x, area.Bottom(), 1, kTickLength}, Theme::kDisabledText);

        // A label that would touch the one before it is left out.
        const int width = TextWidth(m_borderLabels[index], Theme::Typeface::Small) + kTickLength;
        // Centred on the border, but moved left where it would run past the window's right side.
        const win::Box box{std::min(x - width / 2, canvas.Bounds().width - width - 1), area.Bottom() + kTickLength,
                           width, kLineHeight};
        if (box.x >= free) {
            canvas.Text(m_borderLabels[index], box, kLabelStyle);
            // Only a label that was drawn takes up room, so after one is left out the next may fit
            // again.
            free = box.Right();
        }
    }
}

void CSpectrumDisplay::PaintBar(CCanvas& canvas, const win::Box& area, size_t index) const
{
    constexpr int kPitchPerGap = 8;
    constexpr int kRadius = 2;
    constexpr double kPeakShade = 0.5;

    const Bar& bar = m_bars[index];
    const Range scale{0, m_maximum};
    const int column = Edge(area, index);
    const int pitch = Edge(area, index + 1) - column;
    // A bar leaves at least an eighth of its pitch free, and no less than one pixel: at a pitch of
    // 40 it is at most 35 wide, whatever width is set.
    const int width = std::min(m_barWidth.value_or(pitch), pitch - std::max(1, pitch / kPitchPerGap));
    const int x = column + (pitch - width + 1) / 2;
    // However small, what is not nothing is seen.
    int top = std::min(LevelOf(scale.ShareOf(bar.value), area), area.Bottom() - (bar.value > 0 ? 1 : 0));

    canvas.Clip(area);
    // The rectangle reaches past the axis by its corner radius and the clip cuts that off, so only
    // the upper corners look round.
    canvas.FillRounded({x, top, width, area.Bottom() - top + kRadius}, kRadius, m_barColour);
    canvas.Clip(canvas.Bounds());
    if (bar.peak) {
        // Drawn without the clip, because a peak at the maximum starts one pixel above the area.
        const int y = LevelOf(scale.ShareOf(*bar.peak), area) - 1;
        canvas.Fill({x, y, width, 2}, Theme::Blend(m_barColour, Theme::kText, kPeakShade));
        // The label then stands above the peak as well as the bar.
        top = std::min(top, y);
    }
    if (index < m_barLabels.size()) {
        canvas.Text(m_barLabels[index], {column, top - kLineHeight, pitch, kLineHeight},
                    {Theme::Typeface::Small, Theme::kText, Align::Centre});
    }
}

std::wstring CSpectrumDisplay::Describe() const
{
    std::wstring text;
    for (const Bar& bar : m_bars) {
        text += (text.empty() ? L"" : L" ") + ShowNumber(bar.value);
    }
    return text;
}

int CSpectrumDisplay::Edge(const win::Box& area, size_t index) const
{
    // Each edge is rounded from the whole width, so errors do not add up: 3 bars in 100 pixels
    // have edges at 0, 33, 67 and 100. With no bars the divisor is 1.
    return area.x + MulDiv(area.width, static_cast<int>(index), std::max(BarCount(), 1));
}

std::vector<Tick> CSpectrumDisplay::ScaleTicks() const
{
    constexpr int kLeastPitch = 36;

    std::vector<Tick> ticks;
    if (m_scaleLabels) {
        // Fixed labels are spread evenly: five lie at 0, 0.25, 0.5, 0.75 and 1. A single one lies
        // at 0.
        const double steps = std::max(1.0, static_cast<double>(m_scaleLabels->size()) - 1);
        for (const std::wstring& label : *m_scaleLabels) {
            ticks.push_back({static_cast<double>(ticks.size()) / steps, label});
        }
        return ticks;
    }
    // Uses the window's height, since PlotAreaIn needs these ticks before the area is known.
    ticks = RoundTicks({0, m_maximum}, ClientBox().height / kLeastPitch);
    for (Tick& tick : ticks) {
        // No division by zero can happen here, since RoundTicks gives no ticks for an empty range.
        // With a maximum of 250, the tick at 100 becomes 0.4.
        tick.value /= m_maximum;
    }
    return ticks;
}

size_t CSpectrumDisplay::Checked(int index) const
{
    // Checked before the conversion, which would turn a negative index into a huge one.
    if (index < 0 || index >= BarCount()) {
        throw com::Error(DISP_E_BADINDEX);
    }
    return static_cast<size_t>(index);
}
