// Every C++ allocation of a server comes from the process heap, as it does in a module built with the system's current
// C runtime. The older runtime that we link keeps a heap of its own, which reserves its own room to grow beside the
// process heap: under Wine, a 32-bit frame with a full bus of instances lost some 54 MB of address space to that room.
//
// The servers hand no C++ object to one another or to the frame, only COM interfaces, so a block is always freed by the
// module that allocated it. The over-aligned forms stay with the runtime, which pairs them among themselves. A block is
// aligned as the older runtime's malloc aligned it: to 8 bytes in 32 bit and 16 in 64 bit.

#include <new>

#include <windows.h>

void* operator new(std::size_t size)
{
    for (;;) {
        if (void* const block = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return ::operator new(size, nothrow);
}

void operator delete(void* block) noexcept
{
    if (block) {
        HeapFree(GetProcessHeap(), 0, block);
    }
}

void operator delete[](void* block) noexcept
{
    ::operator delete(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    ::operator delete(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    ::operator delete(block);
}
