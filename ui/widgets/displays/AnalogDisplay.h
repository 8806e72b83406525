#pragma once

#include "ui/widgets/Widget.h"

/// A read-out of a number and its unit: "37.0 %". Until it has a value it shows its caption, if it has one.
class CAnalogDisplay : public CWidget {
public:
    CAnalogDisplay() = default;

    double Value() const { return m_value.value_or(0); }
    void SetValue(double value);
    /// Follows the number after a blank, whether or not it brings its own: "46.5 °C", "37.0 %".
    void SetUnitText(std::wstring_view unit);
    /// One by default.
    void SetDecimals(int decimals);

    /// The colour of the digits.
    COLORREF Colour() const { return m_colour; }
    void SetColour(COLORREF colour);
    COLORREF BackgroundColour() const { return m_background; }
    void SetBackgroundColour(COLORREF colour);

protected:
    CAnalogDisplay(DWORD style, DWORD exStyle) : CWidget(style, exStyle) {}

    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;
    /// After any property was set.
    virtual void OnChanged() {}

    std::wstring Digits() const;
    /// The room that the unit leaves.
    win::Box DigitsBox() const;
    void PaintUnit(CCanvas& canvas) const;

private:
    bool ShowsCaption() const { return !m_value && !Caption().empty(); }

    std::optional<double> m_value;
    std::wstring m_unit;
    int m_decimals = 1;
    COLORREF m_colour = Theme::kReadoutDigits;
    COLORREF m_background = Theme::kBlack;
};
