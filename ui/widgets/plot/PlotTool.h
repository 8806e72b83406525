#pragma once

#include <string_view>

/// The buttons of a plot's toolbar, from left to right.
enum class PlotTool {
    Resume,   ///< ends scrolling and zooming, and follows the data again
    Scroll,   ///< dragging an axis moves it; dragging the data moves all
    ZoomAxes, ///< dragging an axis stretches it; dragging the data stretches all
    ZoomOut,
    ZoomIn,
    Select,  ///< a click on a trace, or on its entry in the legend, brings it forward
    ZoomBox, ///< dragging frames what to show
    Cursor,  ///< a line, moved by dragging, with the values under it; chosen again, it goes
};

inline constexpr PlotTool kPlotTools[] = {PlotTool::Resume, PlotTool::Scroll, PlotTool::ZoomAxes, PlotTool::ZoomOut,
                                          PlotTool::ZoomIn, PlotTool::Select, PlotTool::ZoomBox,  PlotTool::Cursor};

/// In the order of `PlotTool`. A tool's caption is also its first hint.
inline constexpr std::wstring_view kPlotToolCaptions[] = {
    L"Resume All (Tracking)", L"Scroll (Axes)", L"Zoom (Axes)", L"Zoom Out All Axes",
    L"Zoom In All Axes",      L"Select",        L"Zoom Box",    L"Cursor",
};
