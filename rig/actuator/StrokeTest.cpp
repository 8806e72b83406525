/*
 * Runs the partial stroke test as a state machine driven by record 54 and reported in record 55. A
 * written start command hands the target to the drive, Advance then watches until the drive has no
 * target left, and Report publishes each change. m_target is set exactly while a test runs.
 */
#include "rig/actuator/StrokeTest.h"

#include <algorithm>
#include <cmath>

namespace rig {
namespace {

constexpr Field kCommand{54, 1};
constexpr Field kState{55, 1, 0};
constexpr Field kResult{55, 1, 1};
constexpr Field kGreatestTorque{55, 1, 2};

enum Command : std::uint32_t { StartCommand = 1, StopCommand };
enum State : std::uint32_t { InProgress = 1, Completed, Stopped };
enum Result : std::uint32_t { NoResult, Awaited, Passed, Failed };

/// In percent.
constexpr double kTolerance = 1;

} // namespace

void StrokeTest::OnWritten(Address address)
{
    if (address != kCommand.record) {
        return;
    }
    if (m_records.Number(kCommand) == StartCommand) {
        Start();
    } else if (m_records.Number(kCommand) == StopCommand && m_target) {
        // A stop without a running test is ignored, so the last result stays readable.
        m_drive.Stop();
        Report(Stopped, NoResult);
    }
}

void StrokeTest::Advance(Seconds)
{
    if (!m_target) {
        return;
    }
    const auto torque = static_cast<std::uint32_t>(std::lround(m_drive.Torque()));
    // Start has zeroed this number, so it holds the peak of the current test only.
    m_records.SetNumber(kGreatestTorque, std::max(torque, m_records.Number(kGreatestTorque)));
    if (!m_drive.HasTarget()) {
        // The drive may also have ended short of the target: for 50, a position of 49.2 passes and
        // 48.5 fails.
        Report(Completed, std::abs(m_drive.Position() - *m_target) <= kTolerance ? Passed : Failed);
    }
}

void StrokeTest::Start()
{
    m_records.SetNumber(kGreatestTorque, 0);
    if (!m_records.HasAny(field::kStatus, status::kKnobInRemote)) {
        return Report(Completed, Failed);
    }
    // The target is a float right behind the command byte: 01 42 48 00 00 starts a test to 50.
    m_target = FloatAt(m_records.Get(kCommand.record), kCommand.size);
    m_drive.MoveTo(*m_target);
    Report(InProgress, Awaited);
}

void StrokeTest::Report(std::uint32_t state, std::uint32_t result)
{
    if (state != InProgress) {
        m_target.reset();
    }
    m_records.SetNumber(kState, state);
    m_records.SetNumber(kResult, result);
    // Derived from m_target, so the reset above has to come first.
    m_records.SetBits(field::kStatus, status::kStrokeTestActive, m_target ? status::kStrokeTestActive : 0);
}

} // namespace rig
