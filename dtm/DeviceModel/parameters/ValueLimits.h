#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/DeviceModel/parameters/NumericOptions.h"

#include <optional>
#include <span>
#include <vector>

/// What a limit is judged by: the values of one image of a set, and what the device has told of itself. Nothing that
/// the device did not tell counts: where `device` is null, or a value of it is not known, a limit that depends on it
/// does not narrow the parameter's own range.
struct CLimitBasis {
    const IVirtualMemory& values;
    ValueImage image;
    /// The set in which the device's own values are kept, where they count.
    const IVirtualMemory* device = nullptr;
    /// The parameter whose entry into the device's set is judged: its value counts, whatever the set knew before.
    std::optional<ParameterId> entered;
};

/// The limits of numbers beyond their own ranges: those that follow from other values of the set or from the device.
/// Every road by which a value enters a set or goes to the device asks them, on the basis that it judges.
class IValueLimits {
public:
    virtual ~IValueLimits() = default;

    /// The raw range in which the value of `id` must lie on this basis; nothing where its own ranges say all.
    virtual std::optional<CNumericRange> LimitOf(ParameterId id, const CLimitBasis& basis) const = 0;
    /// The parameters whose limits depend on the value of `id`.
    virtual std::vector<ParameterId> BoundBy(ParameterId id) const = 0;
    /// The device's own values that the limits read. A transfer that is to be judged by the device it reaches has it
    /// tell those first.
    virtual std::span<const ParameterId> DeviceFacts() const = 0;
};
