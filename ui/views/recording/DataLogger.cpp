#include "ui/views/recording/DataLogger.h"

#include <cmath>

CDiagDataLogger::CDiagDataLogger(CGlobalSupport& support)
    : CDiagDataLogger(
          support, kPlainLogger,
          {.back = 453, .dashboard = 446, .start = 466, .stop = 465, .reset = 591, .save = 592, .load = 467})
{
}

CDiagDataLogger::CDiagDataLogger(CGlobalSupport& support, const LoggerKind& kind, const Buttons& buttons)
    : CPolledView(support, {L"IDC_DLOGV_LABEL_DATALOGGER", L"NavNode_DataLogger"}, {.period = kPeriod}),
      m_buttons(buttons),
      m_panel(*this, kind)
{
}

void CDiagDataLogger::Activate()
{
    CPolledView::Activate();
    EnableSettingsControls(false);
    Item(m_buttons.stop).Enable(false);
}

void CDiagDataLogger::OnStart()
{
    ShowRecording(true);
    m_panel.BeginRecording();
    ExpireBanner();
    Start(Record(m_panel.Interval(), m_panel.Duration()));
    RestartTimer();
}

PollTask CDiagDataLogger::TakeSample()
{
    // The supply voltage comes with the frequency.
    const std::vector<Param::Id> requested{Param::kSetpoint, Param::kPosition,         Param::kSupplyFrequency,
                                           Param::kTorque,   Param::kMotorTemperature, Param::kCompartmentTemperature};
    co_await ReadTogether(requested, requested.back());

    CGlobalSupport& values = Support();
    m_sample.setpoint = values.GetNumericValueU32(Param::kSetpoint);
    m_sample.position = values.GetNumericValueU32(Param::kPosition);
    m_sample.deviation = std::abs(m_sample.setpoint - m_sample.position);
    m_sample.supplyVoltage = values.GetNumericValueU16(Param::kSupplyVoltage);
    m_sample.torque = values.GetNumericValueU16(Param::kTorque);
    m_sample.motorTemperature = values.GetNumericValueDouble(Param::kMotorTemperature);
    m_sample.compartmentTemperature = values.GetNumericValueDouble(Param::kCompartmentTemperature);
}

void CDiagDataLogger::Build()
{
    m_panel.Build();
    AddBackButton(m_buttons.back, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(m_buttons.dashboard);
    AddActionButtons({
        {m_buttons.start, L"IDC_DLOGV_BUTTON_START", L"IDC_DLOGV_BUTTON_STARTTIP", [this] { OnStart(); }},
        {m_buttons.stop, L"IDC_DLOGV_BUTTON_STOP", L"IDC_DLOGV_BUTTON_STOPTIP", [this] { OnStop(); }},
        {m_buttons.reset, L"IDC_DLOGV_BUTTON_RESET", L"IDC_DLOGV_BUTTON_RESETTIP", [this] { m_panel.Clear(); }},
        {m_buttons.save, L"IDC_DLOGV_BUTTON_SAVE", L"IDC_DLOGV_BUTTON_SAVETIP",
         [this] { WithoutPolling([this] { m_panel.Save(); }); }},
        {m_buttons.load, L"IDC_DLOGV_BUTTON_LOAD", L"IDC_DLOGV_BUTTON_LOADTIP",
         [this] { WithoutPolling([this] { m_panel.Load(); }); }},
    });
}

PollTask CDiagDataLogger::ReadAll()
{
    SetPeriod(kPeriod);
    LoggerUnits units;
    co_await Read(Param::kAnalogScale);
    units.analogScale = Support().GetEnumIndex(Param::kAnalogScale);
    co_await Read(Param::kMotorTemperatureUnit);
    units.motorTemperature = Support().GetEnumValueU8(Param::kMotorTemperatureUnit);
    co_await Read(Param::kCompartmentTemperatureUnit);
    units.compartmentTemperature = Support().GetEnumValueU8(Param::kCompartmentTemperatureUnit);
    m_panel.SetDeviceUnits(units);
    ShowRecording(false);
}

PollTask CDiagDataLogger::Record(int interval, int duration)
{
    const int ticksPerSample = interval * 1000 / static_cast<int>(kPeriod);
    m_ticksCounted = ticksPerSample;
    for (int time = 0; time <= duration; time += interval) {
        co_await Pause(ticksPerSample - m_ticksCounted - 1);
        // The first tick takes the first sample, and also counts towards the second.
        m_ticksCounted = time == 0 ? 1 : 0;
        co_await TakeSample();
        m_panel.AddSamplePoints(time, m_sample);
    }
    ShowRecording(false);
}

void CDiagDataLogger::OnStop()
{
    ShowRecording(false);
    SetPeriod(kPeriod);
    ExpireBanner();
    StartIdling();
    RestartTimer();
}

void CDiagDataLogger::ShowRecording(bool recording) const
{
    EnableSettingsControls(!recording);
    Item(m_buttons.stop).Enable(recording);
}

void CDiagDataLogger::EnableSettingsControls(bool enable) const
{
    // Stop comes up in Start's place, and stays at hand while the recording runs.
    Item(m_buttons.start).Enable(enable, Item(m_buttons.stop));
    EnableItems({m_buttons.reset, m_buttons.save, m_buttons.load}, enable);
    m_panel.EnableTimeSettings(enable);
}
