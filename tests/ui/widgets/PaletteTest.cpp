#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/displays/EditDisplay.h"
#include "ui/widgets/displays/RoundLed.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"
#include "ui/widgets/grid/Grid.h"
#include "ui/widgets/inputs/AnalogOutput.h"
#include "ui/widgets/plot/Plot.h"

#include <cmath>
#include <map>

namespace {

/// The colours of the states that the views show.
constexpr COLORREF kPalette[] = {0x0A0AFF, 0x00FF00, 0x00FFFF, 0x003300, 0x696969, 0xC0C0C0, 0xE0E0E0, 0x808080};

/// The contrast at which a text reads well, from 1 (not at all) to 21 (black on white), and how it is measured: here on
/// its own, so that the theme's reckoning is checked as well.
constexpr double kLegible = 4.5;

double Contrast(COLORREF a, COLORREF b)
{
    const auto luminance = [](COLORREF colour) {
        const auto linear = [](BYTE value) {
            const double share = value / 255.0;
            return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
               0.0722 * linear(GetBValue(colour));
    };
    const auto [darker, lighter] = std::minmax({luminance(a), luminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

/// What the inside of a box shows: the colour of most of its pixels, and how well the pixel that stands out most, a
/// pixel of its text where it has one, reads on it.
struct Inside {
    COLORREF fill;
    double contrast;
};

Inside Look(HWND window, const win::Box& box)
{
    const rig::Screenshot shot(window);
    std::map<COLORREF, int> counts;
    for (int y = box.y; y < box.Bottom(); ++y) {
        for (int x = box.x; x < box.Right(); ++x) {
            ++counts[shot.At({x, y})];
        }
    }
    const COLORREF fill = std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; })->first;
    double contrast = 1;
    for (const auto& [colour, count] : counts) {
        contrast = std::max(contrast, Contrast(colour, fill));
    }
    return {fill, contrast};
}

using Palette = WidgetTest;

// A legend shows its colours in boxes and lamps like these.
TEST_F(Palette, EachColourOfAStateIsPaintedAsItIsWithTextThatReadsOnIt)
{
    constexpr win::Box kBox{0, 0, 120, 22};
    constexpr win::Box kInsideBox = kBox.Inset(3, 3);
    CEditDisplay box;
    box.Create(page, kBox, 0, L"Valve Jam");
    CGrid grid;
    grid.Create(page, {0, 40, 241, CGrid::HeightFor(2)});
    grid.SetSize(2, 2);
    grid.SetHeader(L"Fault|Count");
    grid.SetCellText({1, 1}, L"Valve Jam");
    CRoundLed led;
    led.Create(page, {0, 120, 22, 22});

    for (const COLORREF colour : kPalette) {
        SCOPED_TRACE(Theme::NameOf(colour));
        box.SetColour(colour);
        const Inside inBox = Look(box, kInsideBox);
        EXPECT_EQ(inBox.fill, colour);
        EXPECT_GE(inBox.contrast, kLegible);

        grid.SetCellColour({1, 1}, colour);
        const Inside inCell = Look(grid, grid.CellBox({1, 1}).Inset(2, 2));
        EXPECT_EQ(inCell.fill, colour);
        EXPECT_GE(inCell.contrast, kLegible);

        led.SetColour(colour);
        EXPECT_EQ(Look(led, {5, 5, 12, 12}).fill, colour);
    }
}

TEST_F(Palette, AnInactiveBoxIsPaleUntilItIsGivenAColour)
{
    CEditDisplay box;
    box.Create(page, {0, 0, 120, 22}, 0, L"Motor Controller");
    box.SetColour(Theme::kAlarm);
    box.SetActive(false);
    EXPECT_NE(Look(box, {3, 3, 114, 16}).fill, Theme::kAlarm);
    box.SetColour(Theme::kNotAvailable);
    const Inside inside = Look(box, {3, 3, 114, 16});
    EXPECT_EQ(inside.fill, Theme::kNotAvailable);
    EXPECT_GE(inside.contrast, kLegible);
    EXPECT_EQ(box.Text(), L"Motor Controller (light grey), inactive");
}

TEST_F(Palette, ReadOutsBarsAndTracesHaveTheColoursThatTheyAreGiven)
{
    CAnalogOutput output;
    output.Create(page, {0, 0, 100, 24});
    output.SetValue(37);
    EXPECT_EQ(Look(output, {3, 3, 94, 18}).fill, RGB(0, 0, 0));

    constexpr COLORREF kBarColour = 0xE16941;
    CSpectrumDisplay spectrum;
    spectrum.Create(page, {0, 40, 300, 200});
    spectrum.SetBackgroundColour(0xFFFFFF);
    spectrum.SetBarColour(kBarColour);
    spectrum.SetBarCount(2);
    spectrum.SetBarValue(0, 100);
    EXPECT_GT(Painted(spectrum, kBarColour), 1000u);

    CXYPlot plot;
    plot.Create(page, {300, 0, 400, 300});
    for (const auto& [colour, level] : {std::pair{Theme::kAlarm, 20.0}, {Theme::kHealthy, 60.0}}) {
        CPlotChannel& channel = plot.AddChannel();
        channel.SetColour(colour);
        channel.AddPoint(0, level);
        channel.AddPoint(100, level);
    }
    EXPECT_GT(Painted(plot, Theme::kAlarm), 100u);
    EXPECT_GT(Painted(plot, Theme::kHealthy), 100u);
}

} // namespace
