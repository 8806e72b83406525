#pragma once

#include "rig/actuator/Drive.h"

namespace rig {

/// The partial stroke test: the valve travels to the target, and passes if it gets there.
class StrokeTest : public Behaviour {
public:
    StrokeTest(Records& records, Drive& drive) : m_records(records), m_drive(drive) {}

    void OnWritten(Address address) override;
    void Advance(Seconds elapsed) override;

private:
    void Start();
    void Report(std::uint32_t state, std::uint32_t result);

    Records& m_records;
    Drive& m_drive;
    /// While a test runs.
    std::optional<double> m_target;
};

} // namespace rig
