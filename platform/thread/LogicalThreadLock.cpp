/*
 * Keeps a recursive lock that belongs to a COM logical thread id, not to a system thread. Lock
 * counts the caller as a waiter, then takes the lock or waits for m_free, which the last Unlock
 * sets if somebody waits. m_section guards the counters and the owner, and is let go before the
 * wait, during which COM calls are served.
 */
#include "platform/thread/LogicalThreadLock.h"

#include "platform/thread/MessageWait.h"

#include <stdexcept>

#include <objbase.h>

namespace Threading {

GUID CurrentLogicalThread()
{
    GUID id{};
    if (FAILED(CoGetCurrentLogicalThreadId(&id))) {
        throw std::runtime_error("::CoGetCurrentLogicalThreadId failed!");
    }
    return id;
}

void CLogicalThreadLock::Lock()
{
    const GUID id = CurrentLogicalThread();
    CAutoLock lock(m_section);
    // The caller counts itself first, so for a free lock m_waiters == 1 in CanEnter means that
    // nobody came before it.
    ++m_waiters;
    if (CanEnter(id)) {
        TakeOwnership(id);
        return;
    }
    lock.Unlock();
    WaitUntilFree(id);
}

void CLogicalThreadLock::Unlock()
{
    const CAutoLock lock(m_section);
    // Without waiters the old m_owner stays, but it is not consulted while m_recursions is 0. An
    // Unlock too many changes nothing.
    if (m_recursions > 0 && --m_recursions == 0 && m_waiters > 0) {
        ClearOwner();
        m_free.Set();
    }
}

bool CLogicalThreadLock::IsHeldByCurrentLogicalThread() const
{
    const GUID id = CurrentLogicalThread();
    const CAutoLock lock(m_section);
    return m_recursions > 0 && id == m_owner;
}

bool CLogicalThreadLock::CanEnter(const GUID& id) const
{
    // A free lock belongs to those who were waiting before the caller.
    return m_recursions == 0 ? m_waiters == 1 : id == m_owner;
}

void CLogicalThreadLock::TakeOwnership(const GUID& id)
{
    if (m_recursions == 0) {
        m_owner = id;
    }
    --m_waiters;
    ++m_recursions;
}

void CLogicalThreadLock::WaitUntilFree(const GUID& id)
{
    const bool released = WaitForEvent();
    const CAutoLock lock(m_section);
    if (released) {
        TakeOwnership(id);
        return;
    }
    // A signal that is already there must stay for the other waiters, if there are any.
    if (--m_waiters == 0) {
        m_free.Reset();
    }
    throw std::runtime_error("::WaitForEvent failed!");
}

bool CLogicalThreadLock::WaitForEvent() const
{
    return WaitServingCalls(m_free.GetHandle());
}

void CLogicalThreadLock::ClearOwner()
{
    m_owner = {};
}

} // namespace Threading
