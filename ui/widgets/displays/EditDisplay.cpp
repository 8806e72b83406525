/*
 * Paints a caption on a coloured box and dims it while it is inactive. Activity and paleness are
 * separate flags, so the order of calls counts: SetActive(false) makes the box pale, and a
 * SetColour after it brings the full colour back while the box stays inactive.
 */
#include "ui/widgets/displays/EditDisplay.h"

#include "ui/widgets/drawing/Canvas.h"

void CEditDisplay::SetColour(COLORREF colour)
{
    Update(m_colour, colour);
    Update(m_pale, false);
}

void CEditDisplay::SetActive(bool active)
{
    Update(m_active, active);
    Update(m_pale, !active);
}

void CEditDisplay::Paint(CCanvas& canvas) const
{
    constexpr double kPaleness = 0.6;
    constexpr double kBorderShade = 0.2;
    constexpr int kPadding = 4;

    const COLORREF fill = Theme::Blend(Theme::Ink(Colour()), Theme::kPage, m_pale ? kPaleness : 0);
    // Muted text is kept for fills on which it stays legible; on others even an inactive box takes
    // the colour that TextOn gives for the fill.
    const bool muted = !m_active && Theme::Contrast(Theme::kMutedText, fill) >= Theme::kLegibleContrast;
    const COLORREF ink = muted ? Theme::kMutedText : Theme::TextOn(fill);
    canvas.Card(canvas.Bounds(), fill, m_active ? Theme::Blend(fill, Theme::kText, kBorderShade) : Theme::kBorder);

    const win::Box box = canvas.Bounds().Inset(kPadding, 0);
    const bool fits = TextWidth(Caption(), Theme::Typeface::Body) <= box.width;
    canvas.Text(
        Caption(), box,
        {fits ? Theme::Typeface::Body : Theme::Typeface::Small, ink, Align::Centre, box.height >= Theme::kRowPitch});
}

std::wstring CEditDisplay::Describe() const
{
    const std::wstring text = Theme::WithColourName(Caption(), m_colour);
    return m_active ? text : text + L", inactive";
}
