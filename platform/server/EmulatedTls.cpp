// The thread-local variables of a server, in place of the compiler runtime's emulation of them.
//
// The compiler reaches a thread_local through __emutls_get_address with a control record of the variable. The runtime's
// own emulation keeps each thread's variables under a key of the threading runtime, whose destructor frees them when
// the thread ends. The threading runtime is shared and outlives the server (KestrovaneThreads.dll): a destructor left
// with it would be called after the server is gone. So each server keeps its threads' variables in a thread-local slot
// of its own, frees a thread's variables when the loader says that the thread ends, and the slot and every thread's
// variables when it is unloaded. Nothing of it stays with the threading runtime or the system.
//
// Thread-local objects with destructors would be registered with the threading runtime (__cxa_thread_atexit) for the
// same end; a DLL of ours is linked so that such an object fails the link (kestrovane_unloadable).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <windows.h>

namespace {

/// The compiler's control record of a thread-local variable.
struct Variable {
    std::size_t size;
    std::size_t align;
    union {
        /// The variable's number among those of the server, from 1; 0 until its first use.
        std::uintptr_t offset;
        void* ptr;
    } loc;
    /// The variable's first value; null for zeros.
    void* templ;
};

/// A thread's variables, in the list of all threads that have used one.
struct Thread {
    Thread* previous;
    Thread* next;
    std::size_t count;
    /// Each variable's block, by its number less 1, or null until the thread uses it.
    void** blocks;
};

SRWLOCK lock = SRWLOCK_INIT;
/// Under the lock.
Thread* threads = nullptr;
std::uintptr_t numbered = 0;
/// Taken under the lock at the first use.
DWORD slot = TLS_OUT_OF_INDEXES;
/// Set when the process ends: its other threads are gone, perhaps in the middle of a change of the list.
bool processEnds = false;

void* Allocate(std::size_t size)
{
    void* const block = HeapAlloc(GetProcessHeap(), 0, size);
    if (!block) {
        std::abort();
    }
    return block;
}

void Free(void* block)
{
    HeapFree(GetProcessHeap(), 0, block);
}

/// A block for the variable, aligned as it asks, with the address of the allocation just before it.
void* NewBlock(const Variable& variable)
{
    const std::size_t align = variable.align > sizeof(void*) ? variable.align : sizeof(void*);
    auto* const allocation = static_cast<std::byte*>(Allocate(variable.size + align + sizeof(void*)));
    const auto start = reinterpret_cast<std::uintptr_t>(allocation + sizeof(void*));
    auto* const block = reinterpret_cast<void**>((start + align - 1) & ~(align - 1));
    block[-1] = allocation;
    if (variable.templ) {
        std::memcpy(block, variable.templ, variable.size);
    } else {
        std::memset(block, 0, variable.size);
    }
    return block;
}

void FreeThread(Thread* thread)
{
    for (std::size_t index = 0; index < thread->count; ++index) {
        if (thread->blocks[index]) {
            Free(static_cast<void**>(thread->blocks[index])[-1]);
        }
    }
    Free(thread->blocks);
    Free(thread);
}

/// The variable's number, and the slot.
std::uintptr_t NumberOf(Variable& variable)
{
    std::uintptr_t offset = __atomic_load_n(&variable.loc.offset, __ATOMIC_ACQUIRE);
    if (offset == 0 || __atomic_load_n(&slot, __ATOMIC_ACQUIRE) == TLS_OUT_OF_INDEXES) {
        AcquireSRWLockExclusive(&lock);
        if (slot == TLS_OUT_OF_INDEXES) {
            const DWORD taken = TlsAlloc();
            if (taken == TLS_OUT_OF_INDEXES) {
                // As the runtime's own emulation does: a variable has no other way to fail.
                std::abort();
            }
            __atomic_store_n(&slot, taken, __ATOMIC_RELEASE);
        }
        offset = variable.loc.offset;
        if (offset == 0) {
            offset = ++numbered;
            __atomic_store_n(&variable.loc.offset, offset, __ATOMIC_RELEASE);
        }
        ReleaseSRWLockExclusive(&lock);
    }
    return offset;
}

/// The calling thread's record, with room for `count` variables at least.
Thread& ThreadWithRoom(Thread* thread, std::uintptr_t count)
{
    AcquireSRWLockExclusive(&lock);
    const std::size_t room = numbered > count ? numbered : count;
    auto* const blocks = static_cast<void**>(Allocate(room * sizeof(void*)));
    std::memset(blocks, 0, room * sizeof(void*));
    if (thread) {
        std::memcpy(blocks, thread->blocks, thread->count * sizeof(void*));
        Free(thread->blocks);
    } else {
        thread = static_cast<Thread*>(Allocate(sizeof(Thread)));
        *thread = {nullptr, threads, 0, nullptr};
        if (threads) {
            threads->previous = thread;
        }
        threads = thread;
        TlsSetValue(slot, thread);
    }
    thread->blocks = blocks;
    thread->count = room;
    ReleaseSRWLockExclusive(&lock);
    return *thread;
}

/// Frees the calling thread's variables.
void EndThread()
{
    auto* const thread = slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<Thread*>(TlsGetValue(slot));
    if (!thread) {
        return;
    }
    TlsSetValue(slot, nullptr);
    AcquireSRWLockExclusive(&lock);
    (thread->previous ? thread->previous->next : threads) = thread->next;
    if (thread->next) {
        thread->next->previous = thread->previous;
    }
    ReleaseSRWLockExclusive(&lock);
    FreeThread(thread);
}

/// Frees every thread's variables and the slot, after the server's last destructor, which may still use a variable.
void EndServer()
{
    if (processEnds || slot == TLS_OUT_OF_INDEXES) {
        return;
    }
    while (threads) {
        Thread* const thread = threads;
        threads = thread->next;
        FreeThread(thread);
    }
    TlsFree(slot);
    slot = TLS_OUT_OF_INDEXES;
}

/// Registered before any object of the server is made, so that it runs after all of their destructors.
[[gnu::constructor(101)]] void RegisterEnd()
{
    std::atexit(EndServer);
}

void WINAPI Notified(void*, DWORD reason, void* reserved)
{
    switch (reason) {
    case DLL_THREAD_DETACH:
        EndThread();
        break;
    case DLL_PROCESS_DETACH:
        processEnds = reserved != nullptr;
        break;
    default:
        break;
    }
}

} // namespace

// The loader calls what stands in this section for the server's loading and unloading, and for each thread's start and
// end, before the server's entry point.
extern "C" {
[[gnu::section(".CRT$XLY"), gnu::used]] PIMAGE_TLS_CALLBACK kestrovaneThreadVariables = Notified;
}

extern "C" void* __emutls_get_address(Variable* variable) // NOLINT(bugprone-reserved-identifier)
{
    // A thread-local variable must not change what the thread's last error is.
    const DWORD error = GetLastError();
    const std::uintptr_t offset = NumberOf(*variable);
    auto* thread = static_cast<Thread*>(TlsGetValue(slot));
    if (!thread || thread->count < offset) {
        thread = &ThreadWithRoom(thread, offset);
    }
    void*& block = thread->blocks[offset - 1];
    if (!block) {
        block = NewBlock(*variable);
    }
    SetLastError(error);
    return block;
}

// For a variable that more than one unit defines, which the compiler describes at start-up.
extern "C" void __emutls_register_common(Variable* variable, std::size_t size, std::size_t align,
                                         void* templ) // NOLINT(bugprone-reserved-identifier)
{
    if (variable->size < size) {
        variable->size = size;
        variable->templ = nullptr;
    }
    if (variable->align < align) {
        variable->align = align;
    }
    if (templ && size == variable->size) {
        variable->templ = templ;
    }
}
