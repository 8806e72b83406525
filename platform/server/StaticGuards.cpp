// What the C++ runtime would otherwise leave behind with each unload of a DLL of ours.
//
// A function-local static is made under the guard functions of the C++ ABI. The C++ runtime's own make a lock and a
// condition in the threading runtime on first use and never destroy them; with the threading runtime shared and kept
// loaded, every unload left them there. These use a lock and a condition of the system's that need no freeing.
//
// The C++ runtime also keeps a reserve for exceptions that are thrown when memory runs out, which it allocates when the
// DLL is loaded and frees only when asked to: it is asked after the DLL's last destructor.

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>

#include <windows.h>

namespace __gnu_cxx { // NOLINT(bugprone-reserved-identifier)
/// Frees the C++ runtime's reserve for exceptions.
void __freeres() noexcept; // NOLINT(bugprone-reserved-identifier)
} // namespace __gnu_cxx

namespace {

SRWLOCK lock = SRWLOCK_INIT;
CONDITION_VARIABLE settled = CONDITION_VARIABLE_INIT;

// A guard is 64 bits. The compiler tests its first byte, which says that the static is made; the second says that a
// thread is making it, and the last four which thread, under the lock.
constexpr std::size_t kMade = 0;
constexpr std::size_t kMaking = 1;
constexpr std::size_t kMaker = 4;

DWORD MakerOf(const unsigned char* guard)
{
    DWORD maker = 0;
    std::memcpy(&maker, guard + kMaker, sizeof maker);
    return maker;
}

/// Ends the making, with the static made or not.
void Settle(__cxxabiv1::__guard* guard, bool made)
{
    auto* const bytes = reinterpret_cast<unsigned char*>(guard);
    AcquireSRWLockExclusive(&lock);
    bytes[kMaking] = 0;
    __atomic_store_n(&bytes[kMade], made ? 1 : 0, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&lock);
    WakeAllConditionVariable(&settled);
}

/// Registered before any object of the DLL is made, so that it runs after all of their destructors.
[[gnu::constructor(101)]] void RegisterEnd()
{
    std::atexit([] { __gnu_cxx::__freeres(); });
}

} // namespace

/// 1 when the caller is to make the static, 0 when another thread has made it.
int __cxxabiv1::__cxa_guard_acquire(__guard* guard) // NOLINT(bugprone-reserved-identifier)
{
    auto* const bytes = reinterpret_cast<unsigned char*>(guard);
    if (__atomic_load_n(&bytes[kMade], __ATOMIC_ACQUIRE) != 0) {
        return 0;
    }
    const DWORD self = GetCurrentThreadId();
    AcquireSRWLockExclusive(&lock);
    for (;;) {
        if (bytes[kMade] != 0) {
            ReleaseSRWLockExclusive(&lock);
            return 0;
        }
        if (bytes[kMaking] == 0) {
            bytes[kMaking] = 1;
            std::memcpy(bytes + kMaker, &self, sizeof self);
            ReleaseSRWLockExclusive(&lock);
            return 1;
        }
        if (MakerOf(bytes) == self) {
            // The static's own making uses it, which would wait for itself for ever.
            std::terminate();
        }
        SleepConditionVariableSRW(&settled, &lock, INFINITE, 0);
    }
}

void __cxxabiv1::__cxa_guard_release(__guard* guard) noexcept // NOLINT(bugprone-reserved-identifier)
{
    Settle(guard, true);
}

/// The making threw: another thread may try again.
void __cxxabiv1::__cxa_guard_abort(__guard* guard) noexcept // NOLINT(bugprone-reserved-identifier)
{
    Settle(guard, false);
}
