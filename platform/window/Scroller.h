#pragma once

#include "platform/window/Window.h"

namespace win {

/// The scroll bars and the mouse wheel of a window whose content may be larger than its client area.
class Scroller {
public:
    /// What a change of the offset does: move the child windows, or only ask the window to paint again.
    enum class Moves { Children, Nothing };

    Scroller(const WindowHandle& window, Moves moves) : m_window(window), m_moves(moves) {}

    SIZE Content() const { return m_content; }
    void SetContent(SIZE content);
    POINT Offset() const { return m_offset; }
    /// The offset is limited to what the content allows.
    void ScrollTo(POINT offset);
    /// Scrolls no further than it takes to show the box, given in client coordinates, or at least its top left.
    void Reveal(const Box& box);
    /// The client area that is left beside the bars that this content would call for.
    SIZE Room(SIZE content) const;

    /// To be given every message of the window; true when nothing more is to be done for it.
    bool Handle(const Message& message);

private:
    struct Bars {
        bool horizontal;
        bool vertical;
    };

    /// The client area with no bar, and the bars that the content calls for in it.
    Box Unbarred() const;
    Bars BarsFor(SIZE content) const;
    void UpdateBars();
    void ScrollBy(int bar, int pixels);
    void OnBar(int bar, int request);
    bool OnWheel(int bar, int delta);

    const WindowHandle& m_window;
    Moves m_moves;
    SIZE m_content{};
    POINT m_offset{};
    bool m_updating = false;
};

} // namespace win
