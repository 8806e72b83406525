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
    void ShowFaultTimeStamp(std::uint32_t seconds, int column);
    void ShowFaultColumnBits(std::uint16_t faults, int column);
    /// An empty slot of the actuator's memory reads as a record of 1 January 1970 without faults.
    void ShowWhetherStored(bool stored, int column);

    CGrid* m_grid = nullptr;
};
