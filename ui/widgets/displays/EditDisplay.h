#pragma once

#include "ui/widgets/Widget.h"

/// A box that shows the text given with `SetText` on a colour. Its text names the colour, if one was set:
/// "Valve Jam (red)".
class CEditDisplay : public CWidget {
public:
    using CWidget::Caption;

    COLORREF Colour() const { return m_colour.value_or(Theme::kPage); }
    /// The box shows the colour as it is given, inactive or not.
    void SetColour(COLORREF colour);
    bool IsActive() const { return m_active; }
    /// An inactive box has a faint edge and muted text, and is pale until it is given a colour again.
    void SetActive(bool active);

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    std::optional<COLORREF> m_colour;
    bool m_active = true;
    bool m_pale = false;
};
