/*
 * Draws a number at the right of a box with its unit behind it, or the caption while no value has
 * been set. The setters pass the new value to Update and then call OnChanged, so an override
 * already sees the new state. Paint and Describe make the same choice through ShowsCaption.
 */
#include "ui/widgets/displays/AnalogDisplay.h"

#include "ui/widgets/drawing/Canvas.h"
#include "ui/widgets/drawing/Scale.h"

namespace {

constexpr int kPadding = 6;

} // namespace

void CAnalogDisplay::SetValue(double value)
{
    Update(m_value, value);
    OnChanged();
}

void CAnalogDisplay::SetUnitText(std::wstring_view unit)
{
    // An empty unit gets no blank, so it takes no room from the digits; "%" is stored as " %".
    Update(m_unit, unit.empty() || unit.starts_with(L' ') ? std::wstring(unit) : L' ' + std::wstring(unit));
    OnChanged();
}

void CAnalogDisplay::SetDecimals(int decimals)
{
    Update(m_decimals, decimals);
    OnChanged();
}

void CAnalogDisplay::SetColour(COLORREF colour)
{
    Update(m_colour, colour);
    OnChanged();
}

void CAnalogDisplay::SetBackgroundColour(COLORREF colour)
{
    Update(m_background, colour);
    OnChanged();
}

void CAnalogDisplay::Paint(CCanvas& canvas) const
{
    canvas.FillRounded(canvas.Bounds(), Theme::kCornerRadius, Theme::Ink(m_background));
    const TextStyle style{Theme::Typeface::Value, Theme::Ink(m_colour), Align::Right};
    if (ShowsCaption()) {
        canvas.Text(Caption(), canvas.Bounds().Inset(kPadding, 0), style);
    } else {
        canvas.Text(Digits(), DigitsBox(), style);
        PaintUnit(canvas);
    }
}

std::wstring CAnalogDisplay::Describe() const
{
    return ShowsCaption() ? Caption() : Digits() + m_unit;
}

std::wstring CAnalogDisplay::Digits() const
{
    // Without a value this formats 0, which is what shows when there is no caption either.
    return ShowNumber(Value(), m_decimals);
}

win::Box CAnalogDisplay::DigitsBox() const
{
    // In a client box 200 wide with a unit of 30, the digits end at 200 - 6 - 30 = 164, where
    // PaintUnit begins.
    win::Box box = ClientBox().Inset(kPadding, 0);
    box.width -= TextWidth(m_unit, Theme::Typeface::Value);
    return box;
}

void CAnalogDisplay::PaintUnit(CCanvas& canvas) const
{
    constexpr double kFading = 0.3;
    const win::Box bounds = canvas.Bounds();
    const int left = DigitsBox().Right();
    canvas.Text(m_unit, {left, 0, bounds.width - left, bounds.height},
                {Theme::Typeface::Value, Theme::Blend(Theme::Ink(m_colour), Theme::Ink(m_background), kFading)});
}
