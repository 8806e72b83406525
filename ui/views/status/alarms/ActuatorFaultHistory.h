#pragma once

#include "ui/views/status/indicators/MonitorView.h"

class CGrid;

/// The last ten fault events: a column for each, and a row for each fault.
class CActuatorFaultHistory final : public CMonitorView {
public:
    explicit CActuatorFaultHistory(CGlobalSupport& support) : CMonitorView(support, {L"NavNode_ActuatorFaultHistory"})
    {
    }

private:
    void Build() override;
    void InitFaultGrid(int rows);
    PollTask ReadValues() override;
    void ShowFaultTimeStamp(Param::Id id, int column);
    void ShowFaultColumnBits(Param::Id id, int column);

    CGrid* m_grid = nullptr;
};
