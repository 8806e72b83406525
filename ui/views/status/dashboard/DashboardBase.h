#pragma once

#include "ui/views/common/polling/PolledView.h"
#include "ui/views/status/dashboard/DashboardPanels.h"
#include "ui/views/status/dashboard/DashboardSchedule.h"

/// What both dashboards do: keep their values fresh, each at its own pace, and in DTM mode let the user move the valve.
class CDashboardBase : public CPolledView {
public:
    void Activate() override;

protected:
    static constexpr UINT kPeriod = 200;

    CDashboardBase(CGlobalSupport& support, const DashboardPage& page);

    /// An override of any of these three calls this one too.
    void Build() override;
    virtual void ShowTorque(double torque) { m_panels.ShowTorque(torque); }
    /// Runs whenever what the user may do has changed.
    void UpdateInput() override;

    virtual bool ReportsFrequency(ActuatorType type) const = 0;
    /// Reads what only this dashboard shows; runs before each refresh of the banner.
    virtual PollTask ReadExtras() { return {}; }
    /// Whether a value under open/close control is an order at all.
    virtual bool IsDecisive(double) const { return true; }

    PollTask ReadPair(Param::Id first, Param::Id second) { return ReadTogether({first, second}, second); }
    void SwitchControlMode(bool positionControl);
    /// Only while the view takes input, which it does only in a scale that it knows.
    const SetpointScale& Scale() const { return *m_scale; }
    CDashboardPanels& Panels() { return m_panels; }

private:
    /// Everything once, each value then at its own pace: the input goes by the status too, whose knob may have left
    /// remote meanwhile.
    PollTask ReadAll() final;
    PollTask Idle() final;

    PollTask ReadPosition();
    PollTask ReadRemoteInputMode();
    PollTask ReadSupply();
    PollTask ReadTorqueSettings();
    PollTask ReadBanner();
    PollTask ReadSetpoint();
    void ShowStatus();

    void OnDtmModeButton();
    void SetDtmMode(bool on);
    void OnSetpointBarTrack();
    void OnSetpointCommit(double value);
    /// Takes up the polling, which rests during an input, with `task`.
    void EndInput(PollTask task);
    PollTask ApplySetpoint(double value);
    PollTask WriteControlMode(bool positionControl);
    bool HasPositionControl() const;
    /// What a value that the user has given comes to.
    double Target(double value) const;

    const DashboardPage& m_page;
    CDashboardPanels m_panels{*this, m_page};
    CDashboardSchedule m_schedule;

    /// Null while the actuator's scale is none that the view knows: a value entered in it would be taken in another.
    const SetpointScale* m_scale = &kSetpointScales.front();
    std::uint32_t m_controlFlags = 0;
    /// A setpoint entered meanwhile would be taken in the mode that is being left.
    bool m_switchingMode = false;
    bool m_dtmMode = false;
};
