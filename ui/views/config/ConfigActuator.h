#pragma once

#include "ui/views/config/ConfigView.h"

class CTorqueBoostField;

/// The actuator's identity, its torque limits and its two-speed timers.
class CConfigActuator final : public CConfigView {
public:
    explicit CConfigActuator(CGlobalSupport& support);

private:
    void BuildPanels() override;
    PollTask ReadContext(Occasion) override;
    PollTask ReadSettings() override;
    PollTask WriteSettings() override;

    void ShowIdentity();
    void EnableTimers() const;

    bool m_hasTimers = false;
    CTorqueBoostField* m_boost = nullptr;
};
