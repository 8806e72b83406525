#pragma once

#include "ui/views/status/indicators/IndicatorPanel.h"
#include "ui/views/status/indicators/MonitorView.h"

/// The status word, the user inputs and outputs and the two network channels, as lamps.
class CStatusAnnunciator final : public CMonitorView {
public:
    explicit CStatusAnnunciator(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    PollTask ReadValues() override;

    CLampPanel m_status;
    CLampPanel m_userIo;
    CLampPanel m_network;
};
