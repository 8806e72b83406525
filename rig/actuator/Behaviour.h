#pragma once

#include "rig/actuator/Records.h"

#include <chrono>

namespace rig {

using Seconds = std::chrono::duration<double>;

/// One thing that an actuator does besides keeping its records. See Actuator::Add.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    /// The bus is about to read the record.
    virtual void OnRead(Address) {}
    /// The bus has written the record.
    virtual void OnWritten(Address) {}
    virtual void Advance(Seconds) {}
};

} // namespace rig
