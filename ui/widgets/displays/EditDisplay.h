#pragma once

#include "ui/widgets/Widget.h"

/// A box that shows the text given with `SetText` on a colour. Its text names the colour, if one was set:
/// "Valve Jam (red)".
class CEditDisplay : public CWidget {
public:
    using CWidget::Caption;

    COLORREF Colour() const { return m_colour.value_or(Theme::kPage); }
    void SetColour(COLORREF colour) { Update(m_colour, colour); }
    bool IsActive() const { return m_active; }
    /// An inactive box is pale.
    void SetActive(bool active) { Update(m_active, active); }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    std::optional<COLORREF> m_colour;
    bool m_active = true;
};
