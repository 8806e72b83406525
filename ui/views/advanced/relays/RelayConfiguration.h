#pragma once

#include "ui/views/advanced/relays/RelayGrid.h"

/// Shows and sets what drives each of the actuator's relays, and whether it is energized now.
class CAdConfigRelayConfiguration final : public CPolledView {
public:
    explicit CAdConfigRelayConfiguration(CGlobalSupport& support);

    void Activate() override;

private:
    /// What the view has yet to learn before it shows the actuator's settings.
    enum class Missing { Boards, Settings, Nothing };

    void Build() override;
    void ShowRelayLabels();
    void OnBoard1Click(GridCell cell) const;
    void OnApply();
    void OnRetrieve();
    void ExpectSettings();

    PollTask Begin() override;
    PollTask Idle() override;
    PollTask Resume() override;
    PollTask ReadSettings();
    PollTask ReadStates();
    PollTask RefreshStates();
    PollTask WriteSettings();

    void ShowRelayConfiguration();
    void ShowBoardEnable(int combo, Param::Id enabled) const;
    void ShowRelayStates() const;
    void ShowMonitorRelaySettings() const;

    /// Both answer false when the DTM's queue is full.
    bool WriteFirstBank() const;
    bool WriteSecondBank() const;
    void SetBoardEnable(int combo, Param::Id enabled) const;
    std::uint32_t MonitorRelayConditions() const;

    /// Without the first relay board, its relays' names go grey too; without the second, the whole table is disabled.
    CRelayGrid m_firstBank{Support(), 0, CRelayGrid::kLabel};
    CRelayGrid m_secondBank{Support(), kOutputsPerBank, CRelayGrid::kState};
    Missing m_missing = Missing::Boards;
};
