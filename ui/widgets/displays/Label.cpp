/*
 * Paints a caption on its own background and, with auto-size on, fits the window to it.
 */
#include "ui/widgets/displays/Label.h"

#include "platform/text/Strings.h"

void CLabel::SetTypeface(Theme::Typeface typeface)
{
    Update(m_style.typeface, typeface);
    FitCaption();
}

void CLabel::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    FitCaption();
}

void CLabel::Paint(CCanvas& canvas) const
{
    canvas.Fill(canvas.Bounds(), m_background);
    TextStyle style = m_style;
    style.colour = IsEnabled() ? style.colour : Theme::kDisabledText;
    canvas.Text(Caption(), canvas.Bounds(), style);
}

void CLabel::FitCaption()
{
    // Before the window exists this does nothing; OnCreate calls it again, so a caption set early
    // is still fitted.
    if (!m_autoSize || !Exists()) {
        return;
    }
    const int lineHeight = win::MeasureText(L" ", Theme::Font(m_style.typeface)).cy;
    win::Box bounds{Bounds().x, Bounds().y};
    for (const std::wstring& line : text::Split(Caption(), L"\n")) {
        bounds.width = std::max(bounds.width, TextWidth(line, m_style.typeface) + 1);
        bounds.height += lineHeight;
    }
    Move(bounds);
}
