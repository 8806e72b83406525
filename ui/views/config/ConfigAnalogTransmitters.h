#pragma once

#include "ui/views/config/ConfigView.h"

class CPanel;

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

    /// Offers the settings of the transmitters that the actuator has, by the options as last read.
    void ShowFitted();
    PollTask ReadOutputs();

    /// One for each transmitter, in the order of the actuator's options.
    std::vector<CPanel*> m_panels;
};
