#pragma once

#include "platform/com/Module.h"

#include <functional>
#include <memory>
#include <vector>

namespace win {

/// Marks a stretch of code under which nothing may be deleted: any call out can re-enter and close the very view that
/// made it. Every message handler runs in one; a COM method that calls into windows opens its own.
class CallScope {
public:
    CallScope() noexcept;
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    /// Keeps the object until the thread's outermost scope ends, and lets go at once when there is none.
    /// Its destructor may so run after its owner's, and must not use what it borrowed from there.
    static void Retire(std::shared_ptr<void> object);
    /// Runs the step when the thread's outermost scope ends, before what was retired goes, and at once when there is
    /// no scope: what the handler does later in the same message is then done.
    static void Defer(std::function<void()> step);

private:
    com::ModuleLock m_lock;
    std::vector<std::function<void()>> m_deferred;
    std::vector<std::shared_ptr<void>> m_retired;
};

} // namespace win
