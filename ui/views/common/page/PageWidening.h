#pragma once

#include "platform/window/WindowHandle.h"

#include <span>
#include <vector>

/// What a box of a page does when the page is wider than its grid.
enum class Widening {
    /// Keeps its size, and moves as one row with the other such boxes of its line, and that row as one with the rows
    /// of its column: beside the edge of what holds it at which the column stands, the neighbour that a row of it
    /// follows, or a box that shares the width and starts where the column does. One that reaches across what holds it
    /// widens with it.
    Keeps,
    /// Takes its share of the width of what holds it, and may hold other boxes: a panel, a plot, a grid.
    Shares,
    /// Keeps its size and its distance from the right edge of the page: the status banner, the action buttons.
    KeepsRight,
};

struct PageBox {
    win::Box bounds;
    Widening widening = Widening::Keeps;
};

/// The boxes of a page, laid out in the width of the grid, placed in a page of `width`. A page no wider than the
/// grid leaves them as they are.
std::vector<win::Box> Widen(std::span<const PageBox> boxes, int width);
