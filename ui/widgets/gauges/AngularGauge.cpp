/*
 * Draws a dial: a band over 240 degrees, ticks around it, an arc and a knob for the value, and the
 * value and unit as text in the middle. Paint first fits the radius to the window, then turns
 * values into angles with one function, so that ticks, arc and knob agree. PaintTick needs only
 * such an angle to place a mark and its label. With no value set, arc and knob are left out and
 * the text shows zero in the disabled colour.
 */
#include "ui/widgets/gauges/AngularGauge.h"

#include "ui/widgets/drawing/Canvas.h"

#include <cmath>

namespace {

/// In degrees from the top.
constexpr Range kSweep{-120, 120};
constexpr double kBandWidth = 8;
constexpr double kTickLength = 4;
/// Between the band and the border of the window.
constexpr SIZE kLabelRoom{30, 22};
constexpr int kLineHeight = 16;

void PaintTick(CCanvas& canvas, Spot centre, double radius, double angle, const std::wstring& label)
{
    constexpr double kClearance = 2;
    const double foot = radius + kBandWidth / 2 + kClearance;
    canvas.Line(Polar(centre, foot, angle), Polar(centre, foot + kTickLength, angle), 1, Theme::kDisabledText);

    // The label is pushed outwards by half its own size.
    const int width = TextWidth(label, Theme::Typeface::Small) + 2;
    const Spot tip = Polar(centre, foot + kTickLength + kClearance, angle);
    const Spot outward = Polar({}, 1, angle);
    // With outward.x at 1 the box starts at the tip, at -1 it ends there, and at 0 it is centred
    // on it.
    const win::Box box{static_cast<int>(std::lround(tip.x + (outward.x - 1) * width / 2)),
                       static_cast<int>(std::lround(tip.y + (outward.y * 0.75 - 1) * kLineHeight / 2)), width,
                       kLineHeight};
    canvas.Text(label, box, {Theme::Typeface::Small, Theme::kMutedText, Align::Centre});
}

} // namespace

void CAngularGauge::Paint(CCanvas& canvas) const
{
    constexpr double kLeastRadiusPerStep = 7;
    constexpr int kLeastSteps = 4;
    constexpr int kValueHeight = 22;
    // The ends of the sweep lie half a radius below the centre.
    constexpr double kHeightInRadii = 1.5;

    const win::Box bounds = canvas.Bounds();
    const double room = bounds.height - kLabelRoom.cy - kLineHeight;
    // At 130 by 110 pixels, room is 72 and the radius is the smaller of 35 and 48. The lower bound
    // keeps it positive in a tiny window.
    const double radius = std::max(kBandWidth, std::min(bounds.width / 2.0 - kLabelRoom.cx, room / kHeightInRadii));
    const Spot centre{bounds.width / 2.0, kLabelRoom.cy + radius + (room - radius * kHeightInRadii) / 2 + 2};
    const auto angleOf = [this](double value) { return kSweep.At(ScaleRange().ShareOf(value)); };

    canvas.Arc(centre, radius, kSweep.minimum, kSweep.maximum, kBandWidth, Theme::kHeader);
    for (const Tick& tick :
         RoundTicks(ScaleRange(), std::max(kLeastSteps, static_cast<int>(radius / kLeastRadiusPerStep)))) {
        PaintTick(canvas, centre, radius, angleOf(tick.value), tick.label);
    }
    if (HasValue()) {
        const double angle = angleOf(Value());
        // The arc starts at zero, not at the scale's minimum: from -10 to 110, a value of 50 fills
        // from -100 to 0 degrees. Where zero is off the scale, ShareOf holds it at the nearer end.
        canvas.Arc(centre, radius, std::min(angleOf(0), angle), std::max(angleOf(0), angle), kBandWidth,
                   Theme::kGaugeFill);
        canvas.Disc(Polar(centre, radius, angle), kBandWidth / 2 + 2, Theme::kGaugeFill);
        canvas.Disc(Polar(centre, radius, angle), kBandWidth / 2 - 1, Theme::kSurface);
    }

    const win::Box value{0, static_cast<int>(centre.y) - kValueHeight * 2 / 3, bounds.width, kValueHeight};
    // Text too wide for the inside of the band falls back to the other typeface.
    const bool roomy = TextWidth(Describe(), Theme::Typeface::Title) < 2 * (radius - kBandWidth);
    canvas.Text(Describe(), value,
                {roomy ? Theme::Typeface::Title : Theme::Typeface::Strong,
                 HasValue() ? Theme::kText : Theme::kDisabledText, Align::Centre});
    canvas.Text(m_unit, {0, value.Bottom(), bounds.width, kLineHeight},
                {Theme::Typeface::Small, Theme::kMutedText, Align::Centre});
}

std::wstring CAngularGauge::Describe() const
{
    return ShowNumber(Value(), m_decimals);
}
