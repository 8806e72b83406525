#pragma once

#include "platform/thread/Locks.h"

#include <list>
#include <string>

class CTransferService;

/// The uploads, or the downloads, that the frame has asked for and whose end it awaits. It sees to it that a cancel
/// reaches the service only while that works on the transfer it names. Safe on any thread.
///
/// It keeps the frame's requests, queued or under way, not the offline set: whether a transfer has the set is for the
/// set's owner to say, which hears of a transfer only once the worker has begun it.
class CTransferList {
public:
    void Add(std::wstring_view invokeId);
    /// The service is about to work on this transfer, and learns of a cancel that came while it was queued.
    void Begin(std::wstring_view invokeId, CTransferService& service);
    void Remove(std::wstring_view invokeId);

    /// False when no transfer has that id.
    bool Cancel(std::wstring_view invokeId);
    /// Whether one that has not been cancelled waits in the queue or is under way.
    bool IsPending() const;

private:
    struct Transfer {
        std::wstring invokeId;
        bool cancelled = false;
        /// Null while the transfer is queued.
        CTransferService* service = nullptr;
    };

    Threading::CCriticalSection m_lock;
    std::list<Transfer> m_transfers;
};
