#pragma once

#include "platform/com/Handles.h"

#include <windows.h>

namespace Threading {

constexpr bool kManualReset = true;
constexpr bool kAutoReset = false;

/// A Win32 event. One that could not be created has a null handle.
class CEvent {
public:
    explicit CEvent(bool manualReset, bool signalled = false, const wchar_t* name = nullptr);

    bool Set() const;
    void Reset() const;
    /// True when the event was signalled in time. It serves no messages: not for the frame's thread.
    bool Wait(DWORD timeoutMs = INFINITE) const;
    HANDLE GetHandle() const;

private:
    win::UniqueHandle m_handle;
};

} // namespace Threading
