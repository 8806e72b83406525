#pragma once

#include "ui/widgets/plot/PlotAxis.h"
#include "ui/widgets/plot/PlotChannel.h"

#include <deque>

/// What a plot holds: a title, one X axis, Y axes and channels. References to axes stay valid, and those to channels
/// until all are removed. Asking for one that does not exist throws.
class CPlotModel {
public:
    explicit CPlotModel(CPlotAxis::Tracking xTracking = CPlotAxis::Tracking::Scroll);
    virtual ~CPlotModel() = default;
    CPlotModel(const CPlotModel&) = delete;
    CPlotModel& operator=(const CPlotModel&) = delete;

    const std::wstring& Title() const { return m_title; }
    void SetTitle(std::wstring_view title);

    const std::deque<CPlotChannel>& Channels() const { return m_channels; }
    /// Named "Channel 1", "Channel 2" and so on.
    CPlotChannel& AddChannel();
    CPlotChannel& GetChannelByName(std::wstring_view name);
    void RemoveAllChannels();
    /// Removes the points of every channel.
    void ClearAllData();

    CPlotAxis& XAxis() { return m_axes.front(); }
    const CPlotAxis& XAxis() const { return m_axes.front(); }
    /// The plot starts with one.
    CPlotAxis& AddYAxis();
    CPlotAxis& YAxis(int index = 0);
    /// The X axis or a Y axis.
    CPlotAxis& AxisByName(std::wstring_view name);
    /// Ends the user's scrolling and zooming on all axes.
    void ResetDisplay();

    /// The names and points of all channels. A failure leaves the file that was there.
    void SaveToFile(const std::filesystem::path& path) const;
    void LoadFromFile(const std::filesystem::path& path) { Restore(PlotFile::Read(path)); }
    /// Replaces the points of all channels at once, and leaves how they look. Throws, and changes nothing, unless the
    /// content has exactly the plot's channels and all of it can be taken; a plot without channels takes those of the
    /// content.
    void Restore(PlotFile::Content content);

    /// The Y axis against which the channel is drawn, or null when it is not drawn.
    const CPlotAxis* DrawnAgainst(const CPlotChannel& channel) const;
    /// The Y axes that have something drawn against them, or else the first, in stacking order.
    std::vector<const CPlotAxis*> ShownYAxes() const;
    /// The range of all that is drawn against the axis.
    std::optional<Range> DataRange(const CPlotAxis& axis) const;

protected:
    virtual void OnChanged() {}
    virtual void OnChannelsRemoved() {}

    /// The X axis, then the Y axes.
    std::deque<CPlotAxis>& Axes() { return m_axes; }
    const std::deque<CPlotAxis>& Axes() const { return m_axes; }

private:
    friend class CPlotAxis;
    friend class CPlotChannel;

    std::wstring m_title;
    std::deque<CPlotAxis> m_axes;
    std::deque<CPlotChannel> m_channels;
};
