#pragma once

#include "rig/frame/Device.h"
#include "rig/frame/Listener.h"
#include "rig/frame/Marker.h"

#include <condition_variable>
#include <mutex>

namespace rig {

/// A control that the DTM's notification thread calls directly, as it does one that needs no apartment of its own,
/// and that can keep that thread in one delivery as long as a test likes. Every notification queued behind the one held
/// waits meanwhile, whichever control it is for, as it does behind a slow control. It journals nothing. Make it with
/// com::Make, and register it after the controls whose notifications it is to hold up.
class SlowListener final : public Listener {
public:
    using Listener::Listener;

    /// Has the DTM send every control a notification, and pumps until this control is held in its delivery, or throws.
    /// What the DTM queued before it has been delivered by then; what it queues for any control from then on waits
    /// until LetGo.
    void HoldUp(const Device& device);
    /// Ends the delivery that is held, if one is.
    void LetGo();
    /// Ends the delivery that is held, and pumps until every notification that was queued behind it has been delivered.
    void LetThrough(const Device& device);

    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override;
    STDMETHODIMP UpdateUI(LONG kind, VARIANT data) override;

protected:
    void FinalConstruct() override;
    IUnknown* FindInterface(REFIID iid) noexcept override;

private:
    enum class Delivery { Free, ToHold, Held };

    com::Ptr<IUnknown> m_marshaler;
    IMarshal* m_marshal = nullptr;
    std::mutex m_lock;
    std::condition_variable m_changed;
    Delivery m_delivery = Delivery::Free;
    const Marker m_marker;
};

} // namespace rig
