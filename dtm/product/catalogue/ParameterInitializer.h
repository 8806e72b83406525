#pragma once

#include "dtm/DeviceModel/parameters/ParameterInitializerBase.h"

/// Creates the actuator's parameters in one parameter set, and with common services enters their names in the lookup.
class CParameterInitializer : public CParameterInitializerBase {
public:
    using CParameterInitializerBase::CParameterInitializerBase;

    /// Never throws. A failure ends the run without a word, and leaves the parameters that were created before it.
    void Initialize() override;
};
