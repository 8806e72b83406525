/*
 * Keeps a thread-local pointer to the first scope opened on the thread. Nested scopes leave it
 * alone, while Retire and Defer queue on that first scope, whose destructor empties both queues.
 */
#include "platform/window/CallScope.h"

#include "platform/com/Guard.h"

#include <utility>

namespace win {

namespace {
thread_local CallScope* outermost = nullptr;
}

CallScope::CallScope() noexcept
{
    if (!outermost) {
        outermost = this;
    }
}

CallScope::~CallScope()
{
    if (outermost != this) {
        return;
    }
    // A step may defer or retire more, and a destructor may retire further objects.
    while (!m_deferred.empty() || !m_retired.empty()) {
        // The queue is moved out first, because a step that defers another would grow the vector
        // under this loop.
        for (const auto& step : std::exchange(m_deferred, {})) {
            com::Guard(step);
        }
        std::vector<std::shared_ptr<void>> batch;
        // The batch dies at the end of this pass, when m_retired can already take what its
        // destructors retire.
        batch.swap(m_retired);
    }
    outermost = nullptr;
}

void CallScope::Retire(std::shared_ptr<void> object)
{
    if (outermost) {
        outermost->m_retired.push_back(std::move(object));
    }
}

void CallScope::Defer(std::function<void()> step)
{
    if (outermost) {
        outermost->m_deferred.push_back(std::move(step));
    } else {
        step();
    }
}

} // namespace win
