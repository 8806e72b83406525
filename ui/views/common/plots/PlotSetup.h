#pragma once

#include "platform/window/WindowHandle.h"
#include "ui/widgets/plot/PlotChannel.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CPageView;
class CPlot;
class CPlotModel;

/// An axis of a view's plot, as it is at first.
struct AxisRow {
    const wchar_t* name;
    const wchar_t* titleKey;
    double minimum;
    double span;
    /// How far the user can scroll.
    std::optional<double> lowerBound{};
    std::optional<double> upperBound{};
};

/// A trace of a view's plot. Its name is also the one that it has in files.
struct ChannelRow {
    const wchar_t* name;
    const wchar_t* legendKey;
    COLORREF colour;
    const wchar_t* yAxis;
    int style;
    /// With the marker of the style, it tells traces apart that have like colours.
    LineDash dash = LineDash::Solid;
    /// Where the trace's check box is, among those of the others.
    std::optional<LegendCell> legendCell{};
};

/// The check box that shows and hides a trace.
struct ChannelBox {
    int id;
    const wchar_t* textKey;
    const wchar_t* tipKey;
};

/// Gives a new plot its title, its toolbar's hints, and its axes: first the X axis, then the Y axes.
void SetUpPlot(const CPageView& view, CPlot& plot, const wchar_t* titleKey, std::span<const AxisRow> axes);
void AddPlotChannel(const CPageView& view, CPlotModel& plot, const ChannelRow& row);
/// The box is checked at first. `plot` is looked at on a click, so the plot may be created after its boxes.
void AddChannelBox(CPageView& view, const ChannelBox& box, const win::Box& bounds, CPlot* const& plot,
                   const wchar_t* channel);

// The settings of a recording travel in its file as the points of one more channel, which is never drawn.

/// After the traces.
void AddSettingsChannel(CPlotModel& plot);
void SavePlot(CPlotModel& plot, const std::filesystem::path& path, std::span<const double> settings = {});
/// Whether a recording's settings are such as it can have.
using SettingsCheck = std::function<bool(std::span<const double> settings)>;
/// Answers the first so many settings. Throws, and changes nothing, when the file has fewer, has other channels, or
/// has a setting that is no finite number or settings that `check` refuses.
std::vector<double> LoadPlot(CPlotModel& plot, const std::filesystem::path& path, std::size_t settingCount = 0,
                             const SettingsCheck& check = {});
