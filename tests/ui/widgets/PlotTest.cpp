/*
 * Tests a plot from its file format up to its tools: text that is formatted and parsed, a model
 * that loads and saves, the thinning of long series, and a window driven with the mouse. The file
 * tests centre on failure, since a load or save that breaks off must leave the old state whole.
 * The window tests share a plot with two channels on two y axes, and turn data coordinates into
 * pixels through the plot's current layout before each click or drag.
 */
#include "tests/support/ScratchFolder.h"
#include "tests/ui/widgets/FailingAllocations.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/plot/Plot.h"
#include "ui/widgets/plot/PlotLayout.h"

#include <cmath>
#include <map>
#include <ranges>

using testing::ElementsAre;

namespace {

// The number after "channel" counts the point lines that follow. The literal is split before the C
// because a hexadecimal escape takes in every hex digit after it, so "\xB0C" would be read as a
// single character.
constexpr std::string_view kFile = "Kestrovane plot 1\r\n"
                                   "channel 2 Temp \xC2\xB0"
                                   "C\r\n0 0.1\r\n1.5 -3e-07\r\n"
                                   "channel 0 TestSettings\r\n"
                                   "end\r\n";
const PlotFile::Content kContent{{L"Temp \u00B0C", {{0, 0.1}, {1.5, -3e-7}}}, {L"TestSettings", {}}};

TEST(PlotFile, IsReadableTextThatComesBackExactly)
{
    EXPECT_EQ(PlotFile::Format(kContent), kFile);
    EXPECT_EQ(PlotFile::Parse(kFile), kContent);
    // A channel named like the closing line, values that need 17 digits to come back exactly, the
    // largest double and an infinity: each would be lost by a looser format or a simpler parser.
    const PlotFile::Content awkward{{L"end", {{1.0 / 3, 1.7976931348623157e308}, {0.1 + 0.2, -INFINITY}}}};
    EXPECT_EQ(PlotFile::Parse(PlotFile::Format(awkward)), awkward);
}

TEST(PlotFile, RefusesWhatIsCutShortOrDamaged)
{
    // The longest piece tried ends just before the d of the last "end", so a file that lacks only
    // its final line break is not among those refused.
    for (size_t length = 0; length < kFile.rfind('d') + 1; ++length) {
        EXPECT_THROW(PlotFile::Parse(kFile.substr(0, length)), com::Error) << length;
    }
    // Too few or too many numbers on a line, a decimal comma, a negative count, a count above and
    // one below the lines that follow, and text after the end.
    for (const std::string body : {"channel 1 A\n1\n", "channel 1 A\n1 2 3\n", "channel 1 A\n1,5 2\n", "channel -1 A\n",
                                   "channel 4000000000 A\n1 2\n", "channel 0 A\n1 2\n", "end\n"}) {
        EXPECT_THROW(PlotFile::Parse("Kestrovane plot 1\n" + body + "end\n"), com::Error) << body;
    }
    EXPECT_THROW(PlotFile::Parse("Kestrovane plot 2\nend\n"), com::Error);
}

TEST(PlotFile, AFailedLoadLeavesThePlotAndAFailedSaveTheFile)
{
    const ScratchFolder folder;
    const std::wstring path = folder.Write(L"run.lgr", kFile);
    CPlotModel plot;
    plot.LoadFromFile(path);
    // This reference is used after further loads and after ClearAllData, so a load has to refill
    // the existing channel and not put a new one in its place.
    CPlotChannel& settings = plot.GetChannelByName(L"TestSettings");
    settings.AddPoint(0, 6);

    // The first is the good file without its closing "end" line. The second is complete in itself
    // but lacks a channel that the plot has.
    for (const std::string_view bytes :
         {kFile.substr(0, kFile.size() - 5), {"Kestrovane plot 1\nchannel 0 TestSettings\nend\n"}}) {
        EXPECT_THROW(plot.LoadFromFile(folder.Write(L"other.lgr", bytes)), com::Error);
        EXPECT_EQ(settings.PointCount(), 1);
    }
    {
        // A share mode of 0 makes other attempts to open the file fail while the handle lives. The
        // block closes it before the file is read and saved below.
        const win::UniqueHandle lock =
            win::AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_THROW(plot.SaveToFile(path), com::Error);
    }
    EXPECT_EQ(folder.Read(L"run.lgr"), kFile);

    plot.SaveToFile(path);
    // With the points cleared, the 6 read at the end can only have come from the file.
    plot.ClearAllData();
    plot.LoadFromFile(path);
    EXPECT_EQ(settings.YAt(0), 6);
}

/// The number of points of each channel, by name.
std::map<std::wstring, int> PointCounts(const CPlotModel& plot)
{
    std::map<std::wstring, int> counts;
    for (const CPlotChannel& channel : plot.Channels()) {
        // Channels with the same name would share one entry, so the size of the map tells the
        // number of channels only while names differ.
        counts[channel.Name()] = channel.PointCount();
    }
    return counts;
}

TEST(PlotFile, ALoadThatRunsOutOfMemoryLeavesTheRecordingThatWasThere)
{
    const std::vector<std::wstring> names{L"SetPoint", L"Position", L"Deviation", L"SupplyVoltage", L"TorqueOutput"};
    PlotFile::Content file;
    // The file holds the channels in the opposite order to the plot, so matching them by position
    // would show up as a fault.
    for (const std::wstring& name : names | std::views::reverse) {
        file.push_back({name, {{0, 1}, {1, 2}}});
    }
    CPlotModel recorded;
    for (const std::wstring& name : names) {
        CPlotChannel& channel = recorded.AddChannel();
        channel.SetName(name);
        channel.AddPoint(0, 3);
    }
    // A plot without channels takes the other path, where the load has to create them, and a
    // failure halfway must not leave some of them behind.
    CPlotModel empty;

    for (CPlotModel* const plot : {&recorded, &empty}) {
        const std::map<std::wstring, int> before = PointCounts(*plot);
        // Each allocation of the load fails in turn, until the load needs no more.
        for (std::size_t granted = 0;; ++granted) {
            bool failed = false;
            try {
                // With 0 granted the first allocation throws, with 1 the second, and so on. The
                // object is destroyed when the try block is left, so the handler and the
                // comparison below can allocate again.
                const FailingAllocations failing(granted);
                plot->Restore(file);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            if (!failed) {
                break;
            }
            ASSERT_EQ(PointCounts(*plot), before) << granted;
        }
        // Two points each are those of the file, so the one recorded point was replaced and not
        // added to. The size is checked as well, because Each also holds for an empty map.
        EXPECT_THAT(PointCounts(*plot), testing::Each(testing::Pair(testing::_, 2)));
        EXPECT_EQ(PointCounts(*plot).size(), names.size());
    }
}

TEST(PointSeries, AnOutlineFollowsThePixelsAndKeepsEverySpike)
{
    CPointSeries series;
    for (int i = 0; i < 100'000; ++i) {
        // A missing value at 5 and two single spikes among a hundred thousand points: simply
        // taking every so many points would pass over the spikes.
        series.Add({1.0 * i, i == 54'321 ? 900 : i == 777 ? -900 : i == 5 ? NAN : std::sin(i)});
    }
    const std::vector<PlotPoint> whole = series.Outline({0, 100'000}, 200);
    // At most 804 points may remain, four for each of the 200 pixels and four over.
    EXPECT_LE(whole.size(), 4u * 201);
    EXPECT_EQ(std::ranges::max(whole, {}, &PlotPoint::y).y, 900);
    EXPECT_EQ(std::ranges::min(whole, {}, &PlotPoint::y).y, -900);

    // The neighbours on both sides stay, so that the line runs to the borders.
    std::vector<double> places;
    std::ranges::transform(series.Outline({10.5, 12.5}, 200), std::back_inserter(places), &PlotPoint::x);
    // Only 11 and 12 lie between 10.5 and 12.5. The neighbours 10 and 13 are added, and so are the
    // first and last points of the series.
    EXPECT_THAT(places, ElementsAre(0, 10, 11, 12, 13, 99'999));
    EXPECT_EQ(series.Nearest(54'320.6), (PlotPoint{54'321, 900}));
}

TEST(PlotAxis, AnXYPlotGrowsToKeepEveryPointInSight)
{
    CXYPlot plot;
    CPlotChannel& channel = plot.AddChannel();
    channel.AddPoint(133, 50);
    channel.AddPoint(-3, 50);
    // The range starts as 0 to 100 and grows to multiples of 20: 133 takes the upper end to 140
    // and -3 the lower end to -20.
    EXPECT_EQ(plot.XAxis().View(), (Range{-20, 140}));
    // The point at -3 was added after the one at 133, so the lookup must work for points that do
    // not arrive in order of x.
    EXPECT_EQ(channel.Series().Nearest(0), (PlotPoint{-3, 50}));
    channel.SetVisible(false);
    EXPECT_EQ(plot.XAxis().View(), (Range{0, 100}));
}

class Plot : public WidgetTest {
protected:
    Plot()
    {
        plot.Create(page, {0, 0, 700, 400});
        plot.SetTitle(L"Logger");
        plot.XAxis().SetTitle(L"Time");
        plot.YAxis().SetName(L"Percent");
        plot.AddYAxis().SetName(L"Volts");
        plot.AxisByName(L"Volts").SetSpan(500);
        position.SetTitle(L"Position");
        position.SetColour(kPositionColour);
        // This channel gets neither name nor title, so the plot's text calls it "Channel 2".
        supply.SetAxes({}, L"Volts");
        for (int time = 0; time <= 100; time += 10) {
            position.AddPoint(time, time / 2.0);
            supply.AddPoint(time, 400);
        }
    }

    void Use(PlotTool tool) { rig::Click(plot, PlotLayout::ToolBox(tool).Centre()); }

    /// Where a point lies against the first axes.
    POINT At(double x, double y) const
    {
        // The layout is fetched for each call because scrolling and zooming change it; the same
        // coordinates give another pixel once the view has moved.
        const PlotLayout layout = plot.Layout();
        return {std::lround(layout.XOf(x)), std::lround(layout.YOf(y, layout.yAxes.front().view))};
    }

    /// In whole numbers, since the mouse is no finer than a pixel.
    static Range Shown(const CPlotAxis& axis)
    {
        return {std::round(axis.View().minimum), std::round(axis.View().maximum)};
    }

    static constexpr COLORREF kPositionColour = RGB(200, 0, 200);
    CPlot plot;
    // The channels are made by calls on the plot, so it has to be declared before them. Some tests
    // add more channels later, and these references must stay valid through that.
    CPlotChannel& position = plot.AddChannel();
    CPlotChannel& supply = plot.AddChannel();
};

TEST_F(Plot, ShowsTheVisibleChannelsAndTheirAxes)
{
    // With "None" for both axes the channel does not appear in the text, though it still exists as
    // the third one.
    plot.AddChannel().SetAxes(L"None", L"None");
    EXPECT_EQ(plot.Text(), L"Logger\nTime: 0 to 100\nPercent: 0 to 100\nVolts: 0 to 500\n"
                           L"Position: 11 points, last 50\nChannel 2: 11 points, last 400");
    EXPECT_EQ(rig::Screenshot(plot).At(At(0, 0)), kPositionColour);

    // No other channel uses the Percent axis, so it disappears together with this one.
    position.SetVisible(false);
    EXPECT_EQ(plot.Text(), L"Logger\nTime: 0 to 100\nVolts: 0 to 500\nChannel 2: 11 points, last 400");
    EXPECT_EQ(Painted(plot, kPositionColour), 0u);
    EXPECT_THROW(plot.GetChannelByName(L"Channel 4"), com::Error);
    EXPECT_THROW(plot.YAxis(2), com::Error);
}

TEST_F(Plot, FollowsTheNewestPointUntilScrolledAndAgainOnceResumed)
{
    position.AddPoint(130, 50);
    EXPECT_EQ(Shown(plot.XAxis()), (Range{30, 130}));
    // Dragging 20 units to the right turns 30 to 130 into 10 to 110, and the point at 140 no
    // longer moves the view. The y axis goes on tracking because the drag was level.
    rig::Drag(plot, At(50, 50), At(70, 50));
    position.AddPoint(140, 50);
    EXPECT_EQ(Shown(plot.XAxis()), (Range{10, 110}));
    EXPECT_TRUE(plot.YAxis().IsTracking());
    Use(PlotTool::Resume);
    EXPECT_EQ(Shown(plot.XAxis()), (Range{40, 140}));
}

TEST_F(Plot, ZoomsAllAxesWithinTheirBounds)
{
    plot.YAxis().SetLowerBound(-10);
    plot.YAxis().SetUpperBound(110);
    Use(PlotTool::ZoomIn);
    // One step halves the span around its middle. Two steps out then double it to 0 to 100 and to
    // -50 to 150, which the y axis cuts to its bounds of -10 and 110.
    EXPECT_EQ(Shown(plot.XAxis()), (Range{25, 75}));
    EXPECT_EQ(Shown(plot.YAxis(1)), (Range{125, 375}));
    Use(PlotTool::ZoomOut);
    Use(PlotTool::ZoomOut);
    EXPECT_EQ(Shown(plot.XAxis()), (Range{-50, 150}));
    EXPECT_EQ(Shown(plot.YAxis()), (Range{-10, 110}));

    // Without a stop, both ends would round to the same double long before 200 halvings, and the
    // span would be zero.
    for (int i = 0; i < 200; ++i) {
        plot.UseTool(PlotTool::ZoomIn);
    }
    EXPECT_GT(plot.XAxis().View().Span(), 0);
}

TEST_F(Plot, StretchesOnlyTheAxisThatIsDragged)
{
    Use(PlotTool::ZoomAxes);
    const POINT grip = plot.Layout().yAxes[1].box.Centre();
    // The 100 pixels upwards halve the span of the Volts axis around its middle; the 30 sideways
    // have no effect.
    rig::Drag(plot, grip, {grip.x - 30, grip.y - 100});
    EXPECT_EQ(Shown(plot.YAxis(1)), (Range{125, 375}));
    EXPECT_TRUE(plot.XAxis().IsTracking() && plot.YAxis().IsTracking());
}

TEST_F(Plot, ZoomsToABoxUnlessItIsASlipOrIsBrokenOff)
{
    Use(PlotTool::ZoomBox);
    // This box is 40 units wide but only half a unit high, so it counts as a slip. The next one is
    // large enough but loses the capture before the button is released.
    rig::Drag(plot, At(20, 20), At(60, 20.5));
    rig::PressMouse(plot, At(20, 20));
    rig::MoveMouse(plot, At(60, 60));
    SetCapture(page);
    EXPECT_TRUE(plot.XAxis().IsTracking());

    // The drag runs from the lower right to the upper left, so the corners have to be put in order
    // before they become ranges.
    rig::Drag(plot, At(60, 10), At(20, 30));
    EXPECT_EQ(Shown(plot.XAxis()), (Range{20, 60}));
    EXPECT_EQ(Shown(plot.YAxis()), (Range{10, 30}));
}

TEST_F(Plot, SelectsByTraceOrLegendAndReadsUnderTheCursor)
{
    Use(PlotTool::Cursor);
    // Points lie 10 apart, so the cursor at 82 reads the nearest ones, at 80.
    rig::Drag(plot, At(50, 50), At(82, 50));
    EXPECT_TRUE(plot.Text().ends_with(L"\nCursor: Position 40 at 80\nCursor: Channel 2 400 at 80")) << plot.Text();

    Use(PlotTool::Select);
    // On the first axis 80 of 100 is as high as 400 of 500 on the Volts axis, so this hits the
    // supply's line between two of its points. At 50 there is no trace, and the click there clears
    // the selection.
    rig::Click(plot, At(35, 80));
    EXPECT_EQ(plot.SelectedChannel(), &supply);
    rig::Click(plot, At(35, 50));
    EXPECT_EQ(plot.SelectedChannel(), nullptr);
    rig::Click(plot, plot.Layout().traces.front().legendEntry.Centre());
    EXPECT_TRUE(plot.Text().ends_with(L"last 400\nCursor: Position 40 at 80")) << plot.Text();

    // The first click returns from selecting to the cursor, and the second puts it away along with
    // its readings.
    Use(PlotTool::Cursor);
    Use(PlotTool::Cursor);
    EXPECT_TRUE(plot.Text().ends_with(L"last 400"));
    plot.RemoveAllChannels();
    EXPECT_EQ(plot.SelectedChannel(), nullptr);
}

TEST_F(Plot, LaysOutItsLegendLikeTheBoxesThatShowTheChannels)
{
    CPlotChannel& setpoint = plot.AddChannel();
    // The first number is the column and the second the row: position goes one line below the
    // setpoint, and the supply goes beside it.
    setpoint.SetLegendPlace({0, 0});
    position.SetLegendPlace({0, 1});
    supply.SetLegendPlace({1, 0});
    const auto entry = [this](const CPlotChannel& channel) {
        const PlotLayout layout = plot.Layout();
        const auto trace = std::ranges::find(layout.traces, &channel, &PlotLayout::Trace::channel);
        return trace == layout.traces.end() ? win::Box{} : trace->legendEntry;
    };
    EXPECT_EQ(entry(position).x, entry(setpoint).x);
    EXPECT_EQ(entry(position).y, entry(setpoint).y + PlotLayout::kLineHeight);
    EXPECT_EQ(entry(supply).y, entry(setpoint).y);
    EXPECT_GE(entry(supply).x, entry(setpoint).Right());

    const win::Box before = entry(supply);
    // A hidden channel keeps its place in the legend, so the entry next to it must not move up.
    setpoint.SetVisible(false);
    EXPECT_EQ(entry(supply), before);
}

// Beside its colour, a trace has its dash, and a pale one a darker edge, so that it can be seen on white.
TEST_F(Plot, ATraceCanBeToldApartWithoutItsColour)
{
    constexpr COLORREF kYellow = 0x00CCFF;
    supply.SetVisible(false);
    position.SetColour(kYellow);
    position.SetStyle(CPlotChannel::kLineOnly);
    // The sloping points give way to a level line, so that a single row of pixels shows whether
    // there are gaps in it.
    position.ClearPoints();
    position.AddPoint(0, 50);
    position.AddPoint(100, 50);
    const int row = At(0, 50).y;
    const auto whiteColumns = [&] {
        const rig::Screenshot shot(plot);
        int white = 0;
        for (int x = At(20, 50).x; x < At(80, 50).x; ++x) {
            white += shot.At({x, row}) == Theme::kSurface;
        }
        return white;
    };
    EXPECT_EQ(whiteColumns(), 0);
    position.SetDash(LineDash::Dashed);
    EXPECT_GT(whiteColumns(), 20);

    position.SetDash(LineDash::Solid);
    const rig::Screenshot shot(plot);
    double darkest = Theme::Luma(Theme::kSurface);
    for (int y = row - 4; y <= row + 4; ++y) {
        // Four pixels to each side take in the edge of the line. Its darkest pixel must be more
        // than 40 below the yellow in luma, which the yellow alone could not give.
        darkest = std::min(darkest, Theme::Luma(shot.At({At(50, 50).x + 1, y})));
    }
    EXPECT_LT(darkest, Theme::Luma(kYellow) - 40);
}

TEST_F(Plot, TakesTheHintOfAToolByItsCaption)
{
    plot.SetToolHint(L"Zoom Box", L"Rahmen");
    EXPECT_EQ(plot.ToolHint(PlotTool::ZoomBox), L"Rahmen");
    // No tool has this caption, and the call has to fail instead of dropping the hint silently.
    EXPECT_THROW(plot.SetToolHint(L"Print", L"Drucken"), com::Error);
}

} // namespace
