#include "ui/views/status/dashboard/DashboardBase.h"

#include "ui/widgets/gauges/LinearGauge.h"
#include "ui/widgets/inputs/AnalogOutput.h"

namespace {

/// The period around a write.
constexpr UINT kWritePeriod = 500;

constexpr std::uint32_t kPositionControl = 0x04;
constexpr std::uint16_t kCloseCommand = 2;
constexpr std::uint16_t kOpenCommand = 3;

constexpr std::uint16_t kKnobInRemote = 0x20;
constexpr std::uint16_t kKnobInLocal = 0x40;
constexpr std::uint16_t kKnobInStop = 0x80;

struct Hub {
    int viewId;
    const wchar_t* key;
};

/// A picture of the online module.
constexpr WORD kSoundBitmap = 203;

constexpr Hub kHubs[] = {
    {ViewId::kAlarms, L"NavNode_Alarms"},
    {ViewId::kDiagnostics, L"NavNode_Diagnostics"},
    {ViewId::kConfiguration, L"NavNode_Configuration"},
};

} // namespace

CDashboardBase::CDashboardBase(CGlobalSupport& support, const DashboardPage& page)
    : CPolledView(support, {L"NavNode_DASHBOARD"},
                  {.period = kPeriod, .declined = PollOptions::Declined::LeaveForRoot}),
      m_page(page)
{
}

void CDashboardBase::Activate()
{
    CPolledView::Activate();
    for (const int button : m_page.hubButtons) {
        Item(button).Enable(!IsObserver());
    }
    if (IsObserver()) {
        Item(m_page.dtmMode).Enable(false);
    }
    SetDtmMode(m_dtmMode);
}

void CDashboardBase::Build()
{
    m_panels.Build();
    for (std::size_t hub = 0; hub < std::size(kHubs); ++hub) {
        AddNavigationButton(m_page.hubButtons[hub], kHubs[hub].viewId, kHubs[hub].key, m_page.hubTipKeys[hub]);
    }
    AddPictureButton(m_page.soundButton, kSoundBitmap, L"SOUND_TIP");
    Item(m_page.soundButton).Show(m_page.soundShown);
    OnClick(m_page.dtmMode, [this] { OnDtmModeButton(); });

    CAnalogOutput& box = m_panels.SetpointBox();
    m_panels.SetpointBar().OnPointerMoving([this] { OnSetpointBarTrack(); });
    m_panels.SetpointBar().OnPointerReleased([this, &box] { OnSetpointCommit(box.Value()); });
    m_panels.SetpointBar().OnDragCancelled([this] { EndInput(ReadSetpoint()); });
    box.OnValueEntered([this, &box] {
        m_panels.ShowSetpoint(Target(box.Value()));
        OnSetpointCommit(box.Value());
    });
}

void CDashboardBase::UpdateInput()
{
    const bool on = m_dtmMode && HasFreshReadings() && m_scale && !m_switchingMode;
    CAnalogOutput& box = m_panels.SetpointBox();
    box.SetAcceptsInput(on);
    box.SetBackgroundColour(on ? Theme::kSurface : Theme::kBlack);
    box.SetColour(on ? Theme::kBlack : Theme::kReadoutDigits);
    m_panels.SetpointBar().SetPointerMovable(on);
}

void CDashboardBase::SwitchControlMode(bool positionControl)
{
    m_schedule.HurryPosition();
    m_switchingMode = true;
    UpdateInput();
    Start(WriteControlMode(positionControl));
    SetPeriod(kPeriod);
    RestartTimer();
}

PollTask CDashboardBase::ReadAll()
{
    m_schedule = {};
    // A switch of the control mode that was under way has been broken off.
    m_switchingMode = false;

    co_await Read(Param::kAnalogScale);
    const std::optional<int> scale = Support().FindEnumIndex(Param::kAnalogScale);
    m_scale = scale ? &kSetpointScales.at(*scale) : nullptr;
    m_panels.ConfigureSetpointScales(m_scale);

    co_await Read(Param::kProfibusControl);
    m_controlFlags = Support().GetBitEnumValueULong(Param::kProfibusControl);
    m_panels.ShowControlMode(HasPositionControl());
    if (!HasPositionControl()) {
        co_await Read(Param::kCommand);
    }

    co_await Read(Param::kSerialNumber, Param::kActuatorId);
    co_await ReadSetpoint();
    co_await ReadPosition();
    co_await ReadRemoteInputMode();
    co_await Read(Param::kStatus);
    ShowStatus();
    co_await ReadSupply();
    co_await ReadTorqueSettings();
    co_await ReadBanner();
}

PollTask CDashboardBase::Idle()
{
    using enum CDashboardSchedule::Due;
    for (;;) {
        const CDashboardSchedule::Due due = m_schedule.OnIdleTick();
        if (due == Position) {
            co_await ReadPosition();
        } else {
            co_await Turn();
        }
        if (due == Setpoint) {
            co_await ReadSetpoint();
            co_await ReadBanner();
        } else if (due == Supply) {
            co_await ReadSupply();
        } else if (due == TorqueSettings) {
            co_await ReadTorqueSettings();
            co_await ReadRemoteInputMode();
        }
        co_await NextTick();
    }
}

PollTask CDashboardBase::ReadPosition()
{
    co_await Read(Param::kPosition);
    m_panels.ShowPosition();
    co_await Read(Param::kSetpointDeviation);
    m_panels.ShowDeviation();
    co_await Read(Param::kTorque);
    ShowTorque(Support().GetNumericValueU16(Param::kTorque));
}

PollTask CDashboardBase::ReadRemoteInputMode()
{
    co_await Read(Param::kRemoteInputMode);
    m_panels.ShowRemoteInputMode();
}

PollTask CDashboardBase::ReadSupply()
{
    co_await Read(Param::kSupplyFrequency);
    m_panels.ShowSupply(ReportsFrequency(Device().type));
    co_await ReadPair(Param::kMotorTemperature, Param::kMotorTemperatureUnit);
    m_panels.ShowMotorTemperature();
    co_await ReadPair(Param::kCompartmentTemperature, Param::kCompartmentTemperatureUnit);
    m_panels.ShowCompartmentTemperature();
}

PollTask CDashboardBase::ReadTorqueSettings()
{
    co_await Read(Param::kTorqueBoost, Param::kOpenTorqueSetting);
    m_panels.ShowTorqueSettings();
}

PollTask CDashboardBase::ReadBanner()
{
    co_await ReadExtras();
    co_await ReadTogether(Banner().AlarmStatusParameters(), CStatusBanner::kLastParameter);
    ShowStatus();
    Banner().UpdateStatusTexts();
    co_await Read(Param::kNamurIndications);
    Banner().UpdateModeLeds();
}

PollTask CDashboardBase::ReadSetpoint()
{
    SetPeriod(kPeriod);
    co_await Read(Param::kSetpoint);
    m_panels.ShowSetpoint(Support().GetNumericValueDouble(Param::kSetpoint));
}

void CDashboardBase::ShowStatus()
{
    using enum CDashboardPanels::OperationMode;
    const std::uint16_t status = Support().GetBitEnumValueU16(Param::kStatus);
    m_panels.ShowValveState(status);

    const bool remote = (status & kKnobInRemote) && m_panels.NetworkHasControl();
    if (remote || (status & (kKnobInLocal | kKnobInStop))) {
        m_panels.ShowOperationMode(remote ? Remote : status & kKnobInLocal ? Local : Stop);
        const bool mayCommand = remote && !IsObserver();
        Item(m_page.dtmMode).Enable(mayCommand);
        if (!mayCommand) {
            SetDtmMode(false);
        }
    }
}

void CDashboardBase::OnDtmModeButton()
{
    const bool wanted = Item<win::Button>(m_page.dtmMode).IsChecked();
    Ask(GetText(L"STARTDTMMODE"), [this, wanted](bool yes) { SetDtmMode(yes == wanted); });
}

void CDashboardBase::SetDtmMode(bool on)
{
    // The knob may have left remote while the user was being asked.
    const auto checkBox = Item<win::Button>(m_page.dtmMode);
    m_dtmMode = on && checkBox.IsEnabled();
    checkBox.SetChecked(m_dtmMode);
    UpdateInput();
}

void CDashboardBase::OnSetpointBarTrack()
{
    // Nothing is read while the pointer is in the user's hand, and an answer that is under way goes unheard.
    StopTimer(kTimer);
    Start({});
    const double value = m_scale->Clamp(m_panels.SetpointBar().PointerValue());
    m_panels.SetpointBar().SetPointerValue(Target(value));
    m_panels.SetpointBox().SetValue(value);
}

void CDashboardBase::OnSetpointCommit(double value)
{
    EndInput(ApplySetpoint(value));
}

void CDashboardBase::EndInput(PollTask task)
{
    if (!IsActive()) {
        return;
    }
    m_schedule.HurryPosition();
    Start(std::move(task));
    SetPeriod(kWritePeriod);
    RestartTimer();
}

PollTask CDashboardBase::ApplySetpoint(double value)
{
    const double target = Target(value);
    m_panels.ShowSetpoint(target);
    if (HasPositionControl()) {
        co_await Write(Param::kSetpoint, DoubleToBstr(target));
    } else if (IsDecisive(value)) {
        const std::uint16_t command = target > 0 ? kOpenCommand : kCloseCommand;
        // Another master, or the local panel, may have given a command since the latest that this view knows.
        co_await Read(Param::kCommand);
        if (command != Support().GetEnumValueU16(Param::kCommand)) {
            co_await Write(Param::kCommand, command);
        }
    }
    co_await NextTick();
    co_await ReadSetpoint();
}

PollTask CDashboardBase::WriteControlMode(bool positionControl)
{
    // The word carries other bits, which may have been set anew since it was read.
    std::uint32_t wanted = 0;
    co_await ReadAndWrite(Param::kProfibusControl, [this, positionControl, &wanted] {
        const std::uint32_t flags = Support().GetBitEnumValueULong(Param::kProfibusControl);
        wanted = positionControl ? flags | kPositionControl : flags & ~kPositionControl;
        return ULongToBstr(wanted);
    });
    m_controlFlags = wanted;
    m_panels.ShowControlMode(HasPositionControl());
    m_switchingMode = false;
    UpdateInput();
}

bool CDashboardBase::HasPositionControl() const
{
    return m_controlFlags & kPositionControl;
}

double CDashboardBase::Target(double value) const
{
    return HasPositionControl() ? m_scale->Clamp(value) : m_scale->Snap(value);
}
