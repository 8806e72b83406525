#pragma once

#include "platform/com/Guard.h"
#include "platform/com/Handles.h"

#include <cstdint>
#include <functional>

namespace Threading {

/// The system's number for a thread, which the log shows. Unique among the threads that run.
using ThreadId = std::uint32_t;

/// The calling thread's.
ThreadId CurrentThreadId() noexcept;

/// A thread that was started: its id, and its handle, which it owns. Closing it leaves the thread running.
class ThreadInfo {
public:
    ThreadInfo() = default;
    explicit ThreadInfo(win::UniqueHandle handle) noexcept;

    bool IsValid() const noexcept { return m_handle != nullptr; }
    explicit operator bool() const noexcept { return IsValid(); }
    /// Lent for waits and questions; it stays with this object.
    HANDLE GetHandle() const noexcept { return m_handle.get(); }
    ThreadId GetId() const noexcept { return m_id; }
    /// A handle of its own to the same thread, for a wait that must not end when this one is closed.
    /// Throws when the system refuses it.
    ThreadInfo Duplicate() const;
    /// Lets go of the thread. Another call does nothing.
    void Close() noexcept;

private:
    win::UniqueHandle m_handle;
    ThreadId m_id = 0;
};

/// Runs `body` on a new thread. Throws when no thread can be had.
///
/// Unlike std::thread, the thread keeps this module locked and loaded up to its last instruction, so it may outlive
/// whoever started it. `body` is destroyed on the thread, and an exception from it only ends the thread.
ThreadInfo StartThread(std::function<void()> body);
/// The same for a body that returns the exit code.
ThreadInfo StartThreadWithExitCode(std::function<HRESULT()> body);
/// The same for a caller that tests the result: it is not valid when no thread could be had.
ThreadInfo TryStartThread(std::function<void()> body) noexcept;

/// Starts threads on the member functions of a T, whose result is the exit code. The result is not valid when no
/// thread could be had.
template <class T>
class CThreadRunner {
public:
    static ThreadInfo Run(T* target, unsigned (T::*function)()) noexcept
    {
        return com::GuardOr(ThreadInfo(), [&] {
            return StartThreadWithExitCode([target, function] { return static_cast<HRESULT>((target->*function)()); });
        });
    }
};

} // namespace Threading
