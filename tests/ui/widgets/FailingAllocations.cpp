#include "tests/ui/widgets/FailingAllocations.h"

#include <cstdlib>
#include <new>

// The program's own allocation functions, so that a test can make one fail. Outside a FailingAllocations they allocate
// as the runtime's do.

namespace {

thread_local bool t_failing = false;
thread_local std::size_t t_granted = 0;

} // namespace

FailingAllocations::FailingAllocations(std::size_t granted)
{
    t_granted = granted;
    t_failing = true;
}

FailingAllocations::~FailingAllocations()
{
    t_failing = false;
}

void* operator new(std::size_t size)
{
    if (t_failing && t_granted-- == 0) {
        t_granted = 0;
        throw std::bad_alloc();
    }
    if (void* const block = std::malloc(size ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
