#include "rig/frame/SlowListener.h"

#include "rig/common/Pump.h"

#include "platform/com/Error.h"
#include "platform/com/Guard.h"
#include "platform/com/Variant.h"

#include <stdexcept>

namespace rig {

void SlowListener::FinalConstruct()
{
    com::Check(CoCreateFreeThreadedMarshaler(Unknown(), m_marshaler.Put()));
    // The marshaler's interface counts on this object, which holds the marshaler.
    com::Check(m_marshaler->QueryInterface(IID_IMarshal, reinterpret_cast<void**>(&m_marshal)));
    Unknown()->Release();
}

IUnknown* SlowListener::FindInterface(REFIID iid) noexcept
{
    return iid == IID_IMarshal ? m_marshal : Listener::FindInterface(iid);
}

void SlowListener::HoldUp(const Device& device)
{
    {
        const std::scoped_lock lock(m_lock);
        m_delivery = Delivery::ToHold;
    }
    m_marker.Send(device);
    const auto held = [this] {
        const std::scoped_lock lock(m_lock);
        return m_delivery == Delivery::Held;
    };
    if (!PumpUntil(held)) {
        LetGo();
        throw std::runtime_error("The DTM delivered no notification to hold");
    }
}

void SlowListener::LetGo()
{
    const std::scoped_lock lock(m_lock);
    m_delivery = Delivery::Free;
    m_changed.notify_all();
}

void SlowListener::LetThrough(const Device& device)
{
    LetGo();
    // The DTM delivers in the order in which it queues, so once the next notification is held, the others are through.
    HoldUp(device);
    LetGo();
}

STDMETHODIMP SlowListener::PrepareToRelease(VARIANT_BOOL* result)
{
    LetGo();
    return Listener::PrepareToRelease(result);
}

// On the DTM's notification thread.
STDMETHODIMP SlowListener::UpdateUI(LONG kind, VARIANT data)
{
    return com::Guard([&] {
        // Only the notification that HoldUp asked for: those queued before it go through, so that a test knows which
        // ones wait.
        if (!m_marker.Is({kind, com::Variant(data).ToText()})) {
            return;
        }
        std::unique_lock lock(m_lock);
        if (m_delivery == Delivery::ToHold) {
            m_delivery = Delivery::Held;
            // Bounded, so that a test that forgets to let go fails and does not hang the DTM. Once let go, the next
            // hold may have been asked for already.
            if (!m_changed.wait_for(lock, Patience(), [this] { return m_delivery != Delivery::Held; })) {
                m_delivery = Delivery::Free;
            }
        }
    });
}

} // namespace rig
