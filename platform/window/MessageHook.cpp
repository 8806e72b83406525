#include "platform/window/MessageHook.h"

#include "platform/com/Guard.h"
#include "platform/com/Handles.h"
#include "platform/window/CallScope.h"

#include <map>
#include <mutex>
#include <vector>

namespace win {
namespace {

using Handlers = std::vector<std::weak_ptr<MessageHook::Handler>>;

struct ThreadHook {
    UniqueHook hook;
    Handlers handlers;
};

std::mutex hooksMutex;
std::map<DWORD, ThreadHook> hooks;

Handlers HandlersOfThisThread()
{
    const std::scoped_lock lock(hooksMutex);
    const auto found = hooks.find(GetCurrentThreadId());
    return found == hooks.end() ? Handlers() : found->second.handlers;
}

LRESULT CALLBACK HookProcedure(int code, WPARAM removal, LPARAM message)
{
    const CallScope scope;
    const LRESULT result = CallNextHookEx(nullptr, code, removal, message);
    if (code >= 0 && (removal & PM_REMOVE)) {
        com::Guard([&] {
            // A handler may end any of the others.
            for (const auto& entry : HandlersOfThisThread()) {
                if (const auto handler = entry.lock()) {
                    (*handler)(*reinterpret_cast<MSG*>(message));
                }
            }
        });
    }
    return result;
}

} // namespace

MessageHook::MessageHook(Handler handler) : m_handler(std::make_shared<Handler>(std::move(handler)))
{
    const std::scoped_lock lock(hooksMutex);
    if (!hooks.contains(m_thread)) {
        UniqueHook hook(SetWindowsHookExW(WH_GETMESSAGE, HookProcedure, nullptr, m_thread));
        if (!hook) {
            com::ThrowLastError();
        }
        hooks[m_thread].hook = std::move(hook);
    }
    hooks[m_thread].handlers.push_back(m_handler);
}

MessageHook::~MessageHook()
{
    const std::scoped_lock lock(hooksMutex);
    Handlers& handlers = hooks[m_thread].handlers;
    std::erase_if(handlers, [this](const auto& entry) { return entry.lock() == m_handler; });
    if (handlers.empty()) {
        hooks.erase(m_thread);
    }
}

} // namespace win
