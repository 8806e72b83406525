/*
 * Builds predicates over the device facts from small templates, so that a table can hold each
 * condition as a plain function pointer. The named constants combine a trait of the actuator type
 * or a fitted option with others through Not and Either.
 */
#pragma once

#include "ui/shell/support/DeviceFacts.h"

/// Which actuators have a thing: the conditions that the rows of the views' tables name.
namespace Fitted {

using Condition = bool (*)(const DeviceFacts& device);

constexpr bool Always(const DeviceFacts&)
{
    return true;
}

// The trait is a template argument, not a captured value, which is what lets the result convert to
// a Condition.
template <bool (ActuatorType::*trait)() const>
constexpr bool OfType(const DeviceFacts& device)
{
    return (device.type.*trait)();
}

// One fitted option is enough. With no options listed, the fold over || gives false.
template <HardwareOption... options>
constexpr bool WithAny(const DeviceFacts& device)
{
    return (device.Has(options) || ...);
}

template <Condition condition>
constexpr bool Not(const DeviceFacts& device)
{
    return !condition(device);
}

template <Condition first, Condition second>
constexpr bool Either(const DeviceFacts& device)
{
    return first(device) || second(device);
}

// These must stay constexpr, because Not and Either take them as template arguments.
inline constexpr Condition kAdvanced = OfType<&ActuatorType::IsAdvanced>;
inline constexpr Condition kNotAdvanced = Not<kAdvanced>;
inline constexpr Condition kJW = OfType<&ActuatorType::IsJW>;
inline constexpr Condition kMotorController = OfType<&ActuatorType::HasMotorController>;
inline constexpr Condition kSentovix = OfType<&ActuatorType::HasSentovix>;
inline constexpr Condition kRunLoad = OfType<&ActuatorType::IsRVWithController>;

inline constexpr Condition kAnalogInput1 = WithAny<HardwareOption::AnalogInput1>;
inline constexpr Condition kAnalogInput2 = WithAny<HardwareOption::AnalogInput2>;
inline constexpr Condition kAnalogOutput1 = WithAny<HardwareOption::AnalogOutput1>;
inline constexpr Condition kAnalogOutput2 = WithAny<HardwareOption::AnalogOutput2>;
// An input or an output alone is enough for the board to count as fitted.
inline constexpr Condition kAnalogBoard1 = Either<kAnalogInput1, kAnalogOutput1>;
inline constexpr Condition kAnalogBoard2 = Either<kAnalogInput2, kAnalogOutput2>;
inline constexpr Condition kRelayBoard1 = WithAny<HardwareOption::DigitalOutput1>;
inline constexpr Condition kRelayBoard2 = WithAny<HardwareOption::DigitalOutput2>;
/// The third and the fourth output are either switches of the main board or relays of the first relay board.
inline constexpr Condition kFourOutputs = Either<kAdvanced, kRelayBoard1>;

} // namespace Fitted
