#pragma once

#include "platform/com/Module.h"

#include <functional>
#include <memory>
#include <windows.h>

namespace win {

/// A handler of one kind of hook of this thread. All objects of a kind and a thread share one system hook, which goes
/// with the last of them.
template <class Handler>
class ThreadHook {
public:
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;

protected:
    /// Throws when the hook cannot be installed.
    explicit ThreadHook(Handler handler);
    ~ThreadHook();

private:
    com::ModuleLock m_lock;
    DWORD m_thread = GetCurrentThreadId();
    std::shared_ptr<Handler> m_handler;
};

/// Sees every message that this thread takes from its queue, before it is dispatched: a guest has no say in the
/// host's message loop.
class MessageHook : public ThreadHook<std::function<void(MSG&)>> {
public:
    /// May change the message; turning it into WM_NULL consumes it.
    using Handler = std::function<void(MSG&)>;

    explicit MessageHook(Handler handler) : ThreadHook(std::move(handler)) {}
};

/// Sees every move of the focus between windows of this thread, just before it is made.
class FocusHook : public ThreadHook<std::function<void(HWND gaining, HWND losing)>> {
public:
    /// Either window may be null.
    using Handler = std::function<void(HWND gaining, HWND losing)>;

    explicit FocusHook(Handler handler) : ThreadHook(std::move(handler)) {}
};

} // namespace win
