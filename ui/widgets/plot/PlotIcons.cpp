/*
 * Draws the symbol of a tool from polylines given relative to the icon's centre. PaintPlotIcon
 * gets its own copy of the strokes, moves their spots to the canvas in place and draws them with
 * one pen. ZoomIn and ZoomOut get a circle as well, which is not among the strokes.
 */
#include "ui/widgets/plot/PlotIcons.h"

namespace {

constexpr double kPenWidth = 1.3;
constexpr Spot kLensCentre{-1, -1};
constexpr double kLensRadius = 5;

using Stroke = std::vector<Spot>;

/// Around the centre of a pixel.
std::vector<Stroke> StrokesOf(PlotTool tool)
{
    switch (tool) {
    case PlotTool::Resume:
        return {{{-4, -6}, {6, 0}, {-4, 6}, {-4, -6}}};
    case PlotTool::Scroll:
        return {{{-7, 0}, {7, 0}},
                {{0, -7}, {0, 7}},
                {{-5, -2}, {-7, 0}, {-5, 2}},
                {{5, -2}, {7, 0}, {5, 2}},
                {{-2, -5}, {0, -7}, {2, -5}},
                {{-2, 5}, {0, 7}, {2, 5}}};
    case PlotTool::ZoomAxes:
        return {{{-6, 6}, {6, -6}}, {{1, -6}, {6, -6}, {6, -1}}, {{-6, 1}, {-6, 6}, {-1, 6}}};
    case PlotTool::ZoomOut:
        return {{{3, 3}, {6.5, 6.5}}, {{-3, -1}, {1, -1}}};
    case PlotTool::ZoomIn:
        return {{{3, 3}, {6.5, 6.5}}, {{-3, -1}, {1, -1}}, {{-1, -3}, {-1, 1}}};
    case PlotTool::Select:
        return {{{-4, -7}, {5, 2}, {0, 2.5}, {-4, 6}, {-4, -7}}, {{0.5, 2.5}, {2.5, 7}}};
    case PlotTool::ZoomBox:
        return {{{-7, -2}, {-7, -6}, {-3, -6}},
                {{3, -6}, {7, -6}, {7, -2}},
                {{7, 2}, {7, 6}, {3, 6}},
                {{-3, 6}, {-7, 6}, {-7, 2}}};
    case PlotTool::Cursor:
        return {{{0, -7}, {0, 7}}, {{-7, 4}, {-3, -1}, {3, 2}, {7, -4}}};
    }
    // Reached for a value that is no enumerator: nothing is drawn.
    return {};
}

} // namespace

void PaintPlotIcon(CCanvas& canvas, PlotTool tool, POINT centre, COLORREF colour)
{
    // A centre of 13 puts spot 0 at 12.5, the middle of pixel 12.
    const auto place = [centre](Spot spot) { return Spot{centre.x + spot.x - 0.5, centre.y + spot.y - 0.5}; };
    for (Stroke& stroke : StrokesOf(tool)) {
        for (Spot& spot : stroke) {
            spot = place(spot);
        }
        canvas.Lines(stroke, kPenWidth, colour);
    }
    if (tool == PlotTool::ZoomOut || tool == PlotTool::ZoomIn) {
        canvas.Arc(place(kLensCentre), kLensRadius, -180, 180, kPenWidth, colour);
    }
}
