/*
 * Holds the cells by rows, with widths and choices kept by column, and tells the derived class of
 * changes. Access by index ends in ItemOf, which throws when there is no such item. A new size,
 * width or fixed part calls OnShapeChanged, other changes call OnCellsChanged, and a cell that is
 * given what it already has calls neither.
 */
#include "ui/widgets/grid/GridTable.h"

#include "platform/com/Error.h"
#include "platform/text/Strings.h"

namespace {

template <class Items>
auto& ItemOf(Items& items, int index)
{
    // std::ssize is signed, so an index of -1 is caught here and not cast to a huge one.
    if (index < 0 || index >= std::ssize(items)) {
        throw com::Error(DISP_E_BADINDEX);
    }
    return items[static_cast<size_t>(index)];
}

} // namespace

void CGridTable::SetSize(int rows, int columns)
{
    // Tested before anything is resized, so a refused size leaves the table as it was.
    if (rows < 0 || columns < 0) {
        throw com::Error(E_INVALIDARG);
    }
    m_rows.resize(static_cast<size_t>(rows));
    m_columns.resize(static_cast<size_t>(columns));
    for (Row& row : m_rows) {
        row.cells.resize(m_columns.size());
    }
    OnShapeChanged();
}

void CGridTable::SetFixed(int rows, int columns)
{
    m_fixed = {std::max(rows, 0), std::max(columns, 0)};
    OnShapeChanged();
}

void CGridTable::MergeRow(int row)
{
    ItemOf(m_rows, row).merges = true;
    OnCellsChanged();
}

void CGridTable::MergeColumn(int column)
{
    ItemOf(m_columns, column).merges = true;
    OnCellsChanged();
}

void CGridTable::SetColumnWidth(int column, int twips)
{
    ItemOf(m_columns, column).twips = std::max(twips, 0);
    OnShapeChanged();
}

const std::vector<std::wstring>& CGridTable::ColumnChoices(int column) const
{
    return ItemOf(m_columns, column).choices;
}

void CGridTable::SetColumnChoices(int column, std::vector<std::wstring> choices)
{
    ItemOf(m_columns, column).choices = std::move(choices);
    OnCellsChanged();
}

void CGridTable::SetHeader(std::wstring_view titles)
{
    const std::vector<std::wstring> texts = text::Split(titles, L"|");
    // The table only grows here: two titles on four columns replace the first two and leave the
    // others.
    SetSize(std::max(RowCount(), 1), std::max(ColumnCount(), static_cast<int>(texts.size())));
    int column = 0;
    for (const std::wstring& text : texts) {
        SetCellText({0, column++}, text);
    }
}

void CGridTable::SetCellText(GridCell cell, std::wstring_view text)
{
    if (At(cell).text != text) {
        Change(cell).text = text;
    }
}

void CGridTable::SetCellColour(GridCell cell, std::optional<COLORREF> colour)
{
    if (At(cell).colour != colour) {
        Change(cell).colour = colour;
    }
}

void CGridTable::SetHeaderStyle(GridCell cell, bool headerStyle)
{
    if (At(cell).headerStyle != headerStyle) {
        Change(cell).headerStyle = headerStyle;
    }
}

void CGridTable::ClearTexts()
{
    for (int row = m_fixed.row; row < RowCount(); ++row) {
        for (int column = m_fixed.column; column < ColumnCount(); ++column) {
            SetCellText({row, column}, {});
        }
    }
}

bool CGridTable::Has(GridCell cell) const
{
    return cell.row >= 0 && cell.row < RowCount() && cell.column >= 0 && cell.column < ColumnCount();
}

int CGridTable::ColumnTwips(int column) const
{
    return ItemOf(m_columns, column).twips;
}

// A run down the column is looked for only where the cell has no equal neighbour in its row, so a
// span is a single line and never a block. Titles A, A, B in a merging row 0 give {0, 0} to {0, 1}
// for both cells with A. Empty texts count as equal too.
CGridTable::Span CGridTable::SpanOf(GridCell cell) const
{
    Span span{cell, cell};
    if (IsFixed(cell) && ItemOf(m_rows, cell.row).merges) {
        span = {EndOfRun(cell, {0, -1}), EndOfRun(cell, {0, 1})};
    }
    if (IsFixed(cell) && ItemOf(m_columns, cell.column).merges && span.first == span.last) {
        span = {EndOfRun(cell, {-1, 0}), EndOfRun(cell, {1, 0})};
    }
    return span;
}

const CGridTable::Content& CGridTable::At(GridCell cell) const
{
    return ItemOf(ItemOf(m_rows, cell.row).cells, cell.column);
}

CGridTable::Content& CGridTable::Change(GridCell cell)
{
    // Called before the caller writes, so an override still finds the old content and can only
    // note that a change is coming.
    OnCellsChanged();
    return ItemOf(ItemOf(m_rows, cell.row).cells, cell.column);
}

GridCell CGridTable::EndOfRun(GridCell from, GridCell step) const
{
    while (true) {
        const GridCell next{from.row + step.row, from.column + step.column};
        if (!Has(next) || !IsFixed(next) || CellText(next) != CellText(from)) {
            return from;
        }
        from = next;
    }
}
