/*
 * Puts widgets on one popup dialog, each set to a fixed state or filled with computed sample data,
 * and saves a picture of it as widgets.png. The constructor creates the window before anything
 * else, since the widgets are made as its children, then fills it area by area. Boxes are in the
 * sheet's own coordinates, also those inside a panel. Add makes and keeps each widget and returns
 * a reference, through which the filling methods set its state.
 */
#include "rig/common/Wrapper.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/EditDisplay.h"
#include "ui/widgets/displays/ImageDisplay.h"
#include "ui/widgets/displays/Label.h"
#include "ui/widgets/displays/RoundLed.h"
#include "ui/widgets/gauges/AngularGauge.h"
#include "ui/widgets/gauges/LinearGauge.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"
#include "ui/widgets/gauges/Thermometer.h"
#include "ui/widgets/grid/Grid.h"
#include "ui/widgets/inputs/AnalogOutput.h"
#include "ui/widgets/inputs/SpinEdit.h"
#include "ui/widgets/plot/Plot.h"

#include <cmath>

namespace {

/// Every widget, in the states that the views give it.
class Sheet : public win::Dialog {
public:
    Sheet() : Dialog(Theme::DialogLook())
    {
        Create(nullptr, {0, 0, 1280, 940}, WS_POPUP | WS_VISIBLE);
        AddLamps(AddPanel({12, 12, 300, 240}, L"LEDs and edit displays"));
        AddReadouts(AddPanel({324, 12, 300, 240}, L"Read-outs, inputs and pictures"));
        AddGauges(AddPanel({636, 12, 632, 240}, L"Gauges"));
        AddLogger({12, 264, 800, 380});
        AddStroke({824, 264, 444, 380});
        AddHistogram({12, 656, 560, 272});
        AddRelayGrid({584, 656, 684, CGrid::HeightFor(4)});
        AddWheelGrid({584, 765, 684, 163});
    }

private:
    template <class Widget>
    Widget& Add(const win::Box& bounds, std::wstring_view caption = {})
    {
        auto widget = std::make_unique<Widget>();
        // Taken before the move below, which empties `widget`. It stays good as m_widgets grows,
        // since the vector moves only the pointers.
        Widget& added = *widget;
        m_widgets.emplace_back(std::move(widget))->Create(m_window, bounds, 0, caption);
        return added;
    }

    // Returns the box inside the panel for the caller to fill. What goes there is a child of the
    // sheet, beside the panel and not within it.
    win::Box AddPanel(const win::Box& bounds, std::wstring_view title)
    {
        Add<CPanel>(bounds, title);
        return CPanel::ContentOf(bounds);
    }

    static win::Box Cell(const win::Box& area, int row, int left, int width)
    {
        return {area.x + left, area.y + row * Theme::kRowPitch, width, Theme::kFieldHeight};
    }

    void AddLamps(const win::Box& area)
    {
        constexpr std::pair<COLORREF, const wchar_t*> kStates[] = {
            {Theme::kAlarm, L"Valve Jam"},        {Theme::kHealthy, L"Remote"},  {Theme::kWarning, L"In progress"},
            {Theme::kInactive, L"Opening"},       {Theme::kNoValue, L"Unknown"}, {Theme::kNotApplicable, L"Reserved"},
            {Theme::kNotAvailable, L"Not fitted"}};
        // Moves on only with the third cell of a line, so the LED and the name before it share the
        // row.
        int row = 0;
        for (const auto& [colour, caption] : kStates) {
            auto& led = Add<CRoundLed>(Cell(area, row, 0, Theme::kFieldHeight));
            led.SetColour(colour);
            led.SetActive(colour != Theme::kNotAvailable);
            AddControl({0, win::kind::kLabel, Cell(area, row, 30, 100), Theme::NameOf(colour).c_str()});
            // As a view does: made inactive first, then given the colour that says why.
            auto& display = Add<CEditDisplay>(Cell(area, row++, 136, 140), caption);
            display.SetActive(led.IsActive());
            display.SetColour(colour);
        }
    }

    // The label takes 0 to 160 and the widget begins at 176; with the default width it ends at
    // 276, as the edit displays of the lamps do (136 + 140).
    template <class Widget>
    Widget& AddRow(const win::Box& area, int row, std::wstring_view label, int width = 100)
    {
        Add<CLabel>(Cell(area, row, 0, 160), label);
        return Add<Widget>(Cell(area, row, 176, width));
    }

    void AddReadouts(const win::Box& area)
    {
        auto& temperature = AddRow<CAnalogDisplay>(area, 0, L"Analog display");
        temperature.SetValue(48.5);
        temperature.SetUnitText(L" \u00B0C");

        // Each pass fills one row of three pairs, `input` counting as 0 or 1: rows 1 and 2 are
        // outputs, 3 and 4 spin edits, 5 and 6 images. For the latter two it stands for disabled
        // and inactive.
        for (const bool input : {false, true}) {
            auto& output =
                AddRow<CAnalogOutput>(area, 1 + input, input ? L"Analog output, taking input" : L"Analog output");
            output.SetValue(62.5);
            output.SetUnitText(L" %");
            output.SetAcceptsInput(input);
            output.SetBackgroundColour(input ? Theme::kSurface : Theme::kBlack);
            output.SetColour(input ? Theme::kBlack : Theme::kReadoutDigits);

            auto& spin = AddRow<CSpinEdit>(area, 3 + input, input ? L"Spin edit, disabled" : L"Spin edit");
            spin.SetValue(15);
            spin.Enable(!input);

            auto& image =
                AddRow<CImageDisplay>(area, 5 + input, input ? L"Image, inactive" : L"Image", Theme::kFieldHeight);
            image.AddPicture(Picture::FromFile(KESTROVANE_SAMPLE_PICTURE).value());
            image.SetActive(!input);
        }
    }

    void AddGauges(const win::Box& area)
    {
        auto& setpoint = Add<CLinearGauge>({area.x, area.y, 90, area.height});
        setpoint.SetRange(-10, 110, 90);
        setpoint.SetPointerValue(62.5);
        setpoint.SetPointerMovable(true);

        auto& position = Add<CLinearGauge>({area.x + 100, area.y, 90, area.height});
        position.SetRange(-10, 4100, 4090);
        position.SetValue(1500);
        position.SetPointerValue(1500);

        auto& thermometer = Add<CThermometer>({area.x + 200, area.y, 70, area.height});
        thermometer.SetRange(-55, 150);
        thermometer.SetValue(48.5);

        for (const win::Box& box :
             {win::Box{area.x + 280, area.y + 15, 190, 160}, {area.x + 478, area.y + 40, 130, 110}}) {
            auto& dial = Add<CAngularGauge>(box);
            dial.SetRange(0, 20);
            dial.SetUnitText(L"m/s\u00B2");
            dial.SetDecimals(2);
            // Gives each dial a value of its own within 0 to 20: 190 / 15.0 is 12.67 and 130 /
            // 15.0 is 8.67. Whole-number division would leave no decimals to show.
            dial.SetValue(box.width / 15.0);
        }
    }

    // Callers keep the reference while they add further traces, so they rely on AddChannel leaving
    // earlier channels where they are.
    static CPlotChannel& AddTrace(CPlot& plot, const wchar_t* title, COLORREF colour, int style)
    {
        CPlotChannel& channel = plot.AddChannel();
        channel.SetTitle(title);
        channel.SetColour(colour);
        channel.SetStyle(style);
        return channel;
    }

    void AddLogger(const win::Box& bounds)
    {
        auto& plot = Add<CPlot>(bounds);
        plot.SetTitle(L"Data Logger");
        plot.XAxis().SetTitle(L"Time [s]");
        plot.XAxis().SetSpan(60);
        plot.YAxis().SetTitle(L"Percent [%]");
        CPlotAxis& volts = plot.AddYAxis();
        volts.SetTitle(L"Voltage [V]");
        volts.SetSpan(500);

        CPlotChannel& setpoint = AddTrace(plot, L"Setpoint", 0xC00000, 1);
        CPlotChannel& position = AddTrace(plot, L"Position", Theme::kAlarm, 0);
        CPlotChannel& torque = AddTrace(plot, L"Torque Output", 0x000080, 4);
        CPlotChannel& supply = AddTrace(plot, L"Supply Voltage", 0x808080, 5);
        // The only trace put on the voltage axis: its values lie between 426 and 442, within that
        // axis's span of 500 but far above the percentages.
        supply.SetAxes({}, volts.Name());
        double travel = 10;
        for (int second = 0; second <= 56; ++second) {
            const double target = second < 5 ? 10 : second < 35 ? 70 : 40;
            // At most 3 a second: after the step to 70 at second 5 the position reads 13, and gets
            // to 70 at second 24. At 35 it turns back, and reaches 40 at second 44.
            const double step = std::clamp(target - travel, -3.0, 3.0);
            travel += step;
            setpoint.AddPoint(second, target);
            position.AddPoint(second, travel);
            torque.AddPoint(second, std::round(std::abs(step) * (8 + std::sin(second))));
            supply.AddPoint(second, std::round(440 - 4 * std::abs(step) + 2 * std::cos(second)));
        }
        plot.UseTool(PlotTool::Cursor);
    }

    void AddStroke(const win::Box& bounds)
    {
        auto& plot = Add<CXYPlot>(bounds);
        plot.SetTitle(L"Partial Stroke Test");
        plot.XAxis().SetTitle(L"Time [s]");
        plot.XAxis().SetSpan(10);
        plot.YAxis().SetTitle(L"Percent [%]");
        CPlotChannel& position = AddTrace(plot, L"Position", Theme::kAccent, CPlotChannel::kLineOnly);
        CPlotChannel& torque = AddTrace(plot, L"Torque", 0x0066FF, CPlotChannel::kMarkersOnly);
        for (double second = 0; second <= 14; second += 0.5) {
            // The smallest of three lines gives a dip with a flat floor: from 95 down to 73 at
            // 5.5, level until 8.5, and back at 95 at 14. 22.0 is written so because std::min
            // needs one type for the whole list.
            position.AddPoint(second, 95 - std::min({4 * second, 22.0, 4 * (14 - second)}));
            torque.AddPoint(second, 30 + 12 * std::cos(second));
        }
    }

    void AddHistogram(const win::Box& bounds)
    {
        constexpr int kBars = 10;
        auto& histogram = Add<CSpectrumDisplay>(bounds);
        histogram.SetBarCount(kBars);
        histogram.SetBarColour(0xE16941);
        histogram.SetMaximum(120);
        histogram.SetAxisTitles(L"Position [%]", L"Count");
        // Starts with the left edge of the first bar, as ten bars have eleven borders: 0, 10 and
        // so on to 100.
        CSpectrumDisplay::Labels borders{L"0"};
        CSpectrumDisplay::Labels counts;
        for (int bar = 0; bar < kBars; ++bar) {
            // A bell around 5.6: bar 0 gets 1, bar 5 gets 99 and bar 6, the highest, 102, which
            // stays under the maximum of 120.
            histogram.SetBarValue(bar, std::round(104 * std::exp(-std::pow(bar - 5.6, 2) / 7)));
            counts.push_back(ShowNumber(histogram.BarValue(bar)));
            borders.push_back(std::to_wstring(10 * (bar + 1)));
        }
        histogram.SetBorderLabels(borders);
        histogram.SetBarLabels(counts);
    }

    void AddRelayGrid(const win::Box& bounds)
    {
        constexpr const wchar_t* kRelays[][5] = {{L"R1", L"Energized", L"Position", L"Normally Open", L"45"},
                                                 {L"R2", L"De-energized", L"Over Torque", L"Normally Closed", L""},
                                                 {L"R3", L"De-energized", L"Valve Jam", L"Normally Open", L""}};
        auto& grid = Add<CGrid>(bounds);
        // One header row and the three rows of kRelays. The loop below goes by the grid's size, so
        // a larger one would read past the table.
        grid.SetSize(4, 5);
        grid.SetHeader(L"Relay Id|Status|Function|Contact Type|Position(%)");
        grid.SetColumnChoices(2, {L"Position", L"Over Torque", L"Valve Jam"});
        grid.SetColumnChoices(3, {L"Normally Open", L"Normally Closed"});
        grid.SetEditable(true);
        for (int row = 1; row < grid.RowCount(); ++row) {
            for (int column = 0; column < grid.ColumnCount(); ++column) {
                const std::wstring_view text = kRelays[row - 1][column];
                grid.SetCellText({row, column}, text);
                if (column == 1 || text.empty()) {
                    grid.SetCellColour({row, column}, Theme::kNotApplicable);
                }
            }
        }
        // Clicks the cell that reads 45, once the grid is filled, so the picture shows the grid as
        // a click leaves it.
        rig::Click(grid, grid.CellBox({1, 4}).Centre());
    }

    void AddWheelGrid(const win::Box& bounds)
    {
        auto& grid = Add<CGrid>(bounds);
        grid.SetSize(10, 7);
        grid.SetFixed(2, 1);
        grid.SetHeader(L"WHEEL|PRIMARY|PRIMARY|PRIMARY|SECONDARY|SECONDARY|SECONDARY");
        // With the header's WHEEL above it, column 0 has the same text in both fixed rows. It goes
        // in before the merges, as do the repeated PRIMARY and SECONDARY.
        grid.SetCellText({1, 0}, L"WHEEL");
        grid.MergeRow(0);
        grid.MergeColumn(0);
        for (int column = 1; column < grid.ColumnCount(); ++column) {
            grid.SetCellText({1, column}, L"Pair " + std::to_wstring((column - 1) % 3 + 1));
            for (int row = 2; row < grid.RowCount(); ++row) {
                grid.SetCellText({row, 0}, std::to_wstring(row - 1));
                // Six to a row: row 2 begins with Q1 and row 9 ends with Q48. The one in alarm,
                // row 3 and column 5, is Q11.
                grid.SetCellText({row, column}, L"Q" + std::to_wstring(6 * (row - 2) + column));
                grid.SetCellColour({row, column}, row == 3 && column == 5 ? Theme::kAlarm : Theme::kHealthy);
            }
        }
    }

    // Owns the widgets. As a member it is destroyed before the Dialog base, so they go first.
    std::vector<std::unique_ptr<CWidget>> m_widgets;
};

} // namespace

int main()
{
    rig::EndUnlessStartedByTheWrapper();
    const Sheet sheet;
    rig::PumpMessages();
    rig::Screenshot(sheet).SavePng("widgets.png");
}
