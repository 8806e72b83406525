// The entry point of KestrovaneThreads.dll, whose code is the toolchain's threading runtime.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    // The records that the runtime keeps for threads and its thread-local slot are made once for the process, and the
    // servers that use them come and go: it stays until the process ends, so that a thread's record goes with the
    // thread. Pinning only marks the module as loaded for good, which is allowed while the loader is busy.
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE self = nullptr;
        return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                                  reinterpret_cast<const wchar_t*>(&DllMain), &self);
    }
    return TRUE;
}
