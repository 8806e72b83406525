#pragma once

#include "ui/widgets/Theme.h"

#include <vector>

/// The place of a cell, counted from 0.
struct GridCell {
    int row = 0;
    int column = 0;

    bool operator==(const GridCell&) const = default;
};

/// What a grid holds: cells, of which the first rows and columns are headers. A cell that does not exist throws.
class CGridTable {
public:
    virtual ~CGridTable() = default;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    /// Keeps the cells that remain.
    void SetSize(int rows, int columns);
    /// These stay in place when the grid scrolls; at first there is one of each.
    void SetFixed(int rows, int columns);
    bool IsFixed(GridCell cell) const { return cell.row < m_fixed.row || cell.column < m_fixed.column; }
    /// Neighbouring fixed cells of this row, or column, are shown as one where their texts are equal.
    void MergeRow(int row);
    void MergeColumn(int column);

    /// In twips, fifteen to the pixel. Columns that leave room are widened in proportion.
    void SetColumnWidth(int column, int twips);
    /// With choices, the column is edited through a drop-down list.
    const std::vector<std::wstring>& ColumnChoices(int column) const;
    void SetColumnChoices(int column, std::vector<std::wstring> choices);

    /// The texts of row 0, with "|" between them.
    void SetHeader(std::wstring_view titles);
    const std::wstring& CellText(GridCell cell) const { return At(cell).text; }
    void SetCellText(GridCell cell, std::wstring_view text);
    COLORREF CellColour(GridCell cell) const { return At(cell).colour.value_or(Theme::kSurface); }
    /// Without a colour, the cell has the grid's own again.
    void SetCellColour(GridCell cell, std::optional<COLORREF> colour);
    /// Whether the cell is set in the type of a header, as every fixed one is.
    bool HasHeaderStyle(GridCell cell) const { return At(cell).headerStyle || IsFixed(cell); }
    void SetHeaderStyle(GridCell cell, bool headerStyle);
    /// Empties the texts of all cells that are not fixed.
    void ClearTexts();

protected:
    /// The cells that are shown as one, from the first to the last.
    struct Span {
        GridCell first;
        GridCell last;
    };

    virtual void OnCellsChanged() {}
    virtual void OnShapeChanged() {}

    /// The first cell that is not fixed.
    GridCell Fixed() const { return m_fixed; }
    bool Has(GridCell cell) const;
    std::optional<COLORREF> GivenColour(GridCell cell) const { return At(cell).colour; }
    int ColumnTwips(int column) const;
    Span SpanOf(GridCell cell) const;

private:
    static constexpr int kDefaultTwips = 1050;

    struct Content {
        std::wstring text;
        std::optional<COLORREF> colour;
        bool headerStyle = false;
    };
    struct Row {
        std::vector<Content> cells;
        bool merges = false;
    };
    struct Column {
        int twips = kDefaultTwips;
        std::vector<std::wstring> choices;
        bool merges = false;
    };

    const Content& At(GridCell cell) const;
    Content& Change(GridCell cell);
    GridCell EndOfRun(GridCell from, GridCell step) const;

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    GridCell m_fixed{1, 1};
};
