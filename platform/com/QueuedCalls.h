#pragma once

#include <windows.h>

namespace com {

/// To be called before a thread waits inside COM for another that may itself be waiting for this one. Under Wine such a
/// wait serves the calls in the queue only when a message arrives, and so never those that were there before it.
inline void RenewQueuedCalls() noexcept
{
    if (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) != 0) {
        PostMessageW(nullptr, WM_NULL, 0, 0);
    }
}

} // namespace com
