/*
 * Formats a call into one string and appends it to a list guarded by a mutex, then tells the hook.
 */
#include "tests/dtm/support/CallLog.h"

#include <algorithm>
#include <iterator>
#include <utility>

void CallLog::Record(std::wstring_view name, std::initializer_list<std::wstring_view> arguments)
{
    std::wstring call = std::wstring(name) + L'(';
    std::wstring_view separator;
    for (const std::wstring_view argument : arguments) {
        // The separator is empty for the first argument alone, so two arguments give "Name(a, b)".
        call.append(std::exchange(separator, L", ")).append(argument);
    }
    call += L')';
    {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }
    // The mutex is free again here, so the hook may call Record, Get or Take without a deadlock.
    if (onCall) {
        onCall(call);
    }
}

CallLog::Calls CallLog::Get(std::wstring_view prefix) const
{
    const std::lock_guard lock(m_mutex);
    Calls matching;
    std::ranges::copy_if(m_calls, std::back_inserter(matching),
                         [&](const std::wstring& call) { return call.starts_with(prefix); });
    return matching;
}

CallLog::Calls CallLog::Take()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_calls, {});
}
