#include "platform/window/CallScope.h"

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
    // A destructor may retire further objects.
    while (!m_retired.empty()) {
        std::vector<std::shared_ptr<void>> batch;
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

} // namespace win
