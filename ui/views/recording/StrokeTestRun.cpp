/*
 * Works out where a partial stroke test goes, and follows its course through the statuses polled.
 * The target functions keep no state, whereas a run does: `OnStatus` decides whether the view asks
 * again, samples or ends, and `OnSample` then moves on the plot time and the greatest torque.
 */
#include "ui/views/recording/StrokeTestRun.h"

#include "ui/views/common/recordings/AnalogScale.h"

#include <algorithm>
#include <cmath>

namespace {

/// How far beyond the deadband a test goes at least.
constexpr double kLeastTravel = 5;
constexpr double kHundredPercent = 100;
constexpr double kSamplePitch = 0.5;
/// A sample of exactly this torque never counts as the greatest.
constexpr double kUncountedTorque = 100;

} // namespace

double StrokeTarget::Propose(double position, double deadband)
{
    // From 40 with a deadband of 2 this gives 47. From 96 it would be 103, so the stroke goes down
    // instead, to 89.
    const double above = position + deadband + kLeastTravel;
    return above <= kHundredPercent ? above : position - deadband - kLeastTravel;
}

double StrokeTarget::Adjust(double target, double position, double deadband, int scaleIndex)
{
    // A target far enough away and within the scale has to come back unchanged, as the view
    // compares with == to learn whether it moved.
    if (std::abs(target - position) < std::abs(deadband) + kLeastTravel) {
        target = position + deadband + kLeastTravel;
    }
    const AnalogScale* scale = FindAnalogScale(scaleIndex);
    return scale ? std::clamp(target, 0.0, scale->fullScale) : target;
}

double StrokeTarget::ScaleToPercent(double target, int scaleIndex)
{
    const AnalogScale* scale = FindAnalogScale(scaleIndex);
    return scale ? Rescale(target, *scale, kPercentScale) : target;
}

CStrokeTestRun::Next CStrokeTestRun::OnStatus(StrokeStatus status, StrokeResult result)
{
    // When the user stops a test before it has begun, the actuator still tells of the one before.
    const bool neverBegun = status == StrokeStatus::NotStarted || (status == StrokeStatus::Completed && !m_started);
    // A run that had begun and reports Completed after a stop request is not caught here: it keeps
    // its result and gets a last sample.
    if (status == StrokeStatus::Stopped || (m_stopRequested && neverBegun)) {
        m_outcome = {StrokeStatus::Stopped, StrokeResult::Stopped};
        return Next::End;
    }
    if (status == StrokeStatus::Completed) {
        const bool judged = result == StrokeResult::Passed || result == StrokeResult::Failed;
        m_outcome = {status, judged ? result : StrokeResult::None};
        return Next::LastSample;
    }
    if (status == StrokeStatus::InProgress) {
        m_outcome.status = status;
        return m_stopRequested ? Next::AskAgain : Next::Sample;
    }
    return Next::AskAgain;
}

double CStrokeTestRun::OnSample(double torque)
{
    if (torque != kUncountedTorque) {
        m_maximumTorque = std::max(m_maximumTorque, torque);
    }
    // Advanced before it is answered, so the first sample is plotted at 0.5 and the second at 1.
    return m_time += kSamplePitch;
}
