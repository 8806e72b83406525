#pragma once

#include "ui/widgets/Vacancy.h"
#include "ui/widgets/Widget.h"

/// A titled group: a white card whose caption is its title. A vacant group, such as one for a board that is not
/// fitted, has its title dimmed and the reason beside it. Like a group box it is a sibling of what it holds, created
/// before or after it; the controls of a `win::Dialog` that lie on it get its background.
class CPanel : public CWidget {
public:
    CPanel() : CWidget(WS_GROUP) {}

    /// Where the content of a titled panel with these bounds goes.
    static constexpr win::Box ContentOf(const win::Box& bounds)
    {
        return {bounds.x + Theme::kMargin, bounds.y + Theme::kGroupTop, bounds.width - 2 * Theme::kMargin,
                bounds.height - Theme::kGroupTop - Theme::kMargin};
    }

    /// The height of a titled panel that holds so many rows of fields.
    static constexpr int HeightFor(int rows)
    {
        return Theme::kGroupTop + (rows - 1) * Theme::kRowPitch + Theme::kFieldHeight + Theme::kMargin;
    }

    Vacancy GetVacancy() const { return m_vacancy; }
    void SetVacancy(Vacancy vacancy) { Update(m_vacancy, vacancy); }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override { return WithVacancy(Caption(), m_vacancy); }
    LRESULT OnMessage(const win::Message& message) override;
    void OnCreate() override;
    void OnSize() override;
    void OnCaptionChanged() override { OnSize(); }
    /// The part that the window leaves open, for the dialog and the controls on it to paint.
    win::Box Opening() const;

    Vacancy m_vacancy = Vacancy::None;
};
