/*
 * Wraps a Win32 mutex, which belongs to a thread: Release must run on the thread that owns it,
 * once for each Wait that succeeded.
 */
#include "platform/thread/Mutex.h"

namespace Threading {

CMutex::CMutex(bool owned, const wchar_t* name) : m_handle(CreateMutexW(nullptr, owned, name)) {}

bool CMutex::Wait(DWORD timeoutMs) const
{
    const DWORD result = WaitForSingleObject(GetHandle(), timeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void CMutex::Release() const
{
    ReleaseMutex(GetHandle());
}

HANDLE CMutex::GetHandle() const
{
    return m_handle.get();
}

} // namespace Threading
