#pragma once

#include "platform/window/ToolTip.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/plot/PlotModel.h"
#include "ui/widgets/plot/PlotTool.h"

#include <array>

struct PlotLayout;

/// Channels over time, with a toolbar and a legend; the X axis scrolls to follow the newest point. It looks best from
/// 560 by 300 pixels up. Its text has lines for the title, each shown axis ("Time: -1 to 60"), each drawn channel
/// ("Position: 31 points, last 37") and the cursor.
class CPlot : public CWidget, public CPlotModel {
public:
    CPlot() : CPlot(CPlotAxis::Tracking::Scroll) {}

    /// Finds the tool by its caption, and throws when there is none.
    void SetToolHint(std::wstring_view caption, std::wstring_view hint);
    std::wstring_view ToolHint(PlotTool tool) const { return m_hints[static_cast<size_t>(tool)]; }
    /// What a click on the tool's button does.
    void UseTool(PlotTool tool);
    /// The tool that the mouse works with.
    PlotTool Mode() const { return m_mode; }
    /// Null when there is none, or it is hidden.
    const CPlotChannel* SelectedChannel() const;
    /// Where the parts of the plot are now.
    PlotLayout Layout() const;

protected:
    explicit CPlot(CPlotAxis::Tracking xTracking);

private:
    /// An axis as it was when the drag began.
    struct Grip {
        CPlotAxis* axis;
        Range view;
    };
    struct Drag {
        POINT from;
        POINT to;
        win::Box area;
        std::vector<Grip> grips;
    };

    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;
    LRESULT OnMessage(const win::Message& message) override;
    void OnCreate() override;
    void OnChanged() override { Invalidate(); }
    void OnChannelsRemoved() override { m_selected = nullptr; }

    bool IsLit(PlotTool tool) const;
    void ShowHint(PlotTool tool) const;
    void Hover(POINT point);
    void Press(POINT point);
    void ContinueDrag(POINT point);
    void EndDrag(bool accept);

    win::ToolTip m_toolTip;
    std::array<std::wstring, std::size(kPlotToolCaptions)> m_hints;
    PlotTool m_mode = PlotTool::Scroll;
    std::optional<PlotTool> m_hovered;
    std::optional<Drag> m_drag;
    const CPlotChannel* m_selected = nullptr;
    /// As a share of the width, so that it stays in sight when the axis moves.
    std::optional<double> m_cursor;
};

/// A plot whose X axis grows to keep every point in sight, in whatever order they come.
class CXYPlot : public CPlot {
public:
    CXYPlot() : CPlot(CPlotAxis::Tracking::Expand) {}
};
