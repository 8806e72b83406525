/*
 * Defers work through a hidden message-only window, whose messages Windows delivers on the thread
 * that created it. Post queues a function and sends one message for it, Repeat sets a timer, and
 * Procedure runs the matching work. The queue has no lock, so calls belong on that same thread.
 */
#include "rig/common/Dispatcher.h"

#include "platform/com/Guard.h"

namespace rig {
namespace {

constexpr UINT kRunPosted = WM_APP;
constexpr UINT_PTR kTimer = 1;

} // namespace

Dispatcher::Dispatcher()
    : m_window(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
    if (!m_window) {
        com::ThrowLastError();
    }
    // The pointer must be in place before Procedure takes over, since Procedure reads it without a
    // check.
    SetWindowLongPtrW(m_window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
}

void Dispatcher::Post(std::function<void()> work)
{
    m_posted.push_back(std::move(work));
    PostMessageW(m_window.get(), kRunPosted, 0, 0);
}

void Dispatcher::Repeat(std::chrono::milliseconds period, std::function<void()> work)
{
    m_repeated = std::move(work);
    // Reusing the timer's id replaces the earlier period.
    SetTimer(m_window.get(), kTimer, static_cast<UINT>(period.count()), nullptr);
}

LRESULT CALLBACK Dispatcher::Procedure(HWND window, UINT message, WPARAM first, LPARAM second)
{
    if (message != kRunPosted && message != WM_TIMER) {
        return DefWindowProcW(window, message, first, second);
    }
    auto& self = *reinterpret_cast<Dispatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    com::Guard([&] {
        // Taken out first, because the work may pump, or destroy the dispatcher.
        std::function<void()> work = self.m_repeated;
        if (message == kRunPosted) {
            // Each message stands for one queued function, so the front is the oldest work posted.
            work = std::move(self.m_posted.front());
            self.m_posted.pop_front();
        }
        work();
    });
    return 0;
}

} // namespace rig
