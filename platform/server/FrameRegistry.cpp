// The lock of the unwinder's registry of a 32-bit server's frames, in place of the threading runtime's.
//
// In 32 bit an exception finds its way through the frames of a DLL in the registry that the DLL's own copy of the
// unwinder keeps: the DLL's start adds its frames to it, and its unloading takes them out again. The registry guards
// itself with a mutex of the threading runtime, which makes the mutex's record at the first lock, at the DLL's start,
// and keeps it until the mutex is destroyed, which the registry never does: with the threading runtime shared and kept
// loaded (KestrovaneThreads.dll), every unload left a record of 20 bytes in its heap. The build hands each DLL a copy
// of the registry whose calls to the threading runtime come here (kestrovane_unloadable): a lock of the system's, which
// needs no freeing. The registry has one mutex, so one lock stands for it.

#include <windows.h>

namespace {

SRWLOCK registry = SRWLOCK_INIT;
SRWLOCK once = SRWLOCK_INIT;

} // namespace

extern "C" {

/// Runs `start` the first time that `done` is passed, and waits for its end in any other thread that passes it.
int kestrovane_frame_registry_once(volatile long* done, void (*start)())
{
    if (__atomic_load_n(done, __ATOMIC_ACQUIRE) != 0) {
        return 0;
    }
    AcquireSRWLockExclusive(&once);
    if (*done == 0) {
        start();
        __atomic_store_n(done, 1, __ATOMIC_RELEASE);
    }
    ReleaseSRWLockExclusive(&once);
    return 0;
}

int kestrovane_frame_registry_init(void*, const void*)
{
    return 0;
}

int kestrovane_frame_registry_lock(void*)
{
    AcquireSRWLockExclusive(&registry);
    return 0;
}

int kestrovane_frame_registry_unlock(void*)
{
    ReleaseSRWLockExclusive(&registry);
    return 0;
}
}
