#pragma once

#include "platform/thread/Event.h"
#include "platform/thread/Locks.h"

namespace Threading {

/// Names the chain of COM calls that the calling thread is serving.
GUID CurrentLogicalThread();

/// A lock that one chain of COM calls may take several times, over however many threads it runs.
/// Others wait their turn and serve COM calls meanwhile.
class CLogicalThreadLock final : public ILockable {
public:
    void Lock() override;
    void Unlock() override;
    /// Whether the chain of calls that the calling thread serves holds the lock, so that those who wait for it wait
    /// for that chain to return.
    bool IsHeldByCurrentLogicalThread() const;

private:
    bool CanEnter(const GUID& id) const;
    void TakeOwnership(const GUID& id);
    void WaitUntilFree(const GUID& id);
    bool WaitForEvent() const;
    void ClearOwner();

    CCriticalSection m_section;
    CEvent m_free{kAutoReset};
    GUID m_owner{};
    unsigned m_waiters = 0;
    unsigned m_recursions = 0;
};

} // namespace Threading
