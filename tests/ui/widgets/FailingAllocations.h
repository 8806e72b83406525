#pragma once

#include <cstddef>

/// While it lives, every allocation of this thread after the first so many throws std::bad_alloc, as when a long
/// recording finds no more memory.
class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t granted);
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();
};
