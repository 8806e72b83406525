/*
 * Wraps a Win32 event whose handle may be null, so Set and Wait report failure by their result.
 */
#include "platform/thread/Event.h"

namespace Threading {

CEvent::CEvent(bool manualReset, bool signalled, const wchar_t* name)
    : m_handle(CreateEventW(nullptr, manualReset, signalled, name))
{
}

bool CEvent::Set() const
{
    return SetEvent(GetHandle());
}

void CEvent::Reset() const
{
    ResetEvent(GetHandle());
}

bool CEvent::Wait(DWORD timeoutMs) const
{
    // A failed wait also gives false, so a null handle looks like a time-out, even with INFINITE.
    return WaitForSingleObject(GetHandle(), timeoutMs) == WAIT_OBJECT_0;
}

HANDLE CEvent::GetHandle() const
{
    return m_handle.get();
}

} // namespace Threading
