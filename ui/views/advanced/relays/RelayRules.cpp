/*
 * Decides by actuator type which relay functions a table shows and which the user can choose, and
 * keeps the two ends of a range in order. The functions hold no state, so a caller passes in the
 * type and function or a Range and gets an answer back.
 */
#include "ui/views/advanced/relays/RelayRules.h"

#include <algorithm>

namespace Relay {
namespace {

constexpr Function kAtHome = 33;
constexpr Function kAtFirstPort = 34;
constexpr Function kAtLastPort = 40;
constexpr Function kLocalOperation = 42;
constexpr Function kRemoteOperation = 43;
constexpr Function kUserIndicators = 49;
constexpr Function kUserRelaySetting = 50;

constexpr bool IsBetween(Function function, Function first, Function last)
{
    return function >= first && function <= last;
}

constexpr bool IsMultiPort(Function function)
{
    return IsBetween(function, kAtHome, kAtLastPort);
}

} // namespace

bool IsShown(ActuatorType type, Function function)
{
    // A function that the user can choose must show once it is read back, or the next Apply would not send it.
    if (type.IsAdvanced()) {
        // The function kAtHome is shown here although IsOffered leaves it out; 34 to 40 are
        // neither shown nor offered.
        return !IsBetween(function, kAtFirstPort, kAtLastPort);
    }
    if (type.IsJW()) {
        return function != kNoFunction && function <= kRemoteOperation;
    }
    return !type.IsRV() || (!IsMultiPort(function) && function < kUserRelaySetting);
}

bool IsOffered(ActuatorType type, Function function)
{
    if (type.IsAdvanced()) {
        return !IsMultiPort(function);
    }
    if (type.IsJW()) {
        // kRemoteOperation, one above this limit, is shown when it is read but cannot be chosen.
        return function <= kLocalOperation;
    }
    return !type.IsRV() || (!IsMultiPort(function) && !IsBetween(function, kUserIndicators, kUserRelaySetting));
}

double LimitToStroke(double percent)
{
    constexpr double kFullyOpen = 100;
    return std::clamp(percent, 0.0, kFullyOpen);
}

// Ends in the wrong order take the value of the other end: for kRangeOpen, a start of 70 with a
// stop of 60 is accepted as 60. Equal ends count as in order.
double Range::AcceptedStart() const
{
    return LimitToStroke(IsReversed() ? stop : start);
}

double Range::AcceptedStop() const
{
    return LimitToStroke(IsReversed() ? start : stop);
}

Range Range::Checked() const
{
    // Reversed ends both fall to the lower one: kRangeOpen from 70 to 40 becomes 40 to 40, and
    // kRangeClose from 20 to 50 becomes 20 to 20.
    const double lower = std::min(start, stop);
    return {function, LimitToStroke(IsReversed() ? lower : start), IsReversed() ? lower : stop};
}

} // namespace Relay
