#pragma once

#include "ui/shell/support/DeviceFacts.h"

/// What the function of a relay means for its other settings, and which functions an actuator has.
namespace Relay {

/// The value of a function, as the actuator stores it.
using Function = std::uint32_t;

inline constexpr Function kNoFunction = 0;
inline constexpr Function kPosition = 3;
inline constexpr Function kRangeOpen = 47;
inline constexpr Function kRangeClose = 48;

constexpr bool HasPosition(Function function)
{
    return function == kPosition;
}

constexpr bool HasRange(Function function)
{
    return function == kRangeOpen || function == kRangeClose;
}

/// Whether a relay that is set to the function is shown, and whether the user can choose it. Every function that can
/// be chosen is shown.
bool IsShown(ActuatorType type, Function function);
bool IsOffered(ActuatorType type, Function function);

double LimitToStroke(double percent);

/// The stretch of the stroke over which a relay with one of the range functions is energized.
struct Range {
    Function function;
    double start;
    double stop;

    /// What becomes of an end that the user has entered: it stops at the other end, and at the ends of the stroke.
    double AcceptedStart() const;
    double AcceptedStop() const;
    /// As it is written. Of two ends in the wrong order, the higher one gives way.
    Range Checked() const;

private:
    bool IsReversed() const { return function == kRangeOpen ? start > stop : start < stop; }
};

} // namespace Relay
