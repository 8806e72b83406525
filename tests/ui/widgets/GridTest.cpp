/*
 * Drives a grid control with simulated clicks, keys and focus changes, and checks its text, its
 * cell boxes, its painted pixels and the edits it reports. The fixture builds a small grid whose
 * callback turns each finished edit into a string holding row, column and new text, so a test can
 * compare the whole sequence at once. Other tests record clicks and ask which keys the grid
 * claims, since both depend on what the owner lets the user edit.
 */
#include "platform/text/Format.h"
#include "platform/window/ole/ControlKeys.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/grid/Grid.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Grid : public WidgetTest {
protected:
    // A width of 301 gives three columns of 100 pixels and one pixel over, and rows are 24 high.
    // The boxes and points written out in the tests rest on these sizes.
    Grid()
    {
        grid.Create(page, {0, 0, 301, CGrid::HeightFor(3)});
        grid.SetSize(3, 3);
        grid.SetHeader(L"Relay|Function|Position");
        grid.SetColumnChoices(1, {L"Position", L"Valve Jam"});
        grid.SetCellText({1, 0}, L"R1");
        grid.SetCellText(kChoice, L"Position");
        grid.SetCellText(kNumber, L"45");
        grid.SetEditable(true);
        // The text is read back from the grid when the callback runs, so "1,2 70" shows that the
        // new text was already stored by then.
        grid.OnAfterEdit([this](GridCell cell) {
            edits.push_back(text::Format(L"%d,%d %s", cell.row, cell.column, grid.CellText(cell)));
        });
    }

    void Click(GridCell cell) { rig::Click(grid, grid.CellBox(cell).Centre()); }

    static constexpr GridCell kChoice{1, 1};
    static constexpr GridCell kNumber{1, 2};
    CGrid grid;
    std::vector<std::wstring> edits;
};

TEST_F(Grid, ClearingTheTextsLeavesHeadersAndColours)
{
    grid.SetCellColour(kNumber, Theme::kAlarm);
    EXPECT_EQ(grid.Text(), L"Relay\tFunction\tPosition\nR1\tPosition\t45 (red)\n\t\t");
    grid.ClearTexts();
    EXPECT_EQ(grid.Text(), L"Relay\tFunction\tPosition\nR1\t\t(red)\n\t\t");
    EXPECT_EQ(grid.CellBox(kNumber), (win::Box{200, 24, 100, 24}));
    // Grid lines take one column and one row of the 100 by 24 cell, which leaves 99 * 23 = 2277
    // pixels. The count is exact because the text, which would cover some of them, is gone.
    EXPECT_EQ(Painted(grid, Theme::kAlarm), 99u * 23);

    EXPECT_THROW(grid.SetCellText({3, 0}, L"R3"), com::Error);
    EXPECT_THROW(grid.SelectCell({0, -1}), com::Error);
}

TEST_F(Grid, MergesEqualHeadersOnly)
{
    grid.SetHeader(L"A|A|B");
    // Emptying this cell makes it equal to the blank one below it, so the line between them at y =
    // 48 can go, while the line at y = 24 still parts them from the header "A".
    grid.SetCellText({1, 0}, L"");
    const auto hasLine = [this](POINT point) { return rig::Screenshot(grid).At(point) == Theme::kBorder; };
    EXPECT_TRUE(hasLine({100, 2}));
    EXPECT_TRUE(hasLine({2, 48}));
    grid.MergeRow(0);
    grid.MergeColumn(0);
    EXPECT_FALSE(hasLine({100, 2}));
    EXPECT_FALSE(hasLine({2, 48}));
    EXPECT_TRUE(hasLine({200, 2}));
    EXPECT_TRUE(hasLine({2, 24}));
}

TEST_F(Grid, ScrollsUnderItsHeadersToFollowTheKeys)
{
    grid.SetEditable(false);
    grid.SetSize(40, 8);
    // It pages, which asking for the arrows does not say.
    for (const UINT key : {VK_PRIOR, VK_NEXT}) {
        EXPECT_TRUE(win::UsesKey({grid, WM_KEYDOWN, key})) << key;
    }
    rig::PressKey(grid, VK_END);
    // Nine presses are more than the way to column 7 needs, so the surplus ones must stop at the
    // last column.
    for (int i = 0; i < 9; ++i) {
        rig::PressKey(grid, VK_RIGHT);
    }
    const win::Box last = grid.CellBox({39, 7});
    EXPECT_EQ(grid.CurrentCell(), (GridCell{39, 7}));
    EXPECT_EQ(last.Bottom() + 1, grid.ClientBox().height);
    EXPECT_EQ(last.Right() + 1, grid.ClientBox().width);

    // The grid is scrolled to its far corner, yet x = 5 still hits column 0, and y = 5 below still
    // hits row 0: the headers stay in place while the body moves.
    rig::Click(grid, {5, last.Centre().y});
    EXPECT_EQ(grid.CurrentCell(), (GridCell{39, 0}));
    rig::Click(grid, {last.Centre().x, 5});
    EXPECT_EQ(grid.CurrentCell(), (GridCell{0, 7}));

    // The current cell {0, 7} no longer exists after this, so it falls back to the first one, and
    // the two columns share the width as (301 - 1) / 2 = 150.
    grid.SetSize(2, 2);
    EXPECT_EQ(grid.CellBox({1, 1}), (win::Box{150, 24, 150, 24}));
    EXPECT_EQ(grid.CurrentCell(), GridCell{});
}

TEST_F(Grid, ShowsTheFocusOnACellOfItsBodyAndEnterActivatesNoHeader)
{
    std::vector<GridCell> clicks;
    grid.OnClick([&](GridCell cell) { clicks.push_back(cell); }, [](GridCell) { return true; });
    grid.SetEditable(false);
    EXPECT_EQ(Painted(grid, Theme::kAccent), 0u);
    // As Tab gives it the focus, with the first header still the current cell.
    grid.Focus();
    EXPECT_EQ(grid.CurrentCell(), (GridCell{1, 1}));
    EXPECT_GT(Painted(grid, Theme::kAccent), 0u);
    rig::PressKey(grid, VK_RETURN);
    EXPECT_THAT(clicks, ElementsAre(GridCell{1, 1}));
}

TEST_F(Grid, TakesTypingOnEnterOrOnLeavingAndAPollDoesNotDisturbIt)
{
    Click(kNumber);
    rig::TypeOver(grid.Editor(), L"70");
    // This stands for a poll that arrives during typing. Neither it nor the move of the current
    // cell may touch the editor, and Enter must still store into {1, 2}, where the editing began.
    grid.SetCellText(kNumber, L"46");
    grid.SelectCell({2, 1});
    rig::PressKey(grid.Editor(), VK_RETURN);
    EXPECT_FALSE(grid.Editor());
    EXPECT_TRUE(grid.HasFocus());

    grid.SelectCell({2, 2});
    // A character sent to the grid itself opens the editor and becomes its first text; losing the
    // focus then stores it as Enter would.
    grid.Send(WM_CHAR, L'8');
    page.Focus();
    EXPECT_THAT(edits, ElementsAre(L"1,2 70", L"2,2 8"));
}

TEST_F(Grid, AnEditThatIsCancelledOrChangesNothingLeavesTheCell)
{
    Click(kNumber);
    rig::PressKey(grid.Editor(), VK_RETURN);
    // Disabling the grid has to stay the last ending, because the loop turns editing on again but
    // never enables the window.
    const std::function<void()> endings[] = {[this] { rig::PressKey(grid.Editor(), VK_ESCAPE); },
                                             [this] { grid.SetEditable(false); }, [this] { grid.Enable(false); }};
    for (const auto& end : endings) {
        grid.SetEditable(true);
        Click(kNumber);
        ASSERT_TRUE(grid.Editor());
        rig::TypeOver(grid.Editor(), L"70");
        end();
        EXPECT_FALSE(grid.Editor());
    }
    EXPECT_EQ(grid.CellText(kNumber), L"45");
    EXPECT_THAT(edits, IsEmpty());
}

TEST_F(Grid, OffersTheChoicesOfAColumnInAList)
{
    Click(kChoice);
    // The same handle is used again after the list was closed and reopened, and for the cell
    // below, so the test relies on one list window serving them all.
    const win::ComboBox list(grid.Editor());
    EXPECT_TRUE(list.Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(list.Selection(), 0);
    rig::PressKey(list, VK_DOWN);
    rig::PressKey(list, VK_ESCAPE);
    EXPECT_EQ(grid.CellText(kChoice), L"Position");

    rig::PressKey(grid, VK_F2);
    rig::PressKey(list, VK_DOWN);
    rig::PressKey(list, VK_RETURN);
    EXPECT_FALSE(list.Send(CB_GETDROPPEDSTATE));

    Click({2, 1});
    COMBOBOXINFO parts{sizeof parts};
    GetComboBoxInfo(list, &parts);
    // The dropped list is a window of its own, hence the handle from GetComboBoxInfo. Its first
    // entry, "Position", lies under this point and is a change for the empty cell {2, 1}.
    rig::Click(parts.hwndList, {5, 5});
    EXPECT_THAT(edits, ElementsAre(L"1,1 Valve Jam", L"2,1 Position"));
    EXPECT_FALSE(grid.Editor());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Grid, ReportsEveryClickButEditsOnlyWhatItsOwnerAllows)
{
    std::vector<GridCell> clicks;
    // The owner acts on a click of the list's cell alone.
    grid.OnClick([&](GridCell cell) { clicks.push_back(cell); }, [](GridCell cell) { return cell == kChoice; });
    grid.SetEditableWhere([](GridCell cell) { return cell != kNumber; });
    // The condition above lets {1, 0} through, yet a click there is only reported; kNumber is the
    // cell that the condition refuses.
    Click({1, 0});
    EXPECT_FALSE(grid.Editor());
    Click(kNumber);
    EXPECT_FALSE(grid.Editor());
    EXPECT_THAT(clicks, ElementsAre(GridCell{1, 0}, kNumber));

    // F2 opens the current cell, so it asks for the key where that can be edited, and leaves it to the frame elsewhere.
    const auto asksForF2 = [this] { return win::UsesKey({grid, WM_KEYDOWN, VK_F2}); };
    EXPECT_FALSE(asksForF2());
    grid.SelectCell(kChoice);
    EXPECT_TRUE(asksForF2());
    grid.SetEditable(false);
    EXPECT_FALSE(asksForF2());

    // Enter, which counts as a click, is asked for where it opens the cell or where the owner acts on the click;
    // elsewhere it is the dialog's, whose default button it presses.
    const auto asksForEnter = [this] { return win::UsesKey({grid, WM_KEYDOWN, VK_RETURN}); };
    // Editing is off by now, so the key is claimed solely because the owner's second callback
    // accepts kChoice.
    EXPECT_TRUE(asksForEnter());
    grid.SelectCell(kNumber);
    EXPECT_FALSE(asksForEnter());
    clicks.clear();
    rig::PressKey(grid, VK_RETURN);
    EXPECT_THAT(clicks, IsEmpty());
    grid.SetEditable(true);
    grid.SetEditableWhere([](GridCell) { return true; });
    EXPECT_TRUE(asksForEnter());
    grid.OnClick({}, {});
    grid.SetEditable(false);
    EXPECT_FALSE(asksForEnter());
}

TEST_F(Grid, MarksAListOnlyWhereAClickOpensIt)
{
    // The mark sits at the right end of the cell, away from its centred text.
    const auto marked = [this] {
        const win::Box cell = grid.CellBox(kChoice);
        const rig::Screenshot shot(grid);
        size_t painted = 0;
        for (int y = cell.y + 2; y < cell.y + cell.height - 2; ++y) {
            // The strip is 14 pixels wide and keeps 2 pixels clear of the cell's edges, so that
            // grid lines are not counted as part of the mark.
            for (int x = cell.Right() - 16; x < cell.Right() - 2; ++x) {
                painted += shot.At({x, y}) != Theme::kSurface;
            }
        }
        return painted;
    };
    EXPECT_GT(marked(), 0u);

    grid.SetEditableWhere([](GridCell cell) { return cell != kChoice; });
    EXPECT_EQ(marked(), 0u);
    Click(kChoice);
    EXPECT_FALSE(grid.Editor());

    // An empty condition lifts the restriction, so the column's list can be opened again.
    grid.SetEditableWhere({});
    EXPECT_GT(marked(), 0u);
}

} // namespace
