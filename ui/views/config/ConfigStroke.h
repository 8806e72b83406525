#pragma once

#include "ui/views/config/ConfigView.h"

/// The open and the close stroke time of a JW actuator, within the limits of its size.
class CConfigStroke final : public CConfigView {
public:
    explicit CConfigStroke(CGlobalSupport& support);

private:
    void BuildPanels() override;
    PollTask ReadSettings() override { return ReadRecord(Param::kOpenStrokeTime); }
    PollTask WriteSettings() override { return WriteRecord(Param::kOpenStrokeTime); }
};
