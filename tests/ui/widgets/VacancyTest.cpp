#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/EditDisplay.h"
#include "ui/widgets/grid/Grid.h"

namespace {

/// Given no translator, as here, a widget writes the keys of its words.
class Vacancies : public WidgetTest {
protected:
    /// Whether the colour is a grey, which reads as no state at all.
    static bool IsGrey(COLORREF colour)
    {
        return GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour);
    }
};

/// A fault record of three bits, with a column of two bits that nobody has stored yet.
class VacantGrid : public Vacancies {
protected:
    VacantGrid()
    {
        grid.Create(page, {0, 0, 301, CGrid::HeightFor(kRows)});
        grid.SetSize(kRows, 3);
        grid.SetHeader(L"Alarms|18-10-2023|1-1-1970");
        for (int row = 1; row < kRows; ++row) {
            grid.SetCellColour({row, 1}, Theme::kHealthy);
            grid.SetCellColour({row, 2}, Theme::kHealthy);
        }
        grid.SetCellColour({1, 1}, Theme::kAlarm);
    }

    /// How many pixels of the cell are not its fill.
    size_t Marked(GridCell cell) const
    {
        const rig::Screenshot shot(grid);
        const win::Box box = grid.CellBox(cell).Inset(2, 2);
        size_t marked = 0;
        const COLORREF fill = shot.At({box.x, box.y});
        for (int y = box.y; y < box.Bottom(); ++y) {
            for (int x = box.x; x < box.Right(); ++x) {
                marked += shot.At({x, y}) != fill;
            }
        }
        return marked;
    }

    static constexpr int kRows = 4;
    CGrid grid;
};

TEST_F(VacantGrid, AnEmptyRecordKeepsItsTextAndColoursButSaysItHoldsNothing)
{
    const size_t healthy = Painted(grid, Theme::Ink(Theme::kHealthy));
    grid.SetColumnVacancy(2, Vacancy::NoRecord);

    EXPECT_EQ(grid.CellText({0, 2}), L"1-1-1970");
    EXPECT_EQ(grid.CellColour({1, 2}), Theme::kHealthy);
    EXPECT_EQ(grid.Text(), L"Alarms\t18-10-2023\t1-1-1970, VACANCY_NO_RECORD\n"
                           L"\t(red)\t(green), VACANCY_NO_RECORD\n"
                           L"\t(green)\t(green), VACANCY_NO_RECORD\n"
                           L"\t(green)\t(green), VACANCY_NO_RECORD");
    // The empty record no longer looks healthy, and the stored one still does.
    EXPECT_GT(Painted(grid, Theme::Ink(Theme::kHealthy)), 0u);
    EXPECT_LT(Painted(grid, Theme::Ink(Theme::kHealthy)), healthy / 2);
    EXPECT_GT(Painted(grid, Theme::Vacant(Theme::kHealthy)), 0u);
}

TEST_F(VacantGrid, NothingVacantReadsAsAState)
{
    grid.SetCellColour({1, 2}, Theme::kAlarm);
    grid.SetColumnVacancy(2, Vacancy::Reserved);
    const rig::Screenshot shot(grid);
    const auto fillOf = [&](GridCell cell) {
        const win::Box box = grid.CellBox(cell).Inset(2, 2);
        return shot.At({box.x, box.y});
    };

    EXPECT_FALSE(IsGrey(fillOf({2, 1})));
    for (int row = 0; row < kRows; ++row) {
        EXPECT_TRUE(IsGrey(fillOf({row, 2}))) << row;
    }
    // A set bit, which the column still names as red, stays a shade darker than a clear one.
    EXPECT_LT(Theme::Luma(fillOf({1, 2})), Theme::Luma(fillOf({2, 2})));
    EXPECT_EQ(grid.CellColour({1, 2}), Theme::kAlarm);
}

TEST_F(VacantGrid, NamesTheReasonOnceInAColumnThatHoldsNothing)
{
    for (int row = 1; row < kRows; ++row) {
        EXPECT_EQ(Marked({row, 2}), 0u) << row;
    }
    grid.SetColumnVacancy(2, Vacancy::NotRead);
    EXPECT_EQ(Marked({1, 2}), 0u);
    EXPECT_GT(Marked({2, 2}), 0u);
    EXPECT_EQ(Marked({3, 2}), 0u);

    // A cell that shows a text of its own is only dimmed.
    grid.SetCellText({2, 2}, L"NA");
    grid.SetCellText({3, 2}, L"NA");
    const size_t withText = Marked({3, 2});
    grid.SetCellVacancy({3, 2}, Vacancy::Reserved);
    EXPECT_EQ(grid.Text().substr(grid.Text().rfind(L'\n') + 1), L"\t(green)\tNA (green), VACANCY_RESERVED");
    EXPECT_GT(Marked({3, 2}), 0u);
    EXPECT_LE(Marked({3, 2}), withText);
    EXPECT_EQ(grid.CellVacancy({2, 2}), Vacancy::NotRead);

    grid.SetColumnVacancy(2, Vacancy::None);
    EXPECT_EQ(grid.Text().substr(grid.Text().rfind(L'\n') + 1), L"\t(green)\tNA (green)");
}

TEST_F(Vacancies, ASettingThatTheListLacksIsDimmedAndStillOffersTheList)
{
    CGrid grid;
    grid.Create(page, {0, 0, 201, CGrid::HeightFor(2)});
    grid.SetSize(2, 2);
    grid.SetHeader(L"Relay|Function");
    grid.SetColumnChoices(1, {L"Position"});
    grid.SetEditable(true);
    grid.SetCellText({1, 1}, L"Not shown here");
    EXPECT_EQ(Painted(grid, Theme::kVacantText), 0u);

    grid.SetCellVacancy({1, 1}, Vacancy::Unlisted);
    EXPECT_EQ(grid.Text(), L"Relay\tFunction\n\tNot shown here, VACANCY_UNLISTED");
    EXPECT_GT(Painted(grid, Theme::kVacantText), 0u);
    // The chevron.
    EXPECT_GT(Painted(grid, Theme::kMutedText), 0u);
}

TEST_F(Vacancies, ABoxAndAGroupSayWhyTheyHoldNothing)
{
    CEditDisplay box;
    box.Create(page, {0, 0, 120, 22}, 0, L"Reserved");
    box.SetColour(Theme::kHealthy);
    box.SetVacancy(Vacancy::Reserved);
    EXPECT_EQ(box.Text(), L"Reserved (green), VACANCY_RESERVED");
    EXPECT_EQ(Painted(box, Theme::Ink(Theme::kHealthy)), 0u);
    EXPECT_GT(Painted(box, Theme::Vacant(Theme::kHealthy)), 0u);
    EXPECT_TRUE(IsGrey(rig::Screenshot(box).At({2, 2})));
    box.SetText(L"");
    box.SetActive(false);
    EXPECT_EQ(box.Text(), L"(green), inactive, VACANCY_RESERVED");

    CEditDisplay unread;
    unread.Create(page, {0, 30, 120, 22});
    unread.SetVacancy(Vacancy::NotRead);
    EXPECT_EQ(unread.Text(), L"VACANCY_NOT_READ");

    CPanel panel;
    panel.Create(page, {0, 60, 300, 100}, 0, L"AO1 Transmitter");
    EXPECT_EQ(panel.Text(), L"AO1 Transmitter");
    const size_t header = Painted(panel, Theme::kHeader);
    panel.SetVacancy(Vacancy::NotFitted);
    EXPECT_EQ(panel.Text(), L"AO1 Transmitter, VACANCY_NOT_FITTED");
    EXPECT_EQ(Painted(panel, Theme::kHeader), 0u);
    EXPECT_GT(header, 0u);
}

} // namespace
