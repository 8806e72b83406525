#include "platform/window/MessageHook.h"

#include "platform/com/Guard.h"
#include "platform/com/Handles.h"
#include "platform/window/CallScope.h"

#include <map>
#include <mutex>
#include <vector>

namespace win {
namespace {

template <class Handler>
struct Hooks {
    using Handlers = std::vector<std::weak_ptr<Handler>>;
    struct OfThread {
        UniqueHook hook;
        Handlers handlers;
    };

    std::mutex mutex;
    std::map<DWORD, OfThread> threads;

    Handlers OfThisThread()
    {
        const std::scoped_lock lock(mutex);
        const auto found = threads.find(GetCurrentThreadId());
        return found == threads.end() ? Handlers() : found->second.handlers;
    }

    /// A handler may end any of the others.
    template <class... Arguments>
    void Call(Arguments&&... arguments)
    {
        com::Guard([&] {
            for (const auto& entry : OfThisThread()) {
                if (const auto handler = entry.lock()) {
                    (*handler)(arguments...);
                }
            }
        });
    }
};

using MessageHandler = MessageHook::Handler;
using FocusHandler = FocusHook::Handler;

template <class Handler>
Hooks<Handler>& HooksOf()
{
    static Hooks<Handler> hooks;
    return hooks;
}

LRESULT CALLBACK MessageProcedure(int code, WPARAM removal, LPARAM message)
{
    const CallScope scope;
    const LRESULT result = CallNextHookEx(nullptr, code, removal, message);
    if (code >= 0 && (removal & PM_REMOVE)) {
        HooksOf<MessageHandler>().Call(*reinterpret_cast<MSG*>(message));
    }
    return result;
}

LRESULT CALLBACK FocusProcedure(int code, WPARAM gaining, LPARAM losing)
{
    const CallScope scope;
    if (code == HCBT_SETFOCUS) {
        HooksOf<FocusHandler>().Call(reinterpret_cast<HWND>(gaining), reinterpret_cast<HWND>(losing));
    }
    return CallNextHookEx(nullptr, code, gaining, losing);
}

template <class Handler>
constexpr std::pair<int, HOOKPROC> kSystemHook{};
template <>
constexpr std::pair<int, HOOKPROC> kSystemHook<MessageHandler>{WH_GETMESSAGE, MessageProcedure};
template <>
constexpr std::pair<int, HOOKPROC> kSystemHook<FocusHandler>{WH_CBT, FocusProcedure};

} // namespace

template <class Handler>
ThreadHook<Handler>::ThreadHook(Handler handler) : m_handler(std::make_shared<Handler>(std::move(handler)))
{
    Hooks<Handler>& hooks = HooksOf<Handler>();
    const std::scoped_lock lock(hooks.mutex);
    if (!hooks.threads.contains(m_thread)) {
        const auto [type, procedure] = kSystemHook<Handler>;
        UniqueHook hook(SetWindowsHookExW(type, procedure, nullptr, m_thread));
        if (!hook) {
            com::ThrowLastError();
        }
        hooks.threads[m_thread].hook = std::move(hook);
    }
    hooks.threads[m_thread].handlers.push_back(m_handler);
}

template <class Handler>
ThreadHook<Handler>::~ThreadHook()
{
    Hooks<Handler>& hooks = HooksOf<Handler>();
    const std::scoped_lock lock(hooks.mutex);
    auto& handlers = hooks.threads[m_thread].handlers;
    std::erase_if(handlers, [this](const auto& entry) { return entry.lock() == m_handler; });
    if (handlers.empty()) {
        hooks.threads.erase(m_thread);
    }
}

template class ThreadHook<MessageHandler>;
template class ThreadHook<FocusHandler>;

} // namespace win
