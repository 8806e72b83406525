#pragma once

#include "platform/window/Scroller.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/grid/GridTable.h"
#include "ui/widgets/inputs/InputField.h"

/// A table that scrolls under its headers and can be edited in place: a click, Enter, F2 or typing opens a cell.
/// Its text has a line for each row and a tab between cells, and names their colours as an edit display does.
class CGrid : public CWidget, public CGridTable {
public:
    static constexpr int kRowHeight = 24;
    /// The height that shows so many rows without scrolling.
    static constexpr int HeightFor(int rows) { return rows * kRowHeight + 1; }

    CGrid();

    GridCell CurrentCell() const { return m_current; }
    /// Raises no event, and leaves an open editor where it is.
    void SelectCell(GridCell cell);
    /// In client coordinates, as far as the grid is scrolled now.
    win::Box CellBox(GridCell cell) const;

    void SetEditable(bool editable);
    /// The edit field or the drop-down list while a cell is being edited.
    win::WindowHandle Editor() const;

    /// After the clicked cell became current, and before it is edited. Enter counts as a click on the current cell
    /// where `actsOn` says that the handler does something there, or where the cell can be edited; elsewhere Enter is
    /// left to the dialog, whose default button it presses.
    void OnClick(std::function<void(GridCell)> handler, std::function<bool(GridCell)> actsOn)
    {
        m_click = std::move(handler);
        m_clickActsOn = std::move(actsOn);
    }
    /// Which cells of an editable grid may be edited now. It only answers: the grid also asks it while it paints, so
    /// that a cell shows the mark of its list only where a click opens one.
    void SetEditableWhere(std::function<bool(GridCell)> isEditable);
    /// The user has typed or chosen, and the cell has its new text.
    void OnAfterEdit(std::function<void(GridCell)> handler) { m_afterEdit = std::move(handler); }
    /// Which entries a cell takes. One that it does not take leaves the cell as it was, and is no edit.
    void AcceptEntryWhere(std::function<bool(GridCell, const std::wstring&)> accepts)
    {
        m_accepts = std::move(accepts);
    }

private:
    void Paint(CCanvas& canvas) const override;
    void PaintCells(CCanvas& canvas, const win::Box& clip, const Span& cells, const std::vector<bool>& crowded) const;
    void PaintCell(CCanvas& canvas, GridCell cell, const win::Box& box, bool crowded) const;
    /// The cells that share a typeface, so that a table mixes no sizes within a line of headers or a column: the
    /// header rows together, and below them the header cells and the other cells of each column.
    int TypefaceGroup(GridCell cell) const;
    /// For each group, whether a text of it does not fit its cell, so that the whole group is set smaller.
    std::vector<bool> CrowdedGroups() const;
    Theme::Typeface UsualTypeface(GridCell cell) const
    {
        return HasHeaderStyle(cell) ? Theme::Typeface::Strong : Theme::Typeface::Body;
    }
    COLORREF FillOf(GridCell cell) const;
    bool IsOpenToEditing(GridCell cell) const;
    /// Whether an editor opens on the cell now.
    bool CanEdit(GridCell cell) const;
    /// For a cell that is edited through a drop-down list.
    bool HasChevron(GridCell cell) const;
    std::wstring Describe() const override;
    LRESULT OnMessage(const win::Message& message) override;
    void OnCreate() override;
    void OnCellsChanged() override { Invalidate(); }
    void OnShapeChanged() override;

    int NaturalEdge(int column) const;
    /// The left border of a column, before scrolling.
    int Edge(int column) const;
    /// The part of the client area that scrolls both ways.
    win::Box Body() const;
    std::optional<GridCell> CellAt(POINT point) const;
    void ScrollIntoView(GridCell cell);
    void Click(POINT point);
    /// Whether Enter does anything on the current cell.
    bool ActsOnEnter() const;
    /// What a click or Enter does to a cell.
    void Activate(GridCell cell);
    bool OnKey(UINT key);

    void BeginEdit(GridCell cell);
    void OpenList(GridCell cell);
    void BeginTyping(wchar_t first);
    void EndEdit(bool accept);
    bool OnEditorKey(UINT key);
    win::Reply OnListMessage(const win::Message& message);
    win::Reply OnListNotification(const win::Message& message);

    win::Scroller m_scroller{*this, win::Scroller::Moves::Nothing};
    CInputField m_field;
    win::ContainedWindow m_list;
    GridCell m_current;
    std::optional<GridCell> m_edited;
    bool m_editable = false;
    std::function<void(GridCell)> m_click;
    std::function<bool(GridCell)> m_clickActsOn;
    std::function<bool(GridCell)> m_isEditable;
    std::function<void(GridCell)> m_afterEdit;
    std::function<bool(GridCell, const std::wstring&)> m_accepts;
};
