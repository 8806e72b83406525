/*
 * Moves a simulated valve towards a target and mirrors it in the records. Writes to the setpoint
 * or command record only set or clear m_target; the valve moves in Advance, which settles the
 * position, gives up a target that is reached or blocked by a fault, travels and publishes. Scale,
 * stroke times, knob and faults are read from the records at each use, so a change there takes
 * effect without notice to this class.
 */
#include "rig/actuator/Drive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace rig {
namespace {

enum Command : std::uint32_t { StopCommand = 1, CloseCommand, OpenCommand, EndEsd, StartEsd };
enum EsdAction : std::uint32_t { EsdStop = 1, EsdClose, EsdOpen, EsdPosition };

constexpr std::uint32_t kPositionControl = 0x0004;
/// Valve jam, over torque, motor over temperature and phase lost.
constexpr std::uint32_t kStallingFaults = 0x003A;

constexpr std::uint32_t kOpeningBits = status::kOpening | status::kOpenContactor;
constexpr std::uint32_t kClosingBits = status::kClosing | status::kCloseContactor;
constexpr std::uint32_t kMotionBits =
    kOpeningBits | kClosingBits | status::kOpened | status::kClosed | status::kStoppedMidTravel;

double FullScale(const Records& records)
{
    constexpr std::array<double, 3> kScales = {100, 255, 4095};
    // Scale 0 gives 100, 1 gives 255, and 2 or anything above it 4095.
    return kScales[std::min<std::size_t>(records.Number(field::kScale), kScales.size() - 1)];
}

// A bell curve: the full height at the centre, about 37 % of it one width away.
double Hump(double position, double centre, double width, double height)
{
    return height * std::exp(-std::pow((position - centre) / width, 2));
}

} // namespace

double Drive::Position() const
{
    const std::uint32_t counts = m_records.Number(field::kPosition);
    // A record that differs from m_published was set from elsewhere and wins over m_position.
    // Before the first Publish, m_published is empty, so the record counts then too.
    return counts == m_published ? m_position : ToPercent(counts);
}

double Drive::Torque() const
{
    return m_target ? TorqueAt(Position(), *m_target > Position()) : 0;
}

void Drive::MoveTo(double position)
{
    m_target = std::clamp(position, kClosed, kOpen);
}

// Opening from the seat takes about 18 + 38 = 56, closing onto it 62, and opening through 68 %
// about 18 + 14 = 32.
double Drive::TorqueAt(double position, bool opening)
{
    constexpr double kFriction = 18;
    const double seat = Hump(position, kClosed, 6, opening ? 38 : 44);
    const double flow = Hump(position, 68, 18, opening ? 14 : 7);
    return kFriction + seat + flow;
}

void Drive::OnWritten(Address address)
{
    if (address == field::kSetpoint.record) {
        FollowSetpoint();
    } else if (address == field::kCommand.record) {
        Obey(m_records.Number(field::kCommand));
    }
}

void Drive::Advance(Seconds elapsed)
{
    m_position = Position();
    // A target equal to the position is dropped here, before Travel could count a contactor
    // operation. A fault drops it for good: clearing the fault does not resume the move.
    if (m_target == m_position || m_records.HasAny(field::kFaults, kStallingFaults)) {
        Stop();
    }
    if (m_target) {
        Travel(elapsed);
    }
    Publish();
}

void Drive::FollowSetpoint()
{
    if (TakesOrders() && m_records.HasAny(field::kControl, kPositionControl)) {
        MoveTo(ToPercent(m_records.Number(field::kSetpoint)));
    }
}

// The ESD commands work whatever the knob says. While the ESD bit is set, TakesOrders turns down
// setpoints, stop, open and close; EndEsd clears the bit and stops the valve where it is. Open and
// close also need position control to be off.
void Drive::Obey(std::uint32_t command)
{
    if (command == StartEsd || command == EndEsd) {
        m_records.SetBits(field::kStatus, status::kNetworkEsd, command == StartEsd ? status::kNetworkEsd : 0);
        command == StartEsd ? ShutDown() : Stop();
    } else if (command == StopCommand && TakesOrders()) {
        Stop();
    } else if ((command == CloseCommand || command == OpenCommand) && TakesOrders() &&
               !m_records.HasAny(field::kControl, kPositionControl)) {
        MoveTo(command == OpenCommand ? kOpen : kClosed);
    }
}

void Drive::ShutDown()
{
    // An action outside these four leaves the present target alone. The ESD position is in
    // percent, not in counts, and MoveTo clamps it.
    switch (m_records.Number(field::kEsdAction)) {
    case EsdStop:
        return Stop();
    case EsdClose:
        return MoveTo(kClosed);
    case EsdOpen:
        return MoveTo(kOpen);
    case EsdPosition:
        return MoveTo(FloatAt(m_records.Get(record::kEsdPosition), 0));
    }
}

bool Drive::TakesOrders() const
{
    return m_records.HasAny(field::kStatus, status::kKnobInRemote) &&
           !m_records.HasAny(field::kStatus, status::kNetworkEsd);
}

void Drive::Travel(Seconds elapsed)
{
    const bool opening = *m_target > m_position;
    // The bits still show the last Publish, so an operation is counted when a move starts or
    // reverses, not at each step.
    if (!m_records.HasAny(field::kStatus, opening ? status::kOpenContactor : status::kCloseContactor)) {
        m_records.Increase(opening ? field::kOpenContactorOperations : field::kCloseContactorOperations);
    }

    // The time for the full 0 to 100 %, at least 1 s to avoid dividing by zero. With 20 s, going
    // from 40 to 30 % needs 2 s, and 1 s gets to 35 %.
    const Seconds stroke(std::max(1u, m_records.Number(opening ? field::kOpenStrokeTime : field::kCloseStrokeTime)));
    const Seconds needed = stroke * std::abs(*m_target - m_position) / kOpen;
    if (elapsed < needed) {
        m_position += (opening ? kOpen : -kOpen) * elapsed / stroke;
    } else {
        // Lands exactly on the target, which makes the comparisons with the end positions below
        // reliable.
        m_position = *std::exchange(m_target, std::nullopt);
        if (m_position == kOpen || m_position == kClosed) {
            m_records.Increase(opening ? field::kOpenCycles : field::kCloseCycles);
        }
    }

    // Time after arrival is not run time. The fraction is carried over: three steps of 0.4 s add
    // one second and leave 0.2.
    m_uncountedRunTime += std::min(elapsed, needed);
    const auto whole = std::chrono::floor<std::chrono::seconds>(m_uncountedRunTime);
    m_records.Increase(field::kMotorRunTime, static_cast<std::uint32_t>(whole.count()));
    m_uncountedRunTime -= whole;
}

std::uint32_t Drive::MotionBits() const
{
    if (m_target) {
        return *m_target > m_position ? kOpeningBits : kClosingBits;
    }
    return m_position >= kOpen ? status::kOpened : m_position <= kClosed ? status::kClosed : status::kStoppedMidTravel;
}

void Drive::Publish()
{
    // Remembered along with the record so that Position can keep the finer value: 33.4 % is
    // published as 33 on the percent scale, yet travel goes on from 33.4.
    m_published = ToCounts(m_position);
    m_records.SetNumber(field::kPosition, *m_published);
    m_records.SetNumber(field::kTorque, ToCounts(Torque()));
    m_records.SetBits(field::kStatus, kMotionBits, MotionBits());

    const double deviation = std::abs(ToPercent(m_records.Number(field::kSetpoint)) - m_position);
    m_records.Set(record::kDeviation, F32(static_cast<float>(deviation)));
}

double Drive::ToPercent(std::uint32_t counts) const
{
    return std::min(kOpen, counts * kOpen / FullScale(m_records));
}

// Rounds to the nearest count: 50 % on the 255 scale is 127.5 and becomes 128.
std::uint32_t Drive::ToCounts(double percent) const
{
    return static_cast<std::uint32_t>(std::lround(percent * FullScale(m_records) / kOpen));
}

} // namespace rig
