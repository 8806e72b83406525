#pragma once

#include "platform/com/Handles.h"

#include <windows.h>

namespace Threading {

/// A Win32 mutex, for a lock that is waited for with a time-out.
class CMutex {
public:
    explicit CMutex(bool owned = false, const wchar_t* name = nullptr);

    /// True when the caller now owns it, even if its last owner ended without releasing it.
    bool Wait(DWORD timeoutMs) const;
    void Release() const;
    HANDLE GetHandle() const;

private:
    win::UniqueHandle m_handle;
};

} // namespace Threading
