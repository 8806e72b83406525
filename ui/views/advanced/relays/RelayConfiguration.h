#pragma once

#include "ui/views/advanced/relays/RelayGrid.h"

/// Shows and sets what drives each of the actuator's relays, and whether it is energized now.
class CAdConfigRelayConfiguration final : public CPolledView {
public:
    explicit CAdConfigRelayConfiguration(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    void ShowRelayLabels();
    void OnBoard1Click(GridCell cell) const;
    void OnApply();
    void OnRetrieve();
    void ExpectSettings();
    void UpdateInput() override;

    PollTask ReadAll() override { return ReadAll(m_editsOnRetry); }
    PollTask Idle() override;
    PollTask ReadAll(CRelayGrid::Edits edits);
    PollTask ReadSettings(CRelayGrid::Edits edits);
    PollTask ReadStates();
    PollTask RefreshStates();
    PollTask WriteSettings();

    void ShowRelayConfiguration(CRelayGrid::Edits edits);
    /// Answers what the switch now shows of the actuator's choice: a choice of the user's that is kept is not that.
    std::optional<int> ShowBoardEnable(int combo, Param::Id enabled, std::optional<int> shown,
                                       CRelayGrid::Edits edits) const;
    void ShowRelayStates() const;
    void ShowMonitorRelaySettings(CRelayGrid::Edits edits);

    /// Both answer false when the DTM's queue is full.
    bool WriteFirstBank() const;
    bool WriteSecondBank() const;
    void SetBoardEnable(int combo, Param::Id enabled) const;
    std::uint32_t MonitorRelayConditions() const;

    /// Without the first relay board, its relays' names go grey too; without the second, the whole table is disabled.
    CRelayGrid m_firstBank{Support(), 0, CRelayGrid::kLabel};
    CRelayGrid m_secondBank{Support(), kOutputsPerBank, CRelayGrid::kState};
    /// Apply or Retrieve waits for its reads.
    bool m_reading = true;
    /// What the reads after a communication error do with the user's changes: a Retrieve that the error cut short
    /// still discards them.
    CRelayGrid::Edits m_editsOnRetry = CRelayGrid::Edits::Kept;
    // What the boards' switches and the monitor relay's list showed when they were last filled from the actuator, so
    // that a choice of the user's can be told from one that was read.
    std::optional<int> m_shownBoard1Enable;
    std::optional<int> m_shownBoard2Enable;
    std::uint32_t m_shownConditions = 0;
};
