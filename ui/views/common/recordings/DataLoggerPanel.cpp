/*
 * Builds the data logger's controls and plot into a page, feeds samples to the plot, and saves and
 * restores a recording together with its settings. A `LoggerKind` supplies the control IDs, the
 * intervals and the channel IDs, and the number of the latter decides how much of the channel
 * table is used. `Build` or `BuildViewer` has to run before anything else, since the other methods
 * go through the controls and the plot made there. The units of a recording are kept apart from
 * the device's, and are set by `BeginRecording` or `Restore` and dropped by `Clear`.
 */
#include "ui/views/common/recordings/DataLoggerPanel.h"

#include "ui/shell/support/Units.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/common/recordings/AnalogScale.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/inputs/SpinEdit.h"
#include "ui/widgets/plot/Plot.h"

namespace {

constexpr AxisRow kTimeAxis{L"TAxis", L"IDD_DIAGNOSTIC_DATALOGGER_X_TIME", -1, 61};
constexpr AxisRow kScaleAxis{L"Percent", L"IDD_DIAGNOSTIC_DATALOGGER_Y_PERCENT", 0, 105, -10, 110};
constexpr AxisRow kMotorAxis{L"Motor Temperature", L"IDC_DLOGV_CHK_MOTOR_TEMPERATURE", 0, 200, -50, 400};
// The two temperatures have an axis each, because each is titled with a unit of its own, and the
// two units may differ.
constexpr AxisRow kCompartmentAxis{
    L"Compartment Temperature", L"IDC_DLOGV_CHK_COMPARTMENT_TEMPERATURE", 0, 200, -50, 400};
constexpr AxisRow kVoltageAxis{L"Voltage", L"IDD_DIAGNOSTIC_DATALOGGER_Y_VOLTS", 0, 500, 0, 1000};
constexpr AxisRow kVibrationAxis{L"RMS", L"Vibration [mG]", 0, 100, 0, 1000};
// The vibration axis has to stay last: `SetUpPlot` cuts it off the end for a logger without
// vibration.
constexpr AxisRow kAxes[] = {kTimeAxis, kScaleAxis, kMotorAxis, kCompartmentAxis, kVoltageAxis, kVibrationAxis};

/// For each analog scale, with room for a torque above the rated one.
constexpr double kScaleSpans[] = {155, 310, 4500};
static_assert(std::size(kScaleSpans) == std::size(kAnalogScales));
/// A loaded file puts the scale axis one below its set-up, and a recording leaves it where it is.
constexpr double kLoadedScaleMinimum = -1;

// Ties a member of the sample to its trace and its check box. `column` and `row` place the box in
// the selection panel and the entry in the plot's legend, so both have the same arrangement.
struct Channel {
    double LoggerSample::*value;
    ChannelRow trace;
    const wchar_t* boxKey;
    const wchar_t* tipKey;
    int column;
    int row;
};

// The traces of one axis share a dash, and their markers tell them apart.
// clang-format off
constexpr Channel kChannels[] = {
    {&LoggerSample::setpoint,
     {L"SetPoint", L"IDC_DATALOGGER_PLOT_LEGEND_SETPOINT", 0xC00000, kScaleAxis.name, 1, LineDash::Solid},
     L"IDC_DLOGV_CHK_SETPOINT", L"IDC_DLOGV_CHK_SETPOINTTIP", 0, 0},
    {&LoggerSample::position,
     {L"Position", L"IDC_DATALOGGER_PLOT_LEGEND_POSITION", 0x0A0AFF, kScaleAxis.name, 0, LineDash::Solid},
     L"IDC_DLOGV_CHK_POSITION", L"IDC_DLOGV_CHK_POSITIONTIP", 0, 1},
    {&LoggerSample::deviation,
     {L"Deviation", L"IDC_DBV_STATIC_DEVIATION_GB", 0x0066FF, kScaleAxis.name, 9, LineDash::Solid},
     L"IDC_DBV_STATIC_DEVIATION_GB", L"IDC_DLOGV_CHK_DEVIATIONTIP", 0, 2},
    {&LoggerSample::supplyVoltage,
     {L"SupplyVoltage", L"IDC_DATALOGGER_PLOT_LEGEND_SUPPLYVOLTAGE", 0x808080, kVoltageAxis.name, 5, LineDash::Dotted},
     L"IDC_DLOGV_CHK_SUPPLY_VOLTAGE", L"IDC_DLOGV_CHK_SUPPLY_VOLTAGETIP", 0, 3},
    {&LoggerSample::torque,
     {L"TorqueOutput", L"IDC_DATALOGGER_PLOT_LEGEND_TORQUEOUTPUT", 0x000080, kScaleAxis.name, 4, LineDash::Solid},
     L"IDC_DLOGV_CHK_TORQ_OUT", L"IDC_DLOGV_CHK_TORQ_OUTTIP", 1, 0},
    {&LoggerSample::motorTemperature,
     {L"MotorTemperature", L"IDC_DATALOGGER_PLOT_LEGEND_MOTORTEMPERATURE", 0x00FF00, kMotorAxis.name, 2,
      LineDash::Dashed},
     kMotorAxis.titleKey, L"IDC_DLOGV_CHK_MOTOR_TEMPERATURETIP", 1, 1},
    {&LoggerSample::compartmentTemperature,
     {L"CompartmentTemperature", L"IDC_DATALOGGER_PLOT_LEGEND_COMPARTMENTTEMPERATURE", 0xCC00CC,
      kCompartmentAxis.name, 3, LineDash::Dashed},
     kCompartmentAxis.titleKey, L"IDC_DLOGV_CHK_COMPARTMENT_TEMPERATURETIP", 1, 2},
    {&LoggerSample::vibrationX, {L"RmsX", L"Vibration X", 0x004000, kVibrationAxis.name, 3, LineDash::DashDot},
     L"IDC_DLOGV_CHK_RMS_X", L"IDC_DLOGV_CHK_RMS_XTIP", 2, 0},
    {&LoggerSample::vibrationY, {L"RmsY", L"Vibration Y", 0x000080, kVibrationAxis.name, 0, LineDash::DashDot},
     L"IDC_DLOGV_CHK_RMS_Y", L"IDC_DLOGV_CHK_RMS_YTIP", 2, 1},
    {&LoggerSample::vibrationZ, {L"RmsZ", L"Vibration Z", 0x3399CC, kVibrationAxis.name, 9, LineDash::DashDot},
     L"IDC_DLOGV_CHK_RMS_Z", L"IDC_DLOGV_CHK_RMS_ZTIP", 2, 2},
};
// clang-format on

std::span<const Channel> ChannelsOf(const LoggerKind& kind)
{
    // Takes as many rows from the top as the kind has IDs: seven end with the compartment
    // temperature, ten include the vibration. Rows that only some loggers have must therefore stay
    // at the end, and a kind must not list more IDs than there are rows.
    return std::span(kChannels).first(kind.channelIds.size());
}

/// The order of the settings in a file.
enum Setting { kInterval, kDuration, kDurationUnit, kMotorUnit, kCompartmentUnit, kAnalogScale, kSettingCount };

// The limit of the number entered, whichever unit is chosen: up to 60 minutes or 60 hours.
constexpr int kLongestDuration = 60;
/// Files hold a position in this list.
constexpr const wchar_t* kDurationUnits[] = {L"Minutes", L"Hours"};
constexpr int kMinutes = 0;

constexpr win::Box kSettingsArea = Page::Top(Page::kContent, CPanel::HeightFor(4));
constexpr win::Box kSelectionBox = Page::Column(kSettingsArea, 0, 3, 2);
constexpr win::Box kTimeBox = Page::Column(kSettingsArea, 2, 3);
// Indexed by `Channel::column`. The third column holds only vibration channels, and so stays empty
// for the plain logger.
constexpr struct {
    int offset, width;
} kSelectionColumns[] = {{0, 136}, {144, 196}, {348, 128}};

// In seconds. Files store a position in this list and not the seconds, so inserting or reordering
// entries would change what existing recordings say.
constexpr int kPlainIntervals[] = {2, 5, 10, 15, 20, 30, 60};
// One check box ID for each channel, in the order of `kChannels`: 324 is the setpoint's, 320 the
// position's. A swapped pair would label and switch the wrong trace.
constexpr int kPlainChannelIds[] = {324, 320, 325, 248, 252, 250, 251};
// Fetching the vibration takes some seconds.
constexpr int kAdvancedIntervals[] = {10, 15, 20, 30, 60};
constexpr int kAdvancedChannelIds[] = {622, 624, 626, 623, 625, 627, 628, 326, 327, 328};

} // namespace

constinit const LoggerKind kPlainLogger{
    {L"lgr", L"DATA_LOGGER_FILESAVEASTYPE", L"DATA_LOGGER_FILESAVELOGAS", L"DATA_LOGGER_FILEOPENLOG",
     L"NavNode_DataLogger"},
    kPlainIntervals,
    kPlainChannelIds,
    {.selectionPanel = 299,
     .selectAll = 389,
     .unselectAll = 388,
     .timePanel = 300,
     .intervalLabel = 686,
     .interval = 527,
     .intervalUnit = 689,
     .durationLabel = 687,
     .durationUnitLabel = 298,
     .durationUnit = 528,
     .plot = 253},
};

// Its files have a type of their own, which matters because a stored position means something else
// here: position 1 is 15 seconds in this list of intervals and 5 in the plain one.
constinit const LoggerKind kAdvancedLogger{
    {L"algr", L"AD_DATA_LOGGER_FILESAVEASTYPE", L"DATA_LOGGER_FILESAVELOGAS", L"DATA_LOGGER_FILEOPENLOG",
     L"NavNode_ADDataLogger"},
    kAdvancedIntervals,
    kAdvancedChannelIds,
    {.selectionPanel = 631,
     .selectAll = 629,
     .unselectAll = 630,
     .timePanel = 632,
     .intervalLabel = 633,
     .interval = 424,
     .intervalUnit = 635,
     .durationLabel = 634,
     .durationUnitLabel = 636,
     .durationUnit = 425,
     .plot = 640},
};

void CDataLoggerPanel::Build()
{
    BuildSelection();
    BuildTimeSettings();
    SetUpPlot();
}

void CDataLoggerPanel::BuildViewer()
{
    Build();
    EnableTimeSettings(false);
    for (const win::ComboBox& list : {m_interval, m_durationUnit}) {
        // Taken before the list is cleared, and there to be taken because `Build` has filled both
        // lists.
        const std::wstring first = list.ItemText(0);
        list.Clear();
        list.Select(list.Add(first));
    }
}

void CDataLoggerPanel::EnableTimeSettings(bool enable) const
{
    m_view.EnableItems({m_kind.ids.interval, kDurationId, m_kind.ids.durationUnit}, enable);
}

int CDataLoggerPanel::Interval() const
{
    return m_kind.intervals[m_interval.Selection().value_or(0)];
}

// In seconds, as the time axis needs it: 5 gives 300 with minutes chosen and 18000 with hours.
int CDataLoggerPanel::Duration() const
{
    return m_duration->IntValue() * (m_durationUnit.Selection() == kMinutes ? 60 : 3600);
}

void CDataLoggerPanel::SetDeviceUnits(const LoggerUnits& units)
{
    m_deviceUnits = units;
    TitleAxes();
}

// `Clear` comes first because it drops the recorded units, which would otherwise be lost again.
// Taking a copy of the device's units ties the recording to those in force at its start. The axes
// are fitted last, since they go by the units and by the duration set in the controls.
void CDataLoggerPanel::BeginRecording()
{
    Clear();
    m_recordedUnits = m_deviceUnits;
    FitAxes();
}

// `time` is in seconds, on the same scale as the axis that `FitAxes` sets up. Only the channels of
// this kind get a point, so the plain logger passes over the vibration in the sample.
void CDataLoggerPanel::AddSamplePoints(int time, const LoggerSample& sample) const
{
    for (const Channel& channel : ChannelsOf(m_kind)) {
        m_plot->GetChannelByName(channel.trace.name).AddPoint(time, sample.*channel.value);
    }
}

void CDataLoggerPanel::Clear()
{
    m_plot->ClearAllData();
    m_plot->ResetDisplay();
    m_recordedUnits.reset();
    TitleAxes();
}

// Unlike `Clear`, leaves the display, the recorded units and the axis titles alone.
void CDataLoggerPanel::ClearCurves() const
{
    m_plot->ClearAllData();
}

void CDataLoggerPanel::Save() const
{
    SaveRecording(m_view, m_kind.file, [this](const std::filesystem::path& path) {
        // Not initialized, so each entry up to `kSettingCount` has to be assigned below. The two
        // lists are stored as positions, with -1 for no selection, and the duration as the number
        // entered: 2 hours is stored as 2 and position 1.
        double settings[kSettingCount];
        settings[kInterval] = m_interval.Selection().value_or(-1);
        settings[kDuration] = m_duration->IntValue();
        settings[kDurationUnit] = m_durationUnit.Selection().value_or(-1);
        settings[kMotorUnit] = Units().motorTemperature;
        settings[kCompartmentUnit] = Units().compartmentTemperature;
        settings[kAnalogScale] = Units().analogScale;
        SavePlot(*m_plot, path, settings);
    });
}

void CDataLoggerPanel::Load()
{
    LoadRecording(m_view, m_kind.file, std::bind_front(&CDataLoggerPanel::Restore, this));
}

void CDataLoggerPanel::BuildSelection()
{
    const LoggerKind::Ids& ids = m_kind.ids;
    m_view.AddPanel(kSelectionBox, L"IDC_DLOG_PARAM_SELECTION", ids.selectionPanel);
    // The iterator moves in step with the channels and cannot run past the end, because
    // `ChannelsOf` returns exactly as many rows as there are IDs.
    for (auto id = m_kind.channelIds.begin(); const Channel& channel : ChannelsOf(m_kind)) {
        const auto [offset, width] = kSelectionColumns[channel.column];
        AddChannelBox(m_view, {*id++, channel.boxKey, channel.tipKey},
                      Page::Cell(Page::Row(kSelectionBox, channel.row), offset, width), m_plot, channel.trace.name);
    }

    const win::Box area = CPanel::ContentOf(kSelectionBox);
    const win::Box button{area.Right() - Theme::kButtonWidth, area.y, Theme::kButtonWidth, Theme::kButtonHeight};
    m_view.AddItem(
        {ids.selectAll, win::kind::kButton, button, L"IDC_DLOGV_BUTTON_SELECT_ALL", L"IDC_DLOGV_BUTTON_SELECT_ALLTIP"});
    m_view.AddItem({ids.unselectAll, win::kind::kButton, button.Shifted(0, button.height + Theme::kGap),
                    L"IDC_DLOGV_BUTTON_UNSEL_ALL", L"IDC_DLOGV_BUTTON_UNSEL_ALLTIP"});
    // The handlers hold `this`, so the panel must live for as long as the view may call them.
    m_view.OnClick(ids.selectAll, [this] { SelectAll(true); });
    m_view.OnClick(ids.unselectAll, [this] { SelectAll(false); });
}

void CDataLoggerPanel::BuildTimeSettings()
{
    constexpr int kLabelWidth = 96;
    constexpr int kFieldWidth = 110;
    constexpr int kUnitWidth = 56;
    const auto label = [](int row) { return Page::Cell(Page::Row(kTimeBox, row), 0, kLabelWidth); };
    const auto field = [](int row) { return Page::Cell(Page::Row(kTimeBox, row), kLabelWidth, kFieldWidth); };
    const LoggerKind::Ids& ids = m_kind.ids;
    m_view.AddPanel(kTimeBox, L"IDC_DLOG_TIME_SETTINGS", ids.timePanel);

    m_view.AddLabel(label(0), L"IDC_DLOG_STATIC_INTERVAL", ids.intervalLabel);
    m_interval =
        m_view.AddItem<win::ComboBox>({ids.interval, win::kind::kDropDownList, field(0), L"", L"IDC_COMBOINTERVALTIP"});
    // Added in the order of `intervals`, so that the selected position can be used as an index
    // into it in `Interval`.
    for (const int seconds : m_kind.intervals) {
        m_interval.Add(text::ToString(seconds));
    }
    m_interval.Select(0);
    m_view.AddLabel(Page::Cell(field(0), kFieldWidth + Theme::kGap, kUnitWidth), L"IDC_DLOG_STATIC_UNIT_FOR_INTERVAL",
                    ids.intervalUnit);

    m_view.AddLabel(label(1), L"IDC_DLOG_STATIC_DURATION", ids.durationLabel);
    m_duration = &m_view.AddWidget<CSpinEdit>(kDurationId, field(1));
    m_duration->SetLimits(1, kLongestDuration);
    m_duration->SetValue(1);

    m_view.AddLabel(label(2), L"UNITSLBL", ids.durationUnitLabel);
    m_durationUnit = m_view.AddItem<win::ComboBox>(
        {ids.durationUnit, win::kind::kDropDownList, field(2), L"", L"IDC_COMBOINTERVALUNITSTIP"});
    for (const wchar_t* unit : kDurationUnits) {
        m_durationUnit.Add(unit);
    }
    m_durationUnit.Select(kMinutes);
}

void CDataLoggerPanel::SetUpPlot()
{
    // Only a kind that uses the whole channel table has the vibration. The test counts as 0 or 1
    // in the subtraction below, which gives all six axes or the first five.
    const bool hasVibration = m_kind.channelIds.size() == std::size(kChannels);
    m_plot = &m_view.AddWidget<CPlot>(m_kind.ids.plot, Page::Below(kSettingsArea));
    ::SetUpPlot(m_view, *m_plot, L"NavNode_DataLogger", std::span(kAxes).first(std::size(kAxes) - !hasVibration));
    for (const Channel& channel : ChannelsOf(m_kind)) {
        // A copy, since the table is constant and the legend cell is filled in here.
        ChannelRow trace = channel.trace;
        trace.legendCell = LegendCell{channel.column, channel.row};
        AddPlotChannel(m_view, *m_plot, trace);
    }
    AddSettingsChannel(*m_plot);
}

// Sets the box and the trace together, so that what is ticked and what is drawn stay in agreement.
void CDataLoggerPanel::SelectAll(bool select) const
{
    for (auto id = m_kind.channelIds.begin(); const Channel& channel : ChannelsOf(m_kind)) {
        m_view.Item<win::Button>(*id++).SetChecked(select);
        m_plot->GetChannelByName(channel.trace.name).SetVisible(select);
    }
}

void CDataLoggerPanel::Restore(const std::filesystem::path& path)
{
    // A setting that is none of its list would be shown blank and saved as none; a duration is only held to its range.
    const auto isListed = [this](std::span<const double> settings) {
        return StoredPosition(settings[kInterval], m_kind.intervals.size()) &&
               StoredPosition(settings[kDurationUnit], std::size(kDurationUnits));
    };
    // The controls and the recorded units are not touched until the file has been loaded and its
    // settings returned.
    const std::vector<double> settings = LoadPlot(*m_plot, path, kSettingCount, isListed);
    const auto setting = [&](Setting which) { return StoredIndex(settings[which]); };
    m_interval.Select(setting(kInterval));
    m_duration->SetValue(setting(kDuration));
    m_durationUnit.Select(setting(kDurationUnit));
    // The units are not checked by `isListed`, so an unknown code can get this far. `FitAxes` then
    // uses the percent span, and the titles have fallbacks of their own.
    m_recordedUnits = {setting(kMotorUnit), setting(kCompartmentUnit), setting(kAnalogScale)};

    TitleAxes();
    m_plot->ResetDisplay();
    m_plot->YAxis().SetMinimum(kLoadedScaleMinimum);
    // Has to follow the controls and the units set above, because it reads the duration and the
    // analog scale back from them.
    FitAxes();
}

void CDataLoggerPanel::FitAxes() const
{
    m_plot->XAxis().SetMinimum(kTimeAxis.minimum);
    // The axis starts at -1, so the span is one more than the duration: for one minute 60 - (-1) =
    // 61, which ends the axis at 60.
    m_plot->XAxis().SetSpan(Duration() - kTimeAxis.minimum);

    const int scale = Units().analogScale;
    // An index that is none of the scales would read outside the array, and falls back to percent
    // with its span of 155.
    const double span = kScaleSpans[FindAnalogScale(scale) ? scale : 0];
    m_plot->YAxis().SetSpan(span);
    m_plot->YAxis().SetUpperBound(span);
}

// With an unknown analog scale the scale axis keeps the title it has. Percent has no title key of
// its own and takes that of the axis set-up.
void CDataLoggerPanel::TitleAxes() const
{
    const LoggerUnits units = Units();
    if (const AnalogScale* scale = FindAnalogScale(units.analogScale)) {
        m_plot->YAxis().SetTitle(m_view.GetText(scale->IsPercent() ? kScaleAxis.titleKey : scale->titleKey));
    }
    SetTemperatureAxisTitle(kMotorAxis, units.motorTemperature);
    SetTemperatureAxisTitle(kCompartmentAxis, units.compartmentTemperature);
}

void CDataLoggerPanel::SetTemperatureAxisTitle(const AxisRow& axis, int unitCode) const
{
    const std::wstring unit = GetTemperatureUnitText(unitCode);
    // A code without a text is shown as unit 0, so the brackets are not left empty for an unknown
    // code.
    m_plot->AxisByName(axis.name).SetTitle(m_view.GetText(axis.titleKey) + L'[' +
                                           (unit.empty() ? GetTemperatureUnitText(0) : unit) + L']');
}
