#pragma once

#include "rig/frame/Device.h"
#include "rig/frame/Listener.h"
#include "rig/frame/Marker.h"

namespace rig {

/// Finds out, through COM alone, when a DTM has nothing left to do. Several may settle one device in turns.
class Settler {
public:
    explicit Settler(const Device& device);
    ~Settler();

    Settler(const Settler&) = delete;
    Settler& operator=(const Settler&) = delete;

    /// Pumps until the DTM has worked off its queue and delivered its notifications, also those that the controls
    /// have caused meanwhile. Throws when that does not happen, as when the bus holds an answer back.
    void Settle();

private:
    /// Answers how many notifications have come since the last call, not counting markers.
    std::size_t AwaitNotifications();

    const Device& m_device;
    /// Under a name of its own, or it would get the notifications of an online control that is opened later; and one
    /// for each settler, because a DTM takes one control under each name.
    com::Ptr<Listener> m_listener;
    const Marker m_marker;
};

/// Pumps until the DTM's worker has finished all that was queued before, whatever its notifications do meanwhile.
/// Throws when that does not happen.
void AwaitWorker(const Device& device);

} // namespace rig
