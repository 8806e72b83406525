#pragma once

#include <span>

#include <windows.h>

// Waits that keep the thread's windows and its COM apartment alive. Anything may be called during them.
namespace Threading {

/// Dispatches the waiting messages, but drops keystrokes and clicks, and ends when a timer comes round again. A
/// WM_QUIT stays in the queue.
void PumpWaitingMessages();

/// WaitForMultipleObjects, pumping as above.
DWORD MsgWaitForObjects(std::span<const HANDLE> handles, bool waitAll, DWORD timeoutMs);

/// True when the handle was signalled in time.
bool WaitWithMessageLoop(HANDLE handle, DWORD timeoutMs = INFINITE);

/// Waits for the handle as COM waits in a call: the calls that come to this thread's apartment meanwhile are served.
/// True when the handle was signalled in time.
bool WaitServingCalls(HANDLE handle, DWORD timeoutMs = INFINITE);

} // namespace Threading
