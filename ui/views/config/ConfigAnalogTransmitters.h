#pragma once

#include "ui/views/config/ConfigView.h"

/// The settings and the present values of the analog outputs that the actuator has.
class CConfigAnalogTransmitters final : public CConfigView {
public:
    explicit CConfigAnalogTransmitters(CGlobalSupport& support);

    void Activate() override;

private:
    void BuildPanels() override;
    PollTask ReadContext(Occasion occasion) override;
    PollTask ReadSettings() override;
    PollTask WriteSettings() override;
    bool HasSettings() const override;
    PollTask Idle() override;

    PollTask ReadOutputs();
};
