#pragma once

#include "rig/actuator/BusMaster.h"
#include "rig/frame/Device.h"

#include <optional>

namespace rig {

/// The smallest plant: a frame, a bus with one simulated actuator, and that actuator's DTM with communication set.
class Plant {
public:
    explicit Plant(int typeCode);
    ~Plant();

    Frame& Host() const { return *m_frame; }
    Actuator& Station() const { return m_bus->Station(); }
    const Device& Dtm() const { return *m_device; }

    /// Replaces the DTM by one made from a saved project. When that cannot be loaded, the old one stays.
    void Load(const Bytes& project);
    /// The journals are for tests; here they would only grow.
    void ForgetHistory() const;

private:
    com::Ptr<Frame> m_frame = com::Make<Frame>();
    com::Ptr<BusMaster> m_bus;
    std::unique_ptr<Device> m_device;
    int m_projectsLoaded = 0;
};

} // namespace rig
