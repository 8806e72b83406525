#pragma once

#include "ui/widgets/Vacancy.h"
#include "ui/widgets/Widget.h"

/// Whether a condition holds, shown so that nobody takes it for a box to click: a tick when it is set, a light empty
/// frame when it is clear; it takes no focus and is no tab stop. Its text is its caption and its state:
/// "ESD Signal, set", "Masked, clear", "Over Torque, clear, not read yet".
class CCheckMark : public CWidget {
public:
    bool IsMarked() const { return m_marked; }
    void SetMarked(bool marked) { Update(m_marked, marked); }
    /// A vacant mark keeps its state, dimmed.
    Vacancy GetVacancy() const { return m_vacancy; }
    void SetVacancy(Vacancy vacancy) { Update(m_vacancy, vacancy); }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    bool m_marked = false;
    Vacancy m_vacancy = Vacancy::None;
};
