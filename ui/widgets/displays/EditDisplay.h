#pragma once

#include "ui/widgets/Vacancy.h"
#include "ui/widgets/Widget.h"

/// A box that shows the text given with `SetText` on a colour. Its text names the colour, if one was set, and
/// what else is shown: "Valve Jam (red)", "Reserved (green), reserved".
class CEditDisplay : public CWidget {
public:
    using CWidget::Caption;

    COLORREF Colour() const { return m_colour.value_or(Theme::kPage); }
    void SetColour(COLORREF colour) { Update(m_colour, colour); }
    bool IsActive() const { return m_active; }
    /// An inactive box is pale.
    void SetActive(bool active) { Update(m_active, active); }
    /// A vacant box keeps its text and colour, dimmed; an empty one says why it is empty.
    Vacancy GetVacancy() const { return m_vacancy; }
    void SetVacancy(Vacancy vacancy) { Update(m_vacancy, vacancy); }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    std::optional<COLORREF> m_colour;
    bool m_active = true;
    Vacancy m_vacancy = Vacancy::None;
};
