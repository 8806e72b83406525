#pragma once

#include "ui/views/config/ConfigView.h"

/// The units in which the actuator reports its temperatures.
class CConfigUnits final : public CConfigView {
public:
    explicit CConfigUnits(CGlobalSupport& support);

private:
    void BuildPanels() override;
    PollTask ReadSettings() override;
    PollTask WriteSettings() override;
};
