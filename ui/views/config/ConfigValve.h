#pragma once

#include "ui/views/config/ConfigView.h"

/// Which valve the actuator drives.
class CConfigValve final : public CConfigView {
public:
    explicit CConfigValve(CGlobalSupport& support);

private:
    void BuildPanels() override;
    PollTask ReadSettings() override;
    PollTask WriteSettings() override;
};
