/*
 * Creates widgets on a test page and checks them in two ways: by the text they report and by the
 * pixels they paint. Screenshots give the colour at a point, and Painted gives the number of
 * pixels in one colour. Many tests change one property and compare both views again, so that a
 * widget's text and its picture cannot drift apart unnoticed. The last test feeds extreme numbers
 * and sizes to several widgets at once.
 */
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/AnalogDisplay.h"
#include "ui/widgets/displays/EditDisplay.h"
#include "ui/widgets/displays/ImageDisplay.h"
#include "ui/widgets/displays/Label.h"
#include "ui/widgets/displays/RoundLed.h"
#include "ui/widgets/displays/SignalSlot.h"
#include "ui/widgets/gauges/AngularGauge.h"
#include "ui/widgets/gauges/LinearGauge.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"
#include "ui/widgets/gauges/Thermometer.h"
#include "ui/widgets/grid/Grid.h"
#include "ui/widgets/plot/Plot.h"

#include <cmath>

namespace {

using Displays = WidgetTest;

TEST_F(Displays, AnLedShowsAndNamesItsColour)
{
    CRoundLed led;
    led.Create(page, {0, 0, 22, 22});
    EXPECT_EQ(led.Text(), L"dark grey");
    // A COLORREF holds red in its lowest byte, so 0x0A0AFF is a red. The text for an unnamed
    // colour puts red first, which turns 0x123456 into #563412.
    led.SetColour(0x0A0AFF);
    EXPECT_EQ(led.Text(), L"red");
    EXPECT_EQ(rig::Screenshot(led).At({13, 14}), 0x0A0AFF);

    led.SetColour(0x123456);
    led.SetActive(false);
    EXPECT_EQ(led.Text(), L"#563412, inactive");
    // Being inactive is told by the text alone here; the middle keeps its colour.
    EXPECT_EQ(rig::Screenshot(led).At({13, 14}), 0x123456);
}

TEST_F(Displays, APollThatBringsNothingNewRepaintsNothing)
{
    CEditDisplay display;
    display.Create(page, {0, 0, 100, 22}, 0, L"Valve Jam");
    EXPECT_EQ(display.Text(), L"Valve Jam");
    display.SetColour(Theme::kAlarm);
    EXPECT_EQ(display.Text(), L"Valve Jam (red)");

    // Painting now empties the update region, so whatever is found in it afterwards comes from the
    // calls below.
    UpdateWindow(display);
    display.SetColour(Theme::kAlarm);
    display.SetText(L"Valve Jam");
    EXPECT_FALSE(GetUpdateRect(display, nullptr, FALSE));
    display.SetText(L"Over Torque");
    EXPECT_TRUE(GetUpdateRect(display, nullptr, FALSE));

    // The buffer is said to hold five characters: four of the text and the closing zero. The sixth
    // must still be a question mark, or the copy ran too far.
    wchar_t start[] = L"??????";
    EXPECT_EQ(display.Send(WM_GETTEXT, 5, start), 4);
    EXPECT_EQ(std::wstring_view(start, 6), std::wstring_view(L"Over\0?", 6));
}

TEST_F(Displays, ABoxInAColourOfTheSystemsSchemeHasTheSystemsColour)
{
    CEditDisplay display;
    display.Create(page, {0, 0, 100, 22});
    // The theme colour stands for an entry of the system's scheme, so the expected pixel is asked
    // from Windows and not written down as a number.
    display.SetColour(Theme::kButtonFace);
    EXPECT_EQ(display.Text(), L"(button face)");
    EXPECT_EQ(rig::Screenshot(display).At({50, 11}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Displays, AReadOutShowsItsCaptionUntilItHasAValue)
{
    CAnalogDisplay display;
    display.Create(page, {0, 0, 100, 22}, 0, L"0.0 %");
    // Setting a unit before there is a value must leave the caption alone.
    display.SetUnitText(L" K");
    EXPECT_EQ(display.Text(), L"0.0 %");
    display.SetValue(293.16);
    EXPECT_EQ(display.Text(), L"293.2 K");
    // A unit without its own blank is set apart all the same.
    display.SetUnitText(L"°C");
    EXPECT_EQ(display.Text(), L"293.2 °C");
}

TEST_F(Displays, ALabelGrowsWithItsLines)
{
    CLabel label;
    // The label starts as a box of 1 by 1, so its size below comes from the text.
    label.SetAutoSize(true);
    label.Create(page, {5, 7, 1, 1}, 0, L"Motor Temperature");
    const win::Box one = label.Bounds();
    label.SetCaption(L"Motor Temperature\nHigh");
    EXPECT_GT(one.width, 80);
    // The second line is shorter than the first, so the width stays and the height doubles, while
    // the corner does not move.
    EXPECT_EQ(label.Bounds(), (win::Box{5, 7, one.width, 2 * one.height}));

    // On a white panel too, the label keeps its own background.
    CPanel panel;
    panel.Create(page, {200, 0, 300, 100});
    CLabel onPanel;
    onPanel.Create(page, {220, 50, 200, 30}, 0, L"Valve");
    EXPECT_EQ(rig::Screenshot(onPanel).At({190, 25}), CLabel::kBackground);
}

TEST_F(Displays, AnImageDisplayShowsTheSelectedPictureOnly)
{
    CImageDisplay image;
    image.Create(page, {0, 0, 9, 9});
    // The bytes of an RGBQUAD run blue, green, red, alpha: this picture is red and the next one
    // blue. Pictures are counted from 0, so selecting 1 shows the blue one.
    image.AddPicture({1, 1, {{0, 0, 255, 255}}});
    image.AddPicture({1, 1, {{255, 0, 0, 255}}});
    image.SelectPicture(1);
    EXPECT_EQ(image.Text(), L"picture 1");
    EXPECT_EQ(rig::Screenshot(image).At({4, 4}), RGB(0, 0, 255));

    image.SetShown(false);
    // All 9 x 9 pixels have the colour of the page.
    EXPECT_EQ(Painted(image, Theme::kPage), 81u);
    image.SetShown(true);
    // There is no picture 2. Selecting it is no error, but leaves the display without a text.
    image.SelectPicture(2);
    EXPECT_EQ(image.Text(), L"");

    // A missing resource throws, whereas a missing file is reported by the return value.
    EXPECT_THROW(image.AddPicture(GetModuleHandleW(nullptr), 999), com::Error);
    EXPECT_FALSE(image.LoadPicture(L"missing.bmp"));
    EXPECT_EQ(image.Text(), L"");
}

// A clear signal shows the blank picture and nothing of ours, and the slot still says what it is.
TEST_F(Displays, ASignalSlotNamesItsSignalInEveryState)
{
    constexpr COLORREF kSymbolColour = RGB(255, 0, 0);
    constexpr int kSymbol = 1;
    constexpr int kBlank = 2;
    CSignalSlot slot;
    slot.Create(page, {0, 0, 24, 24});
    slot.SetName(L"failure");
    // The symbol is added twice so that positions 1 and 2 hold the symbol and the blank. The blank
    // has alpha 0, so whatever the slot draws itself remains visible.
    for (const int picture : {kSymbol, kSymbol, kBlank}) {
        slot.AddPicture({1, 1, {picture == kBlank ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 255, 255}}});
    }
    // A hidden picture means a state that has not been read: the slot then draws a mark of its own
    // in place of the symbol.
    slot.SetShown(false);
    EXPECT_EQ(slot.Text(), L"failure, VACANCY_NOT_READ");
    EXPECT_GT(Painted(slot, Theme::kRule), 0u);
    EXPECT_EQ(Painted(slot, kSymbolColour), 0u);

    slot.SetShown(true);
    slot.SelectPicture(kBlank);
    slot.SetActive(false);
    EXPECT_EQ(slot.Text(), L"failure, inactive");
    // The frame remains around the blank picture, but neither a mark nor the symbol may appear.
    EXPECT_GT(Painted(slot, Theme::kBorder), 0u);
    EXPECT_EQ(Painted(slot, Theme::kMutedText), 0u);
    EXPECT_EQ(Painted(slot, kSymbolColour), 0u);

    slot.SelectPicture(kSymbol);
    slot.SetActive(true);
    EXPECT_EQ(slot.Text(), L"failure");
    EXPECT_EQ(rig::Screenshot(slot).At({11, 11}), kSymbolColour);
}

TEST_F(Displays, WhatLiesOnAPanelHasItsBackgroundAndIsNotPaintedOver)
{
    CRoundLed before;
    CPanel panel;
    // The LED is created before the panel that covers its place, and must still end up above it.
    before.Create(page, {20, 50, 22, 22});
    panel.Create(page, {10, 10, 200, 120}, 0, L"Status");
    page.AddControl({1, win::kind::kLabel, {60, 50, 50, 22}});
    page.AddControl({2, win::kind::kLabel, {260, 50, 50, 22}});

    const rig::Screenshot shot(page);
    // The points are a corner of the LED outside its disc, the label on the panel, and the bare
    // panel.
    for (const POINT point : {POINT{20, 50}, {70, 60}, {150, 100}}) {
        EXPECT_EQ(shot.At(point), Theme::kSurface);
    }
    EXPECT_EQ(shot.At({33, 64}), Theme::kNoValue);
    EXPECT_EQ(shot.At({270, 60}), Theme::kPage);
    // Position 33, 64 is inside the LED, so the mouse must find the LED there and not the panel.
    EXPECT_EQ(WindowFromPoint({33, 64}), before.Hwnd());

    // The LED and the label must give up the panel's background too, or some of its colour would
    // remain.
    panel.Show(false);
    EXPECT_EQ(Painted(page, Theme::kSurface), 0u);
}

TEST_F(Displays, AGaugeKeepsAValueBeyondItsScaleAndDrawsItAtTheEnd)
{
    // Three distinct greys let the pixels of the bar be counted apart from the rest.
    constexpr CLinearGauge::ScaleColours kGreys{0x6A6A6A, 0xD2D2D2, 0x585858};
    CLinearGauge gauge;
    gauge.Create(page, {0, 0, 90, 218});
    gauge.SetScaleColours(kGreys);
    const auto filled = [&](double value) {
        gauge.SetValue(value);
        return Painted(gauge, kGreys.bar);
    };
    EXPECT_EQ(filled(-5), 0u);
    // A quarter of the scale adds 50 rows of 22 pixels, which is two rows for each unit.
    EXPECT_EQ(filled(50) - filled(25), 22u * 50);
    EXPECT_EQ(filled(100), filled(1e9));
    EXPECT_EQ(Painted(gauge, Theme::kAccent), 0u);
    gauge.SetRange(-10, 110);
    gauge.SetValue(137.5);
    // The text keeps 137.5 although the scale ends at 110.
    EXPECT_EQ(gauge.Text(), L"137.5 (-10 to 110)");
}

TEST_F(Displays, BarsKeepTheirValuesAndAreDrawnAgainstTheMaximum)
{
    CSpectrumDisplay spectrum;
    spectrum.Create(page, {0, 0, 300, 200});
    spectrum.SetBarCount(3);
    spectrum.SetBarValue(0, 80);
    spectrum.SetBarValue(2, 0.001);
    EXPECT_EQ(spectrum.Text(), L"80 0 0.001");
    const auto tall = static_cast<double>(Painted(spectrum, Theme::kAccent));
    spectrum.SetMaximum(200);
    // Doubling the maximum halves the bar of 80. The tolerance allows for rounding to whole
    // pixels.
    EXPECT_NEAR(static_cast<double>(Painted(spectrum, Theme::kAccent)) / tall, 0.5, 0.02);
    EXPECT_EQ(spectrum.BarValue(0), 80);

    // Three bars have the positions 0 to 2, so 3 and -1 are both refused.
    EXPECT_THROW(spectrum.SetBarValue(3, 1), com::Error);
    EXPECT_THROW(spectrum.BarValue(-1), com::Error);
    spectrum.ClearBars();
    // Clearing sets the values to zero but keeps the three bars.
    EXPECT_EQ(spectrum.Text(), L"0 0 0");
    EXPECT_EQ(Painted(spectrum, Theme::kAccent), 0u);
}

// A device or a file can deliver any number, and the checked build traps on a conversion that is undefined.
TEST_F(Displays, NoValueAndNoSizeUpsetsThePainting)
{
    CLinearGauge linear;
    CThermometer thermometer;
    CAngularGauge dial;
    CSpectrumDisplay spectrum;
    CGrid grid;
    CXYPlot plot;
    spectrum.SetBarCount(1);
    // The channel is named Channel 1 without being told so, and the loop finds it by that name.
    plot.AddChannel();
    plot.UseTool(PlotTool::Cursor);
    const std::initializer_list<CWidget*> widgets{&linear, &thermometer, &dial, &spectrum, &grid, &plot};
    for (CWidget* widget : widgets) {
        widget->Create(page, {});
    }
    for (const double value : {0.0, 1e-300, -1e308, 1e308, double{INFINITY}, double{NAN}}) {
        for (CGauge* gauge : std::initializer_list<CGauge*>{&linear, &thermometer, &dial}) {
            // With 0.0 the range is empty, with -1e308 it is reversed, and the last two values
            // give it no finite end.
            gauge->SetRange(0, value);
            gauge->SetValue(value);
        }
        linear.SetPointerValue(value);
        spectrum.SetMaximum(value);
        spectrum.SetBarValue(0, value);
        plot.GetChannelByName(L"Channel 1").AddPoint(value, value);
        for (CWidget* widget : widgets) {
            // Size 3 leaves hardly any room inside a frame. At 200 the count also shows that the
            // widget painted something, since an untouched area would give all 40000 pixels.
            for (const int size : {3, 200}) {
                widget->Move({0, 0, size, size});
                EXPECT_LT(Painted(widget->Hwnd(), Theme::kPage), 200u * 200) << value;
            }
        }
    }
}

} // namespace
