#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/Panel.h"

namespace {

/// Given no translator, as here, a widget writes the keys of its words.
using Vacancies = WidgetTest;

TEST_F(Vacancies, AGroupSaysWhyItHoldsNothing)
{
    CPanel panel;
    panel.Create(page, {0, 0, 300, 100}, 0, L"AO1 Transmitter");
    EXPECT_EQ(panel.Text(), L"AO1 Transmitter");
    const size_t header = Painted(panel, Theme::kHeader);
    panel.SetVacancy(Vacancy::NotFitted);
    EXPECT_EQ(panel.Text(), L"AO1 Transmitter, VACANCY_NOT_FITTED");
    EXPECT_EQ(Painted(panel, Theme::kHeader), 0u);
    EXPECT_GT(header, 0u);
}

} // namespace
