#pragma once

#include <coroutine>
#include <exception>
#include <utility>

/// A stretch of a view's dealings with the device, written as a coroutine that waits for ticks and values:
///
///     PollTask CConfigUnits::ReadUnits()
///     {
///         co_await Read(Param::kMotorTemperatureUnit);
///         ShowUnit();
///     }
///
/// It does nothing until it is awaited or handed to a CPollCycle. Destroying it abandons it wherever it waits, with
/// all the tasks that it awaits. Its parameters outlive the call, so it takes them by value.
class [[nodiscard]] PollTask {
public:
    struct promise_type {
        /// Goes on with whoever awaited the task.
        struct Return : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> task) const noexcept
            {
                return task.promise().caller;
            }
        };

        PollTask get_return_object() { return PollTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Return final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;
    };

    PollTask() = default;
    PollTask(PollTask&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, nullptr)) {}

    PollTask& operator=(PollTask other) noexcept
    {
        std::swap(m_coroutine, other.m_coroutine);
        return *this;
    }

    ~PollTask()
    {
        if (m_coroutine) {
            m_coroutine.destroy();
        }
    }

    /// Where the task begins.
    std::coroutine_handle<> Entry() const { return m_coroutine; }
    bool HasEnded() const { return m_coroutine && m_coroutine.done(); }
    bool HasFailed() const { return HasEnded() && m_coroutine.promise().failure; }

    bool await_ready() const noexcept { return !m_coroutine; }

    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) const noexcept
    {
        m_coroutine.promise().caller = caller;
        return m_coroutine;
    }

    void await_resume() const
    {
        if (HasFailed()) {
            std::rethrow_exception(m_coroutine.promise().failure);
        }
    }

private:
    explicit PollTask(std::coroutine_handle<promise_type> coroutine) : m_coroutine(coroutine) {}

    std::coroutine_handle<promise_type> m_coroutine;
};
