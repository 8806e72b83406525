#pragma once

#include "platform/com/Module.h"

#include <functional>
#include <memory>
#include <windows.h>

namespace win {

/// Sees every message that this thread takes from its queue, before it is dispatched: a guest has no say in the
/// host's message loop. All objects of a thread share one system hook, which goes with the last of them.
class MessageHook {
public:
    /// May change the message; turning it into WM_NULL consumes it.
    using Handler = std::function<void(MSG&)>;

    /// Throws when the hook cannot be installed.
    explicit MessageHook(Handler handler);
    ~MessageHook();

    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

private:
    com::ModuleLock m_lock;
    DWORD m_thread = GetCurrentThreadId();
    std::shared_ptr<Handler> m_handler;
};

} // namespace win
