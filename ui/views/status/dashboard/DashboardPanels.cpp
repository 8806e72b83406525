#include "ui/views/status/dashboard/DashboardPanels.h"

#include "ui/shell/support/Units.h"
#include "ui/widgets/displays/EditDisplay.h"
#include "ui/widgets/gauges/LinearGauge.h"
#include "ui/widgets/gauges/Thermometer.h"
#include "ui/widgets/inputs/AnalogOutput.h"

#include <bit>

namespace {

using namespace DashboardGrid;

// The ticks with their labels, the track and the bar of each gauge.
constexpr CLinearGauge::ScaleColours kSetpointColours{0x6A6A6A, 0xD2D2D2, 0x585858};
constexpr CLinearGauge::ScaleColours kPositionColours{0x5B5B5B, 0xDADADA, 0x606060};

constexpr int kLargeReadoutHeight = 32;
constexpr int kReadoutWidth = 144;

// By the code of the unit: Celsius, Fahrenheit, kelvin.
constexpr Range kMotorRanges[] = {{-55, 150}, {-70, 305}, {220, 425}};
constexpr Range kCompartmentRanges[] = {{-60, 200}, {-80, 395}, {215, 475}};

/// By bit of the status word; the lowest that is set counts.
constexpr const wchar_t* kValveStates[] = {L"Opened", L"Closed", L"Opening", L"Closing", L"Stopped In Mid Travel"};

constexpr const wchar_t* kOperationModes[] = {L"IDC_DBV_REMOTE_MODE", L"IDC_DBV_STOP_MODE", L"IDC_DBV_LOCAL_MODE"};
constexpr const wchar_t* kControlModes[] = {L"IDC_STATIC_DBV_CONTROL_MODE_OPNCLS",
                                            L"IDC_STATIC_DBV_CONTROL_MODE_POSTN"};
constexpr const wchar_t* kInputModes[] = {L"IDC_DBV_MULTI_CTRL_MODE", L"IDC_DBV_DIGITAL_CTRL_MODE",
                                          L"IDC_DBV_NETWORK_CTRL_MODE", L"IDC_DBV_ANALOG_CTRL_MODE"};
constexpr std::uint8_t kInputModeValues[] = {1, 2, 4, 8};
enum InputMode { kMulti, kDigital, kNetwork, kAnalog };

constexpr win::Box Bottom(const win::Box& area, int height)
{
    return {area.x, area.Bottom() - height, area.width, height};
}

/// What is left of `area` above `below`.
constexpr win::Box Above(const win::Box& below, const win::Box& area)
{
    return Page::Top(area, below.y - Theme::kMargin - area.y);
}

constexpr win::Box LabelPart(const win::Box& row, int fieldWidth)
{
    return Page::Cell(row, 0, row.width - fieldWidth);
}

constexpr win::Box FieldPart(const win::Box& row, int fieldWidth)
{
    return Page::Cell(row, row.width - fieldWidth, fieldWidth);
}

} // namespace

void CDashboardPanels::Build()
{
    BuildTravel();
    BuildMiscellaneous();
    BuildTorque();
    BuildTemperatures();
    BuildModes();
    ConfigureSetpointScales(&kSetpointScales.front());
}

CAnalogOutput& CDashboardPanels::AddReadout(const win::Box& row, int width, Labelled ids, const wchar_t* key,
                                            const wchar_t* tipKey)
{
    m_view.AddLabel(LabelPart(row, width), key, ids.label);
    return AddPercentBox(ids.id, FieldPart(row, width), tipKey);
}

void CDashboardPanels::ConfigureSetpointScales(const SetpointScale* scale) const
{
    const SetpointScale& bars = scale ? *scale : kSetpointScales.front();
    for (CLinearGauge* bar : {m_setpoint.bar, m_position.bar}) {
        bar->SetRange(SetpointScale::kBarMinimum, bars.barMaximum, bars.barEndZone);
    }
    for (CAnalogOutput* box : {m_setpoint.box, m_position.box, m_deviation, m_torque}) {
        box->SetUnitText(scale ? scale->unit : L"");
    }
}

void CDashboardPanels::ShowSetpoint(double value) const
{
    m_setpoint.box->SetValue(value);
    m_setpoint.bar->SetPointerValue(value);
}

void CDashboardPanels::ShowPosition() const
{
    const double position = m_view.Support().GetNumericValueDouble(Param::kPosition);
    m_position.box->SetValue(position);
    m_position.bar->SetValue(position);
}

void CDashboardPanels::ShowDeviation() const
{
    m_deviation->SetValue(m_view.Support().GetNumericValueDouble(Param::kSetpointDeviation));
}

void CDashboardPanels::ShowTorque(double value) const
{
    m_torque->SetValue(value);
}

void CDashboardPanels::ShowTorqueSettings() const
{
    m_openTorque->SetValue(m_view.Support().GetNumericValueU8(Param::kOpenTorqueSetting));
    m_closeTorque->SetValue(m_view.Support().GetNumericValueU8(Param::kCloseTorqueSetting));
}

void CDashboardPanels::ShowSupply(bool withFrequency) const
{
    const auto number = [this](Param::Id id) { return UIntToBstr(m_view.Support().GetNumericValueU16(id)); };
    m_view.Item(m_page.voltage.id).SetText(number(Param::kSupplyVoltage) + L" Volts");
    m_view.Item(m_page.frequency.id).SetText(withFrequency ? number(Param::kSupplyFrequency) + L" Hz" : L"NA");
}

void CDashboardPanels::ShowMotorTemperature() const
{
    ShowTemperature(m_motor, Param::kMotorTemperature, Param::kMotorTemperatureUnit, kMotorRanges);
}

void CDashboardPanels::ShowCompartmentTemperature() const
{
    ShowTemperature(m_compartment, Param::kCompartmentTemperature, Param::kCompartmentTemperatureUnit,
                    kCompartmentRanges);
}

void CDashboardPanels::ShowValveState(std::uint16_t status) const
{
    if (const std::size_t bit = std::countr_zero(status); bit < std::size(kValveStates)) {
        m_view.Item(m_page.operation.id).SetText(m_view.GetText(kValveStates[bit]));
    }
}

void CDashboardPanels::ShowOperationMode(OperationMode mode) const
{
    ShowChoice(m_page.operationModes, static_cast<std::size_t>(mode));
}

void CDashboardPanels::ShowRemoteInputMode() const
{
    const std::uint8_t mode = m_view.Support().GetEnumValueU8(Param::kRemoteInputMode);
    ShowChoice(m_page.inputModes, std::ranges::find(kInputModeValues, mode) - std::begin(kInputModeValues));
}

void CDashboardPanels::ShowControlMode(bool positionControl) const
{
    ShowChoice(m_page.controlModes, positionControl);
}

bool CDashboardPanels::NetworkHasControl() const
{
    const auto shown = [this](InputMode mode) {
        return m_view.Item<win::Button>(m_page.inputModes[mode].id).IsChecked();
    };
    return shown(kMulti) || shown(kNetwork);
}

void CDashboardPanels::BuildTravel()
{
    const win::Box deviation = Bottom(m_page.travelArea, CPanel::HeightFor(1));
    const win::Box bars = Above(deviation, m_page.travelArea);
    m_setpoint = AddBar(Page::Column(bars, 0, 2), m_page.setpoint, L"IDC_DASHBOARD_SETPOINT");
    m_setpoint.bar->SetScaleColours(kSetpointColours);
    m_position = AddBar(Page::Column(bars, 1, 2), m_page.position, L"IDC_DASHBOARD_POSITION");
    m_position.bar->SetScaleColours(kPositionColours);
    m_view.AddPanel(deviation, L"IDC_DBV_STATIC_DEVIATION_GB", m_page.deviationPanel);
    m_deviation = &AddReadout(Page::Row(deviation, 0), m_position.box->Bounds().width, m_page.deviation,
                              L"IDC_DASHBOARD_DEVIATION", m_page.deviationTipKey);
}

void CDashboardPanels::BuildMiscellaneous()
{
    const auto add = [this](int line, Labelled ids, const wchar_t* key, const wchar_t* tipKey) -> CEditDisplay& {
        const win::Box row = Page::Row(kMiscellaneous, line);
        m_view.AddLabel(LabelPart(row, kReadoutWidth), key, ids.label);
        return m_view.AddWidget<CEditDisplay>(ids.id, FieldPart(row, kReadoutWidth), tipKey);
    };
    m_view.AddPanel(kMiscellaneous, L"IDC_DBV_MISCELLANEOUS", m_page.miscellaneousPanel);
    add(0, m_page.operation, L"IDC_DBV_ACT_OPERATION", L"TT_DBV_EDIT_ACTUATOR_OPERA_INDIC");
    add(1, m_page.voltage, L"IDC_DBV_SUPPLY_VOLTAGE", L"TT_DBV_STATIC_SUPPLY_VOLTAGE_BOX").SetText(L"0.0");
    add(2, m_page.frequency, L"IDC_DBV_SUPPLY_FREQ", L"TT_DBV_STATIC_SUPPLY_FREQUENCY_BOX");
}

void CDashboardPanels::BuildTorque()
{
    const auto add = [this](int line, Labelled ids, const wchar_t* key, const wchar_t* tipKey) {
        const win::Box whole = Page::Row(m_page.torqueArea, line);
        const win::Box row = FieldPart(whole, whole.width - m_page.torqueIndent);
        CAnalogOutput& box = AddReadout(row, std::min(kReadoutWidth, row.width * 3 / 5), ids, key, tipKey);
        box.SetUnitText(L" %");
        return &box;
    };
    m_view.AddPanel(m_page.torqueArea, L"IDC_PST_CHECK_TORQUE", m_page.torquePanel);
    m_openTorque = add(0, m_page.openTorque, L"IDC_DBV_TORQUE_OPEN", L"TT_DBV_EDIT_OPEN_TORQ_SET_VAL");
    m_closeTorque = add(1, m_page.closeTorque, L"IDC_DBV_TORQUE_CLOSE", L"TT_DBV_EDIT_CLOSE_TORQ_SET_VAL");
    m_torque = add(2, m_page.torque, L"IDC_DBV_TORQUE_OUTPUT", L"TT_DBV_EDIT_TORQ_OUTPUT_VAL");
}

void CDashboardPanels::BuildTemperatures()
{
    const win::Box content = CPanel::ContentOf(m_page.temperatureArea);
    m_view.AddPanel(m_page.temperatureArea, L"IDD_DIAGNOSTIC_DATALOGGER_Y_TEMP_DYM", m_page.temperaturePanel);
    m_motor = AddTemperature(Page::Column(content, 0, 2), m_page.motor, L"IDC_DBV_MOTOR_TEMP",
                             L"TT_DBV_STATIC_MOTOR_TEMPERATURE_BOX");
    m_compartment = AddTemperature(Page::Column(content, 1, 2), m_page.compartment, L"IDC_DBV_COMPART_TEMP",
                                   L"TT_DBV_STATIC_COMPARTMENT_TEMPERATURE_BOX");
}

void CDashboardPanels::BuildModes()
{
    m_view.AddPanel(kOperationMode, L"IDC_DBV_OPERATION_MODE", m_page.operationModePanel);
    AddChoices(Page::Column(kOperationMode, 0, 2), m_page.operationModes, kOperationModes, L"NoToolTip");
    m_view.AddItem({m_page.dtmMode, win::kind::kCheckBox.With(WS_DISABLED),
                    Page::Column(Page::Row(kOperationMode, 0), 1, 2), L"IDC_DBV_DTM_MODE", L"TT_DBV_RB_DTM_MODE"});
    m_view.AddPanel(kInputMode, L"IDC_DBV_REMOTE_INPUT_MODE", m_page.inputModePanel);
    AddChoices(kInputMode, m_page.inputModes, kInputModes, L"TT_DBV_REMOTE_MODE");
    m_view.AddPanel(kControlMode, L"IDC_STATIC_DBV_GRBOX_CONTROL_MODE", m_page.controlModePanel);
    AddChoices(kControlMode, m_page.controlModes, kControlModes, L"TT_DBV_REMOTE_MODE");
}

CDashboardPanels::Bar CDashboardPanels::AddBar(const win::Box& panel, const BarControls& ids, const wchar_t* titleKey)
{
    const win::Box content = CPanel::ContentOf(panel);
    const win::Box box = Bottom(content, kLargeReadoutHeight);
    m_view.AddPanel(panel, titleKey, ids.panel);
    return {&m_view.AddWidget<CLinearGauge>(ids.bar, Above(box, content), ids.barTipKey),
            &AddPercentBox(ids.box, box, ids.boxTipKey)};
}

CAnalogOutput& CDashboardPanels::AddPercentBox(int id, const win::Box& bounds, const wchar_t* tipKey)
{
    auto& box = m_view.AddWidget<CAnalogOutput>(id, bounds, tipKey);
    box.SetText(L"0.0 %");
    return box;
}

CDashboardPanels::Temperature CDashboardPanels::AddTemperature(const win::Box& area, const ThermometerControls& ids,
                                                               const wchar_t* key, const wchar_t* tipKey)
{
    const win::Box label = Page::Top(area, Theme::kFieldHeight).Shifted(0, -Theme::kGap / 2);
    const win::Box display = Bottom(area, Theme::kFieldHeight);
    m_view.AddItem({ids.label, win::kind::kCentredLabel, label, key});
    auto& thermometer =
        m_view.AddWidget<CThermometer>(ids.thermometer, Above(display, Page::Below(label, area)), tipKey);
    thermometer.SetRange(kMotorRanges[0].minimum, kMotorRanges[0].maximum);
    return {&thermometer, &m_view.AddWidget<CAnalogDisplay>(ids.display, display, tipKey)};
}

void CDashboardPanels::AddChoices(const win::Box& area, std::span<const Labelled> ids,
                                  std::span<const wchar_t* const> keys, const wchar_t* tipKey)
{
    // They show states, and are enabled only where the user may change them, so their words stand in labels.
    std::vector<OptionRow> options;
    for (int line = 0; const Labelled& choice : ids) {
        options.push_back({choice.id, Page::Row(area, line), keys[line], tipKey, choice.label});
        ++line;
    }
    m_view.AddOptions(options, WS_DISABLED);
}

void CDashboardPanels::ShowChoice(std::span<const Labelled> ids, std::size_t chosen) const
{
    for (std::size_t index = 0; index < ids.size(); ++index) {
        m_view.Item<win::Button>(ids[index].id).SetChecked(index == chosen);
        const win::WindowHandle label = m_view.Item(ids[index].label);
        if (const HFONT font = Theme::Font(index == chosen ? Theme::Typeface::Strong : Theme::Typeface::Body);
            label.Font() != font) {
            label.SetFont(font);
        }
    }
}

void CDashboardPanels::ShowTemperature(const Temperature& widgets, Param::Id value, Param::Id unit,
                                       std::span<const Range> ranges) const
{
    const double temperature = m_view.Support().GetNumericValueDouble(value);
    const std::uint8_t code = m_view.Support().GetEnumValueU8(unit);
    if (code < ranges.size()) {
        widgets.thermometer->SetRange(ranges[code].minimum, ranges[code].maximum);
    }
    widgets.thermometer->SetValue(temperature);
    widgets.display->SetValue(temperature);
    widgets.display->SetUnitText(GetTemperatureUnitText(code));
}
