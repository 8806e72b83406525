#pragma once

/// Whether the control's layout gives an area its room.
class IWindowVisibility {
public:
    virtual ~IWindowVisibility() = default;

    virtual void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    /// The room that the area takes while it is visible.
    virtual int GetHeight() const = 0;

private:
    bool m_visible = true;
};
