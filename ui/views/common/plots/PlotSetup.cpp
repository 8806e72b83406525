#include "ui/views/common/plots/PlotSetup.h"

#include "ui/views/common/page/PageView.h"
#include "ui/widgets/plot/Plot.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr wchar_t kSettingsChannel[] = L"TestSettings";
constexpr wchar_t kNoAxis[] = L"None";

/// In the order of `PlotTool`.
constexpr const wchar_t* kHintKeys[] = {L"RESUMEALL", L"SCROLLICON",   L"ZOOMAXES", L"ZOOMOUTALL",
                                        L"ZOOMINALL", L"CURSORSELECT", L"ZOOMBOX",  L"CURSOR"};
static_assert(std::size(kHintKeys) == std::size(kPlotToolCaptions));

void SetUpAxis(const CPageView& view, CPlotAxis& axis, const AxisRow& row)
{
    axis.SetName(row.name);
    axis.SetTitle(view.GetText(row.titleKey));
    axis.SetMinimum(row.minimum);
    axis.SetSpan(row.span);
    if (row.lowerBound) {
        axis.SetLowerBound(*row.lowerBound);
    }
    if (row.upperBound) {
        axis.SetUpperBound(*row.upperBound);
    }
}

} // namespace

void SetUpPlot(const CPageView& view, CPlot& plot, const wchar_t* titleKey, std::span<const AxisRow> axes)
{
    plot.SetTitle(view.GetText(titleKey));
    for (std::size_t tool = 0; tool < std::size(kHintKeys); ++tool) {
        plot.SetToolHint(kPlotToolCaptions[tool], view.GetText(kHintKeys[tool]));
    }
    SetUpAxis(view, plot.XAxis(), axes.front());
    for (int order = 0; const AxisRow& row : axes.subspan(1)) {
        CPlotAxis& axis = order == 0 ? plot.YAxis() : plot.AddYAxis();
        SetUpAxis(view, axis, row);
        axis.SetStackingOrder(order++);
    }
    plot.RemoveAllChannels();
}

void AddPlotChannel(const CPageView& view, CPlotModel& plot, const ChannelRow& row)
{
    CPlotChannel& channel = plot.AddChannel();
    channel.SetName(row.name);
    channel.SetTitle(view.GetText(row.legendKey));
    channel.SetColour(row.colour);
    channel.SetAxes(plot.XAxis().Name(), row.yAxis);
    channel.SetStyle(row.style);
    channel.SetDash(row.dash);
    if (row.legendCell) {
        channel.SetLegendPlace(*row.legendCell);
    }
}

void AddChannelBox(CPageView& view, const ChannelBox& box, const win::Box& bounds, CPlot* const& plot,
                   const wchar_t* channel)
{
    const auto button = view.AddItem<win::Button>({box.id, win::kind::kCheckBox, bounds, box.textKey, box.tipKey});
    button.SetChecked(true);
    view.OnClick(box.id, [button, &plot, channel] { plot->GetChannelByName(channel).SetVisible(button.IsChecked()); });
}

void AddSettingsChannel(CPlotModel& plot)
{
    CPlotChannel& channel = plot.AddChannel();
    channel.SetName(kSettingsChannel);
    channel.SetAxes(kNoAxis, kNoAxis);
    channel.SetStyle(CPlotChannel::kNoTrace);
    channel.SetVisible(false);
}

void SavePlot(CPlotModel& plot, const std::filesystem::path& path, std::span<const double> settings)
{
    CPlotChannel& channel = plot.GetChannelByName(kSettingsChannel);
    channel.ClearPoints();
    for (const double setting : settings) {
        channel.AddPoint(channel.PointCount(), setting);
    }
    plot.SaveToFile(path);
}

std::vector<double> LoadPlot(CPlotModel& plot, const std::filesystem::path& path, std::size_t settingCount,
                             const SettingsCheck& check)
{
    PlotFile::Content content = PlotFile::Read(path);
    const auto channel = std::ranges::find(content, kSettingsChannel, &PlotFile::Channel::name);
    if (channel == content.end() || channel->points.size() < settingCount) {
        throw std::runtime_error("The file lacks the settings of its recording");
    }
    std::vector<double> settings;
    for (const PlotPoint& point : std::span(channel->points).first(settingCount)) {
        settings.push_back(point.y);
    }
    const auto finite = [](double setting) { return std::isfinite(setting); };
    if (!std::ranges::all_of(settings, finite) || (check && !check(settings))) {
        throw std::runtime_error("The file holds settings that no recording has");
    }
    plot.Restore(std::move(content));
    return settings;
}
