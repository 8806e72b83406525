#pragma once

#include "platform/thread/Locks.h"

#include <list>
#include <string>

class CTransferService;

/// The uploads, or the downloads, that have been accepted and have not ended. It sees to it that a cancel reaches the
/// service only while that works on the transfer it names. Safe on any thread.
class CTransferList {
public:
    void Add(std::wstring_view invokeId);
    /// The service is about to work on this transfer, and learns of a cancel that came while it was queued.
    void Begin(std::wstring_view invokeId, CTransferService& service);
    void Remove(std::wstring_view invokeId);

    /// False when no transfer has that id.
    bool Cancel(std::wstring_view invokeId);
    /// Whether there is one that has not been cancelled.
    bool IsRunning() const;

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
