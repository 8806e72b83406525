/*
 * Lets go of the two scope locks, early by hand or late from the destructor.
 */
#include "platform/thread/Locks.h"

#include <utility>

namespace Threading {

CScopedLock::CScopedLock(ILockable* lock) : m_lock(lock)
{
    if (m_lock) {
        m_lock->Lock();
    }
}

void CScopedLock::Release()
{
    // The pointer is cleared first, so the destructor's later call finds nothing to unlock.
    if (ILockable* lock = std::exchange(m_lock, nullptr)) {
        lock->Unlock();
    }
}

} // namespace Threading

void CAutoLock::Unlock() noexcept
{
    if (const Threading::CCriticalSection* section = std::exchange(m_section, nullptr)) {
        section->Leave();
    }
}
