#pragma once

#include <functional>

#include <windows.h>

namespace Threading {

/// A thread's handle and id. A plain value: somebody must call Close, once.
struct ThreadInfo {
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD id = 0;

    bool IsValid() const { return handle && handle != INVALID_HANDLE_VALUE; }
    void Close();
};

/// Runs the body on a new thread, which keeps the DLL loaded and logs what the body throws.
/// The result is not valid when no thread could be created.
ThreadInfo StartThread(std::function<unsigned()> body);

/// Starts threads on the member functions of a T.
template <class T>
class CThreadRunner {
public:
    static ThreadInfo Run(T* target, unsigned (T::*function)())
    {
        return StartThread([target, function] { return (target->*function)(); });
    }
};

enum class ComMode { None, SingleThreaded, MultiThreaded };

/// Keeps the calling thread in a COM apartment for a scope.
class [[nodiscard]] CApartment {
public:
    explicit CApartment(ComMode mode = ComMode::SingleThreaded);
    CApartment(const CApartment&) = delete;
    CApartment& operator=(const CApartment&) = delete;
    ~CApartment();

private:
    bool m_entered;
};

} // namespace Threading
