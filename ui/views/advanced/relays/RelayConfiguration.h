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

    PollTask ReadAll() override;
    PollTask Idle() override;
    PollTask ReadSettings(CRelayGrid::Edits edits);
    PollTask ReadStates();
    PollTask RefreshStates();
    PollTask WriteSettings();

    void ShowRelayConfiguration(CRelayGrid::Edits edits);
    void ShowFirstBank(CRelayGrid::Edits edits);
    void ShowSecondBank(CRelayGrid::Edits edits);
    /// Answers what the switch now shows of the actuator's choice: a choice of the user's that is kept is not that.
    std::optional<int> ShowBoardEnable(int combo, Param::Id enabled, std::optional<int> shown,
                                       CRelayGrid::Edits edits) const;
    void ShowRelayStates() const;
    void ShowMonitorRelaySettings(CRelayGrid::Edits edits);

    /// What Apply writes of a bank's record, just after it has been read: the user's changes, and the rest as read.
    std::vector<CPollCycle::Setting> FirstBankSettings();
    std::vector<CPollCycle::Setting> SecondBankSettings();
    void AddBoardEnable(std::vector<CPollCycle::Setting>& settings, int combo, Param::Id enabled) const;
    std::uint32_t MonitorRelayConditions() const;
    std::uint32_t MonitorListBits() const;

    /// Without the first relay board, its relays' names go grey too; without the second, the whole table is disabled.
    CRelayGrid m_firstBank{Support(), 0, CRelayGrid::kLabel};
    CRelayGrid m_secondBank{Support(), kOutputsPerBank, CRelayGrid::kState};
    /// Apply or Retrieve waits for its reads.
    bool m_reading = true;
    /// What the next reads of all do with the user's changes: those after an activation, and after a Retrieve that a
    /// communication error cut short, discard them; those after another error keep them.
    CRelayGrid::Edits m_edits = CRelayGrid::Edits::Replaced;
    /// The actuator whose banks the rows were laid out for. A new connection leaves them as they are until the device
    /// that it reached has told its boards, and only another actuator's discard the user's changes.
    DeviceFacts m_laidOutFor;
    // What the boards' switches and the monitor relay's list showed of the actuator when they were last filled from
    // it, so that a choice of the user's can be told from one that was read.
    std::optional<int> m_shownBoard1Enable;
    std::optional<int> m_shownBoard2Enable;
    std::uint32_t m_shownConditions = 0;
};
