#pragma once

#include "platform/window/Window.h"

#include <array>

namespace win {

/// Two child windows side by side, with a bar between them that the user can drag. The panes keep their proportion
/// when the splitter is resized.
class Splitter : public Window {
public:
    enum class Side { Left, Right };
    static constexpr int kBarWidth = 5;

    void Create(HWND parent, const Placement& placement = {.style = kStyle, .exStyle = WS_EX_CONTROLPARENT});

    WindowHandle Pane(Side side) const { return m_panes[static_cast<size_t>(side)]; }
    /// Places the window, a child of the splitter; showing and hiding it is the caller's.
    void SetPane(Side side, HWND window);

    /// The width of the left pane.
    int Position() const;
    /// A negative position centres the bar.
    void SetPosition(int position);

    /// The side that has the whole window, if any.
    std::optional<Side> SinglePane() const { return m_single; }
    /// Shows one side alone and hides the other's window, or shows both again.
    void SetSinglePane(std::optional<Side> side);

    /// Without full drag the user moves a ghost of the bar, and the panes follow on release.
    void SetFullDrag(bool fullDrag) { m_fullDrag = fullDrag; }
    void SetColours(COLORREF background, COLORREF line);
    void Layout();

protected:
    LRESULT OnMessage(const Message& message) override;
    void OnSize() override;

private:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    /// The bar in the user's hand.
    struct Drag {
        int grip;
        int position;
    };

    int Room() const;
    int Limited(int position) const;
    Box Bar(int position) const;
    bool IsOverBar(POINT point) const;
    void Paint(HDC dc) const;
    void InvertGhost() const;
    void BeginDrag(POINT point);
    void ContinueDrag(POINT point);
    void EndDrag(bool accept);

    std::array<WindowHandle, 2> m_panes;
    double m_proportion = 0.5;
    /// A position that was set before there was any room to measure it against.
    std::optional<int> m_pendingPosition;
    std::optional<Side> m_single;
    std::optional<Drag> m_drag;
    bool m_fullDrag = true;
    COLORREF m_background = GetSysColor(COLOR_BTNFACE);
    COLORREF m_line = GetSysColor(COLOR_BTNSHADOW);
};

} // namespace win
