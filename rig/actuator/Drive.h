#pragma once

#include "rig/actuator/Behaviour.h"

#include <optional>

namespace rig {

/// The motor and the valve. Setpoints, commands and the network ESD give it a target, while the knob is in remote;
/// position, torque, status bits, deviation and counters follow as time advances. Positions are in percent open.
class Drive : public Behaviour {
public:
    static constexpr double kClosed = 0;
    static constexpr double kOpen = 100;

    explicit Drive(Records& records) : m_records(records) {}

    double Position() const;
    /// In percent of the rated torque; 0 at rest.
    double Torque() const;
    /// True until the target is reached or given up.
    bool HasTarget() const { return m_target.has_value(); }

    /// As an order from inside the actuator, whatever its knob and control mode.
    void MoveTo(double position);
    void Stop() { m_target.reset(); }

    /// What this valve takes to move: most at its seat, and a hump where the flow pushes on the disc.
    static double TorqueAt(double position, bool opening);

    void OnWritten(Address address) override;
    void Advance(Seconds elapsed) override;

private:
    void FollowSetpoint();
    void Obey(std::uint32_t command);
    void ShutDown();
    bool TakesOrders() const;

    void Travel(Seconds elapsed);
    std::uint32_t MotionBits() const;
    void Publish();

    double ToPercent(std::uint32_t counts) const;
    std::uint32_t ToCounts(double percent) const;

    Records& m_records;
    /// Finer than the record, and valid only while that still holds m_published.
    double m_position = 0;
    std::optional<std::uint32_t> m_published;
    std::optional<double> m_target;
    Seconds m_uncountedRunTime{};
};

} // namespace rig
