#pragma once

#include "ui/widgets/Widget.h"

/// A round lamp. Its text is the name of its colour: "red", or "light grey, inactive".
class CRoundLed : public CWidget {
public:
    COLORREF Colour() const { return m_colour; }
    void SetColour(COLORREF colour) { Update(m_colour, colour); }
    bool IsActive() const { return m_active; }
    /// An inactive lamp is flat: its colour in a faint ring, without the shine of a lit one.
    void SetActive(bool active) { Update(m_active, active); }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    COLORREF m_colour = Theme::kNoValue;
    bool m_active = true;
};
