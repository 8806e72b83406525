#pragma once

#include "dtm/DeviceModel/commands/CommandInitializerBase.h"

/// Puts the actuator's DP-V1 commands into the assembler's store, and tells the selector which parameter runs which.
class CProfibusCommandInitializer : public CCommandInitializerBase {
public:
    using CCommandInitializerBase::CCommandInitializerBase;

    /// Never throws. A failure is logged, and leaves the commands that were added before it.
    void Initialize() override;
};
