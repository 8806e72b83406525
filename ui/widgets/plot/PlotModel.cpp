/*
 * Owns the axes and channels of a plot and decides which channel belongs to which axis. The X axis
 * is the front of m_axes and the Y axes follow, so Y axis n is element n + 1. DrawnAgainst is the
 * one test for whether and where a channel is drawn, and ShownYAxes and DataRange build on it.
 * Derived classes hear of changes through the virtual hooks.
 */
#include "ui/widgets/plot/PlotModel.h"

#include "platform/com/Error.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

template <class Item>
Item& Named(std::deque<Item>& items, std::wstring_view name)
{
    // With equal names the first one is found.
    const auto found = std::ranges::find(items, name, &Item::Name);
    if (found == items.end()) {
        throw com::Error(E_INVALIDARG, text::Format(L"The plot has no \"%s\"", name));
    }
    return *found;
}

// An empty name fits any axis, so a channel that names none gets the X axis and the first Y axis.
bool Answers(const CPlotAxis& axis, const std::wstring& name)
{
    return name.empty() || name == axis.Name();
}

} // namespace

CPlotModel::CPlotModel(CPlotAxis::Tracking xTracking)
{
    // The X axis must come first, and a Y axis must follow: ShownYAxes falls back on element 1.
    m_axes.emplace_back(*this, L"X-Axis 1", xTracking);
    AddYAxis();
}

void CPlotModel::SetTitle(std::wstring_view title)
{
    m_title = title;
    OnChanged();
}

CPlotChannel& CPlotModel::AddChannel()
{
    OnChanged();
    return m_channels.emplace_back(*this, text::Format(L"Channel %d", m_channels.size() + 1));
}

CPlotChannel& CPlotModel::GetChannelByName(std::wstring_view name)
{
    return Named(m_channels, name);
}

void CPlotModel::RemoveAllChannels()
{
    m_channels.clear();
    // The channels are already destroyed here, so an override may drop its pointers to them but
    // not follow them.
    OnChannelsRemoved();
    OnChanged();
}

void CPlotModel::ClearAllData()
{
    for (CPlotChannel& channel : m_channels) {
        channel.ClearPoints();
    }
}

CPlotAxis& CPlotModel::AddYAxis()
{
    // With just the X axis there, the index is 0, the name "Y-Axis 1" and the stacking order 0.
    const int index = static_cast<int>(m_axes.size()) - 1;
    CPlotAxis& axis = m_axes.emplace_back(*this, text::Format(L"Y-Axis %d", index + 1), CPlotAxis::Tracking::Expand);
    axis.SetStackingOrder(index);
    return axis;
}

CPlotAxis& CPlotModel::YAxis(int index)
{
    if (index < 0 || index >= std::ssize(m_axes) - 1) {
        throw com::Error(E_INVALIDARG, text::Format(L"The plot has no Y axis %d", index));
    }
    return m_axes[index + 1];
}

CPlotAxis& CPlotModel::AxisByName(std::wstring_view name)
{
    return Named(m_axes, name);
}

void CPlotModel::ResetDisplay()
{
    for (CPlotAxis& axis : m_axes) {
        axis.Resume();
    }
}

void CPlotModel::SaveToFile(const std::filesystem::path& path) const
{
    PlotFile::Content content;
    for (const CPlotChannel& channel : m_channels) {
        content.push_back({channel.Name(), channel.Series().Points()});
    }
    PlotFile::Write(path, content);
}

void CPlotModel::Restore(PlotFile::Content content)
{
    // New channels are built aside, so that a failure leaves the plot without any, as it was.
    std::deque<CPlotChannel> added;
    if (m_channels.empty()) {
        for (const PlotFile::Channel& stored : content) {
            added.emplace_back(*this, stored.name);
        }
    }
    const std::deque<CPlotChannel>& channels = m_channels.empty() ? added : m_channels;
    // The order may differ from the plot's, which is why the series are handed out by name below.
    if (!std::ranges::is_permutation(content, channels, {}, &PlotFile::Channel::name, &CPlotChannel::Name)) {
        throw com::Error(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), L"The file has other channels than the plot");
    }
    // All that can fail, as memory can for a long recording, is done before the first channel changes: a plot never
    // holds parts of two recordings, which a save would then write as one.
    std::vector<CPointSeries> series;
    series.reserve(content.size());
    for (PlotFile::Channel& stored : content) {
        series.emplace_back(std::move(stored.points));
    }
    if (!added.empty()) {
        m_channels.swap(added);
    }
    // Only the points were moved out of the content, so its names can still be used. The old
    // series end up in the local vector and are freed with it.
    for (std::size_t index = 0; index < content.size(); ++index) {
        std::swap(std::ranges::find(m_channels, content[index].name, &CPlotChannel::Name)->m_series, series[index]);
    }
    OnChanged();
}

const CPlotAxis* CPlotModel::DrawnAgainst(const CPlotChannel& channel) const
{
    if (!channel.IsVisible() || channel.Style() == CPlotChannel::kNoTrace || !Answers(XAxis(), channel.XAxisName())) {
        return nullptr;
    }
    // Starts behind the X axis, so its name cannot match here. A name that no Y axis has leaves
    // the channel undrawn.
    const auto found = std::find_if(m_axes.begin() + 1, m_axes.end(),
                                    [&](const CPlotAxis& axis) { return Answers(axis, channel.YAxisName()); });
    return found == m_axes.end() ? nullptr : &*found;
}

std::vector<const CPlotAxis*> CPlotModel::ShownYAxes() const
{
    std::vector<const CPlotAxis*> shown;
    for (const CPlotAxis& axis : m_axes) {
        if (std::ranges::any_of(m_channels,
                                [&](const CPlotChannel& channel) { return DrawnAgainst(channel) == &axis; })) {
            shown.push_back(&axis);
        }
    }
    // Stable, so that axes of equal order stay in the order in which they were added.
    std::ranges::stable_sort(shown, {}, &CPlotAxis::StackingOrder);
    return shown.empty() ? std::vector{&m_axes[1]} : shown;
}

std::optional<Range> CPlotModel::DataRange(const CPlotAxis& axis) const
{
    const bool isX = &axis == &XAxis();
    std::optional<Range> range;
    for (const CPlotChannel& channel : m_channels) {
        const CPlotAxis* yAxis = DrawnAgainst(channel);
        const std::optional<PlotExtent> extent = channel.Series().Extent();
        if (extent && yAxis && (isX || yAxis == &axis)) {
            const Range& own = isX ? extent->x : extent->y;
            // The first range found is joined with itself, which spares a special case. Empty
            // series and channels that are not drawn add nothing.
            range = own.Including(range.value_or(own));
        }
    }
    return range;
}
