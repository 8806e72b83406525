#pragma once

#include "platform/com/Handles.h"

#include <chrono>
#include <deque>
#include <functional>

namespace rig {

/// Runs work later on the thread that made it, from whichever message loop that thread is in by then.
class Dispatcher {
public:
    Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    /// Work that is still waiting when the dispatcher goes is dropped.
    void Post(std::function<void()> work);
    /// Runs `work` again and again, in place of what was repeated before.
    void Repeat(std::chrono::milliseconds period, std::function<void()> work);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second);

    std::deque<std::function<void()>> m_posted;
    std::function<void()> m_repeated;
    win::Unique<HWND, DestroyWindow> m_window;
};

} // namespace rig
