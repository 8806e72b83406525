#pragma once

#include "platform/window/Window.h"

#include <span>

namespace win {

/// A status bar with panes of fixed widths, each with a text, an icon and a tooltip.
class StatusBar : public Window {
public:
    /// As the width of the last pane: up to the right border.
    static constexpr int kRest = -1;

    void Create(HWND parent, int id, std::span<const int> paneWidths);

    Box PaneBox(int pane) const;
    std::wstring PaneText(int pane) const;
    void SetPaneText(int pane, std::wstring_view text) const;
    std::wstring PaneTip(int pane) const;
    void SetPaneTip(int pane, std::wstring_view tip) const;
    HICON PaneIcon(int pane) const;
    /// The icon stays the caller's.
    void SetPaneIcon(int pane, HICON icon) const;

protected:
    LRESULT OnMessage(const Message& message) override;

private:
    /// Where the bar draws the words of a pane.
    Box WordsBox(int pane) const;
    void PaintWords(HDC dc, HBRUSH background) const;
};

} // namespace win
