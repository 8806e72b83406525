#pragma once

#include <windows.h>

/// A control as a layout manager sees it: one rectangle in the view's client area, and hints on where it belongs.
class ILayoutItem {
public:
    static constexpr int kNoGroup = 0;

    virtual ~ILayoutItem() = default;

    virtual SIZE GetSize() const = 0;
    virtual POINT GetPosition() const = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void OnMoved() {}
    /// Tells the item how wide the view's content is, for items that stretch across it.
    virtual void SetLayoutWidth(int /*width*/) {}

    /// Neighbours of one group share a row of a single-column layout.
    int GetGroupType() const { return m_groupType; }
    void SetGroupType(int groupType) { m_groupType = groupType; }
    /// In a double-column layout, an item that starts a new row goes below everything before it.
    bool GetNewRow() const { return m_newRow; }
    void SetNewRow(bool newRow) { m_newRow = newRow; }
    int GetColumn() const { return m_column; }
    void SetColumn(int column) { m_column = column; }

private:
    int m_groupType = kNoGroup;
    bool m_newRow = true;
    int m_column = 0;
};
