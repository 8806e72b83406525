/*
 * Paints a lamp as discs laid over one another: the rim first, the face one pixel smaller on top,
 * and a glint last if it is active.
 */
#include "ui/widgets/displays/RoundLed.h"

#include "ui/widgets/drawing/Canvas.h"

void CRoundLed::Paint(CCanvas& canvas) const
{
    constexpr double kRimShade = 0.3;
    constexpr double kGlintOpacity = 0.3;

    const win::Box bounds = canvas.Bounds();
    const Spot centre{bounds.width / 2.0, bounds.height / 2.0};
    // The pixel left free at the border gives the soft edge room: a box of 26 by 30 has a radius
    // of 12.
    const double radius = std::min(centre.x, centre.y) - 1;
    const COLORREF face = Theme::Ink(m_colour);
    canvas.Disc(centre, radius, m_active ? Theme::Blend(face, Theme::kText, kRimShade) : Theme::kBorder);
    canvas.Disc(centre, radius - 1, face);
    if (m_active) {
        canvas.Disc({centre.x - radius / 4, centre.y - radius / 3}, radius / 3, Theme::kSurface, kGlintOpacity);
    }
}

std::wstring CRoundLed::Describe() const
{
    return Theme::NameOf(m_colour) + (m_active ? L"" : L", inactive");
}
