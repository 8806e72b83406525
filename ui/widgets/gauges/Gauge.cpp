/*
 * Supplies what gauges share: a default text, and for vertical tracks a conversion from value to
 * height that also places the ticks of the scale.
 */
#include "ui/widgets/gauges/Gauge.h"

#include "ui/widgets/drawing/Canvas.h"

#include <cmath>

std::wstring CGauge::Describe() const
{
    return ShowNumber(Value()) + L" (" + ShowNumber(m_range.minimum) + L" to " + ShowNumber(m_range.maximum) + L')';
}

double CGauge::LevelOf(double value, const win::Box& track) const
{
    // Heights grow downwards, so the minimum lies at the track's bottom; ShareOf holds values
    // beyond the range at its ends.
    return track.Bottom() - m_range.ShareOf(value) * track.height;
}

void CGauge::PaintScale(CCanvas& canvas, const win::Box& track, COLORREF ticks, COLORREF labels) const
{
    constexpr int kLeastPitch = 20;
    constexpr int kClearance = 3;
    constexpr int kMajorLength = 6;
    constexpr int kMinorLength = 3;

    const int steps = track.height / kLeastPitch;
    const int right = track.x - kClearance;
    const auto mark = [&](double value, int length) {
        // The minimum would fall one row below the track, so it is moved up onto the last one.
        const int y = std::min(static_cast<int>(std::lround(LevelOf(value, track))), track.Bottom() - 1);
        if (m_range.Contains(value)) {
            canvas.Fill({right - length, y, length, 1}, ticks);
        }
        return y;
    };
    for (const Tick& tick : RoundTicks(m_range, steps)) {
        const double halfStep = RoundStep(m_range.Span(), steps) / 2;
        // Minor marks go on both sides of each tick, so those beyond the outermost ticks appear
        // too; mark leaves out what is off the scale.
        mark(tick.value - halfStep, kMinorLength);
        mark(tick.value + halfStep, kMinorLength);
        const int y = mark(tick.value, kMajorLength);
        canvas.Text(tick.label, {0, y - kLeastPitch / 2, right - kMajorLength - kClearance, kLeastPitch + 1},
                    {Theme::Typeface::Small, labels, Align::Right});
    }
}
