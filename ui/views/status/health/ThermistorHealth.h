#pragma once

#include "ui/views/status/indicators/MonitorView.h"

/// Says whether the motor's thermistor reports a fault, a warning or nothing.
class CBstThermistorhealth final : public CMonitorView {
public:
    explicit CBstThermistorhealth(CGlobalSupport& support) : CMonitorView(support, {L"NavNode_ThermistorHealth"}) {}

private:
    void Build() override;
    PollTask ReadValues() override;
    const wchar_t* StatusKey() const;
};
