#pragma once

#include "ui/views/status/indicators/MonitorView.h"

/// The actuator's counters of run time, cycles and operations.
class CDiagOperationLog final : public CMonitorView {
public:
    explicit CDiagOperationLog(CGlobalSupport& support) : CMonitorView(support, {L"NavNode_OperationalLog"}) {}

private:
    void Build() override;
    PollTask ReadValues() override;
    void RefreshCounters();
};
