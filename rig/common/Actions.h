#pragma once

#include <exception>
#include <string>
#include <vector>

namespace rig {

void NoteActionFailure(const std::exception_ptr& failure);

/// Runs what a test has asked to happen inside a call from a server, such as an action of During or a dialog
/// handler. The rig can answer that call only with a failed result, which a server may well take in its stride, so
/// what the action throws is also kept until TakeActionFailures.
template <class Action>
auto RunAction(const Action& action) -> decltype(action())
{
    try {
        return action();
    } catch (...) {
        NoteActionFailure(std::current_exception());
        throw;
    }
}

/// What the actions have thrown since the last call, and forgets it.
std::vector<std::string> TakeActionFailures();

} // namespace rig
