#pragma once

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// The calls that fakes received, from any thread and in order, each as "Name(first, second)".
class CallLog {
public:
    using Calls = std::vector<std::wstring>;

    void Record(std::wstring_view name, std::initializer_list<std::wstring_view> arguments = {});

    /// The calls that begin with the prefix; all of them by default.
    Calls Get(std::wstring_view prefix = {}) const;
    /// All calls, which are then forgotten.
    Calls Take();

    /// Runs after each call has been recorded, on the caller's thread: the place to re-enter, to throw or to signal.
    std::function<void(const std::wstring& call)> onCall;

private:
    mutable std::mutex m_mutex;
    Calls m_calls;
};
