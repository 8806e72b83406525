#pragma once

#include "ui/views/common/recordings/StrokeTestOutcome.h"

/// Where a partial stroke test may go, in the units of the analog scale with this index.
namespace StrokeTarget {

double Propose(double position, double deadband);
/// Moves a target out of the deadband around the position, and then into the scale.
double Adjust(double target, double position, double deadband, int scaleIndex);
/// The actuator takes the target in percent, whatever its scale.
double ScaleToPercent(double target, int scaleIndex);

} // namespace StrokeTarget

/// Follows one partial stroke test, which the actuator runs by itself, through the statuses that it reports.
class CStrokeTestRun {
public:
    enum class Next { AskAgain, Sample, LastSample, End };

    /// The command has been sent.
    void OnStarted() { m_started = true; }
    void OnStopRequested() { m_stopRequested = true; }
    /// Takes the actuator's answer, which may hold any numbers.
    Next OnStatus(StrokeStatus status, StrokeResult result);
    /// Answers the time at which the sample is plotted.
    double OnSample(double torque);

    const StrokeOutcome& Outcome() const { return m_outcome; }
    double MaximumTorque() const { return m_maximumTorque; }

private:
    bool m_started = false;
    bool m_stopRequested = false;
    StrokeOutcome m_outcome;
    double m_time = 0;
    double m_maximumTorque = 0;
};
