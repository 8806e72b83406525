#pragma once

#include "platform/com/Ptr.h"
#include "platform/thread/Thread.h"

#include <cstdint>
#include <memory>

class ICommunicationEventTarget;
struct IFdtCommunicationEvents;

/// In milliseconds.
struct EventThreadTimeouts {
    std::uint32_t start = 10'000;
    /// How long the owner waits for the thread to end.
    std::uint32_t stop = 5'000;
    /// How long the thread then stays for a frame that still holds the sink.
    std::uint32_t sinkRelease = 10'000;
};

/// An apartment of its own for the sink through which the frame answers, so that an answer gets through while its
/// caller is blocked. The thread may outlive this object.
class CEventThread {
public:
    /// The sink's events go to `afterwards` once `target` has gone.
    CEventThread(std::weak_ptr<ICommunicationEventTarget> target, std::shared_ptr<ICommunicationEventTarget> afterwards,
                 const EventThreadTimeouts& timeouts);
    ~CEventThread();

    /// Does nothing when the thread is running.
    void Start();
    /// For the calling thread. Null when the thread has none or the table cannot give it.
    com::Ptr<IUnknown> GetEventSink() const;

private:
    struct Shared;

    static void Run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> m_shared;
    Threading::ThreadInfo m_thread;
};
