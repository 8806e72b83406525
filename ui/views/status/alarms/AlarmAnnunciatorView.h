#pragma once

#include "ui/views/status/indicators/IndicatorPanel.h"
#include "ui/views/status/indicators/MonitorView.h"
#include "ui/views/common/Outputs.h"

/// The alarm panel: every fault and every warning, the outputs with their functions and states, and what drives the
/// monitor relay.
class CAlarmAnnunciatorView final : public CMonitorView {
public:
    explicit CAlarmAnnunciatorView(CGlobalSupport& support);

    void Activate() override;

private:
    /// One line of the relay table.
    struct OutputBoxes {
        CEditDisplay* function;
        CEditDisplay* action;
        CEditDisplay* state;
    };

    void Build() override;
    void BuildRelayTable();
    void BuildMonitorConditions();
    void BuildLegend();

    PollTask ReadAll() override;
    PollTask ReadValues() override;

    void ShowRelaySettings(const OutputBank& bank, std::size_t firstOutput);
    void ShowMonitorConditions(Param::Id settings);
    void ShowContactStates();

    CBoxPanel m_alarms;
    CBoxPanel m_warnings;
    std::array<OutputBoxes, kOutputCount> m_outputs{};
    CEditDisplay* m_monitorRelay = nullptr;
};
