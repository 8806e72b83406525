#include "ui/views/status/dashboard/AdDashboard.h"

#include "ui/views/common/diagnostics/RecordReader.h"
#include "ui/widgets/displays/Label.h"
#include "ui/widgets/gauges/AngularGauge.h"
#include "ui/widgets/inputs/AnalogOutput.h"

/// A dial with its caption below.
struct DialRow {
    Labelled ids;
    const wchar_t* key;
    const wchar_t* tipKey;
    const wchar_t* unit = L"m/s2";
    double maximum = 20;
    int decimals = 2;
};

namespace {

using namespace DashboardGrid;

/// The actuator measures in thousandths of the acceleration of gravity.
constexpr double kMetresPerSecondSquared = 0.00980665;
/// The time that the actuator gets to prepare its response.
constexpr UINT kResponseTime = 1000;

constexpr int kVibrationPanel = 606;
constexpr DialRow kTorqueDial{{608, 609}, L"Torque", L"IDC_TORQUETIP", L"%", 100, 1};
constexpr DialRow kAccelerations[] = {
    {{607, 610}, L"Acceleration X RMS", L"IDC_ACCXRMSTIP"},
    {{611, 612}, L"Acceleration Y RMS", L"IDC_ACCYRMSTIP"},
    {{613, 614}, L"Acceleration Z RMS", L"IDC_ACCZRMSTIP"},
};

struct Counter {
    Param::Id parameter;
    Labelled ids;
    const wchar_t* key;
    const wchar_t* tipKey;
    const wchar_t* unit = L"";
};

constexpr Counter kCounters[] = {
    {Param::kMotorRunTime,
     {598, 596},
     L"IDC_OPERLOGV_STATIC_MOTOR_RUN_TIME_LABEL",
     L"IDC_OPERLOGV_EDIT_MOTOR_RUN_TIME_TIP",
     L" sec"},
    {Param::kStrokeTime,
     {599, 597},
     L"IDC_OPERLOGV_STATIC_STROKE_TIME_LABEL",
     L"IDC_OPERLOGV_EDIT_STROKE_TIME_TIP",
     L" sec"},
    {Param::kOpenContactorOperations,
     {602, 616},
     L"IDC_OPERLOGV_STATIC_OPEN_CONOPR_CNT_LABEL",
     L"IDC_OPERLOGV_EDIT_OPEN_CONTAC_OPER_COUNT_TIP"},
    {Param::kCloseContactorOperations,
     {603, 617},
     L"IDC_OPERLOGV_STATIC_CLOSE_CONOPR_CNT_LABEL",
     L"IDC_OPERLOGV_EDIT_CLOSE_CONTAC_OPER_COUNT_TIP"},
    {Param::kOpenCycles,
     {592, 594},
     L"IDC_OPERLOGV_STATIC_OPEN_CYCLE_CNT_LABEL",
     L"IDC_OPERLOGV_EDIT_OPEN_CYCLE_COUNT_TIP"},
    {Param::kCloseCycles,
     {593, 595},
     L"IDC_OPERLOGV_STATIC_CLOSE_CYCLE_CNT_LABEL",
     L"IDC_OPERLOGV_EDIT_CLOSE_CYCLE_COUNT_TIP"},
};

constexpr int kCounterPitch = 25;
constexpr int kCounterWidth = 108;
constexpr int kDialWidth = 108;

constexpr win::Box kUpper = Page::Top(Page::kContent, kControlMode.Bottom() - Page::kContent.y);
constexpr win::Box kLower = Page::Below(kUpper);
constexpr win::Box kTorque = Page::Cell(kLower, 0, 252);
constexpr win::Box kCounterArea = Page::Below(kUpper, kRight);
constexpr win::Box kVibration =
    Page::Cell(kLower, kTorque.width + Theme::kMargin, kCounterArea.x - kTorque.Right() - 2 * Theme::kMargin);

constexpr DashboardPage kPage{
    .setpoint = {540, 547, 544, L"TT_AD_DBV_STATIC_SETPOINT_BAR", L"TT_AD_DBV_STATIC_SETPOINT_BOX"},
    .position = {541, 548, 545, L"TT_AD_DBV_STATIC_POSITION_BAR", L"TT_AD_DBV_STATIC_POSITION_BOX"},
    .deviationPanel = 542,
    .deviation = {543, 546},
    .deviationTipKey = L"TT_AD_DBV_STATIC_DEVIATION_BOX",
    .miscellaneousPanel = 565,
    .operation = {566, 569},
    .voltage = {567, 570},
    .frequency = {568, 571},
    .torquePanel = 558,
    .openTorque = {559, 562},
    .closeTorque = {560, 563},
    .torque = {561, 564},
    .temperaturePanel = 584,
    .motor = {588, 589, 587},
    .compartment = {585, 590, 586},
    .operationModePanel = 550,
    .operationModes = {{{553, 552}, {554, 555}, {557, 556}}},
    .dtmMode = 551,
    .inputModePanel = 572,
    .inputModes = {{{580, 573}, {581, 574}, {582, 575}, {583, 576}}},
    .controlModePanel = 577,
    .controlModes = {{{578, 536}, {579, 537}}},
    .hubButtons = {533, 534, 535},
    .hubTipKeys = {L"TT_AD_DBV_BUTTON_ALARMS", L"TT_AD_DBV_BUTTON_DIAGNOSTICS", L"TT_AD_DBV_BUTTON_CONFIGURATION"},
    .soundButton = 539,
    .soundShown = true,
    .travelArea = Page::Column(kUpper, 0, 3),
    .temperatureArea = Page::Below(kMiscellaneous, Page::Column(kUpper, 1, 3)),
    .torqueArea = kTorque,
    .torqueIndent = kDialWidth + Theme::kGap,
};

} // namespace

CAdDashboard::CAdDashboard(CGlobalSupport& support) : CDashboardBase(support, kPage) {}

void CAdDashboard::Activate()
{
    m_exchange.ForgetGivingUp();
    CDashboardBase::Activate();
}

void CAdDashboard::Build()
{
    CDashboardBase::Build();
    m_torque = &AddDial(kTorqueDial, Page::Cell(CPanel::ContentOf(kTorque), 0, kDialWidth));

    AddPanel(kVibration, L"Vibration", kVibrationPanel);
    for (int column = 0; const DialRow& dial : kAccelerations) {
        m_accelerations.push_back(
            &AddDial(dial, Page::Cell(CPanel::ContentOf(kVibration), column++ * kDialWidth, kDialWidth)));
    }

    AddPanel(kCounterArea, L"");
    // Without a title, the counters stand in the middle of their panel.
    constexpr int kCountersHeight = (std::ssize(kCounters) - 1) * kCounterPitch + Theme::kFieldHeight;
    const win::Box row = Page::Row(kCounterArea, 0);
    const win::Box firstRow{row.x, kCounterArea.y + (kCounterArea.height - kCountersHeight) / 2, row.width, row.height};
    for (int line = 0; const Counter& counter : kCounters) {
        CAnalogOutput& box = Panels().AddReadout(firstRow.Shifted(0, line++ * kCounterPitch), kCounterWidth,
                                                 counter.ids, counter.key, counter.tipKey);
        box.SetUnitText(counter.unit);
        box.SetDecimals(0);
        m_counters.push_back(&box);
    }
}

CAngularGauge& CAdDashboard::AddDial(const DialRow& dial, const win::Box& area)
{
    const win::Box face = Page::Top(area, area.height - Theme::kFieldHeight);
    auto& gauge = AddWidget<CAngularGauge>(dial.ids.id, face, dial.tipKey);
    gauge.SetRange(0, dial.maximum);
    gauge.SetUnitText(dial.unit);
    gauge.SetDecimals(dial.decimals);

    auto& caption = AddWidget<CLabel>(dial.ids.label, {area.x, face.Bottom(), area.width, Theme::kFieldHeight});
    caption.SetTypeface(Theme::Typeface::Small);
    caption.SetAlignment(Align::Centre);
    caption.SetCaption(GetText(dial.key));
    return gauge;
}

void CAdDashboard::ShowTorque(double torque)
{
    CDashboardBase::ShowTorque(torque);
    m_torque->SetValue(torque);
}

PollTask CAdDashboard::ReadExtras()
{
    co_await Read(Param::kStrokeTime);
    co_await ReadPair(Param::kCloseContactorOperations, Param::kOpenContactorOperations);
    ShowOperationLog();
    // A board that has once left the request unanswered would hold up the position and the torque for the whole wait
    // in every round, so it is not asked again until the next visit.
    if (!m_exchange.HasGivenUp()) {
        try {
            co_await m_exchange.Fetch(kVibrationObject, 0, std::size(kAccelerations) * sizeof(std::uint16_t));
            ShowVibration();
        } catch (const std::exception&) {
            // The dials keep their values, and the alarms are read all the same.
        }
    }
    co_await Turn();
}

void CAdDashboard::OnExchangeStep(CRecordExchange::Step step)
{
    if (step == CRecordExchange::Step::RequestWritten) {
        SetPeriod(kResponseTime);
    } else if (step == CRecordExchange::Step::StateRead) {
        SetPeriod(kPeriod);
        RestartTimer();
    }
}

void CAdDashboard::ShowOperationLog() const
{
    for (std::size_t index = 0; index < m_counters.size(); ++index) {
        m_counters[index]->SetValue(Support().GetNumericValueDouble(kCounters[index].parameter));
    }
}

void CAdDashboard::ShowVibration() const
{
    CRecordReader reader(m_exchange.Response());
    for (CAngularGauge* gauge : m_accelerations) {
        gauge->SetValue(reader.Read<std::uint16_t>() * kMetresPerSecondSquared);
    }
}
