#pragma once

#include "dtm/fdt/communication/EventApartment.h"
#include "platform/com/Ptr.h"

#include <cstdint>
#include <memory>
#include <mutex>

class ICommunicationEventTarget;

struct EventSinkSettings {
    /// How long the first start waits for the sink, in milliseconds.
    std::uint32_t startTimeoutMs = 10'000;
    std::shared_ptr<CEventApartment> apartment = CEventApartment::OfProcess();
};

/// The sink through which the frame answers, in the apartment that the DTMs share, so that an answer gets through
/// while its caller is blocked. The sink may outlive this object, for as long as the frame holds it.
class CEventSink {
public:
    /// The sink's events go to `afterwards` once `target` has gone.
    CEventSink(std::weak_ptr<ICommunicationEventTarget> target, std::shared_ptr<ICommunicationEventTarget> afterwards,
               EventSinkSettings settings);
    CEventSink(const CEventSink&) = delete;
    CEventSink& operator=(const CEventSink&) = delete;
    ~CEventSink();

    /// Does nothing when the sink is there. Throws when no thread or apartment can be had for it.
    void Start();
    /// For the calling thread. Null before the start; throws when the sink cannot be given.
    com::Ptr<IUnknown> GetEventSink() const;

private:
    std::weak_ptr<ICommunicationEventTarget> m_target;
    std::shared_ptr<ICommunicationEventTarget> m_afterwards;
    EventSinkSettings m_settings;
    mutable std::mutex m_mutex;
    com::Ptr<IUnknown> m_sink;
};
