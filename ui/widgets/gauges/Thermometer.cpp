/*
 * Draws one shape, a tube with a bulb at its foot, three times with a growing inset for border,
 * glass and fill, clips the fill at the height of the value, and sets the inherited scale beside
 * it.
 */
#include "ui/widgets/gauges/Thermometer.h"

#include "ui/widgets/drawing/Canvas.h"

#include <cmath>

void CThermometer::Paint(CCanvas& canvas) const
{
    constexpr int kTubeWidth = 12;
    constexpr int kBulbRadius = 11;
    constexpr int kGlass = 3;
    constexpr int kScaleWidth = 34;
    constexpr int kTop = 10;

    const win::Box bounds = canvas.Bounds();
    const int left = (bounds.width + kScaleWidth - kTubeWidth - kBulbRadius / 2) / 2;
    const win::Box track{left, kTop, kTubeWidth, bounds.height - kTop - 2 * kBulbRadius - Theme::kGap};
    const Spot bulb{left + kTubeWidth / 2.0, bounds.height - kBulbRadius - 1.0};
    const auto paintBody = [&](double level, int inset, COLORREF colour) {
        canvas.Line({bulb.x, level}, bulb, kTubeWidth - 2 * inset, colour);
        canvas.Disc(bulb, kBulbRadius - inset, colour);
    };

    paintBody(track.y, 0, Theme::kBorder);
    paintBody(track.y, 1, Theme::kPage);
    // The column is cut off level, so that its end can be read against the scale.
    const int level = HasValue() ? static_cast<int>(std::lround(LevelOf(Value(), track))) : track.Bottom();
    // Without a value the level is the foot of the track, so only the bulb and the last bit of
    // tube above it are filled. The clip has to be widened again before the scale is drawn.
    canvas.Clip({0, level, bounds.width, bounds.height});
    paintBody(track.y, kGlass, HasValue() ? Theme::kGaugeFill : Theme::kBorder);
    canvas.Clip(bounds);
    PaintScale(canvas, track, Theme::kDisabledText, Theme::kMutedText);
}
