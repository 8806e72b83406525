#pragma once

#include "dtm/DeviceModel/parameters/ValueLimits.h"

/// The limits of the actuator's settings that follow from its type, its fittings, its size and other settings. They
/// stand beside the catalogue's ranges, and hold on every road, whichever view, document or transfer the value takes.
class CActuatorLimits final : public IValueLimits {
public:
    /// The one instance: the limits keep no state.
    static const CActuatorLimits& Instance();

    std::optional<CNumericRange> LimitOf(ParameterId id, const CLimitBasis& basis) const override;
    std::vector<ParameterId> BoundBy(ParameterId id) const override;
    std::span<const ParameterId> DeviceFacts() const override;
};
