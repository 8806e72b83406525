/*
 * Registers and unregisters the DLLs that lie beside the program by loading each one and calling
 * an export by name, and reports what still ties loaded ones to the process. The type libraries
 * can be found only once they are registered, so RegisterServers registers first and then keeps
 * them loaded. Leftovers come from two sources: a server's own answer to DllCanUnloadNow, and the
 * start addresses of the process's threads, traced back to the module that holds them.
 */
#include "rig/common/Servers.h"

#include "interfaces/TypeLibraries.h"
#include "platform/com/Error.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/text/Encoding.h"

#include <algorithm>

#include <tlhelp32.h>
#include <winternl.h>

namespace rig {
namespace {

constexpr std::wstring_view kServers[] = {kStandInServer, kSatelliteServer, kDtmServer, kOnlineServer, kOfflineServer};

// A null `server` stands for a load that has just failed, so nothing that changes the last error
// may come between the two. A missing export ends in the same throw.
HRESULT CallExport(HMODULE server, const char* name)
{
    const FARPROC found = server ? GetProcAddress(server, name) : nullptr;
    if (!found) {
        com::ThrowLastError();
    }
    // Nothing checks the signature here: `name` must be an export without parameters that returns
    // an HRESULT.
    return reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(reinterpret_cast<void*>(found))();
}

void LoadAndCall(std::wstring_view server, const char* name)
{
    const win::UniqueLibrary library(LoadLibraryW((com::Module::Folder() / server).c_str()));
    com::Check(CallExport(library.get(), name));
}

HMODULE ModuleThatStarted(DWORD threadId)
{
    const win::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId));
    const wchar_t* start = nullptr;
    HMODULE module = nullptr;
    if (thread && NT_SUCCESS(NtQueryInformationThread(thread.get(), ThreadQuerySetWin32StartAddress, &start,
                                                      sizeof start, nullptr))) {
        // The reference count stays as it is, so the handle serves for comparison and must not be
        // freed. An address outside every module leaves null.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, start,
                           &module);
    }
    return module;
}

/// Wine keeps its loaded type libraries in a list that does not guard against a thread letting go of one while another
/// picks it up. Every proxy loads one, so they stay for good, which also spares parsing them again each time.
void KeepTypeLibrariesLoaded()
{
    for (com::Ptr<ITypeLib>& library : InterfaceLibraries()) {
        std::ignore = library.Detach();
    }
}

} // namespace

std::vector<ProcessThread> ProcessThreads()
{
    const win::UniqueHandle snapshot = win::AdoptFile(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    std::vector<ProcessThread> threads;
    THREADENTRY32 thread{.dwSize = sizeof thread};
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
        // The snapshot covers the threads of the whole system, whatever process id it is given. A
        // thread that has ended since then gets a null origin.
        if (thread.th32OwnerProcessID == GetCurrentProcessId()) {
            threads.push_back({thread.th32ThreadID, ModuleThatStarted(thread.th32ThreadID)});
        }
    }
    return threads;
}

std::vector<std::wstring_view> PresentServers()
{
    std::vector<std::wstring_view> present;
    std::ranges::copy_if(kServers, std::back_inserter(present),
                         [](std::wstring_view name) { return exists(com::Module::Folder() / name); });
    return present;
}

void RegisterServer(std::wstring_view name)
{
    LoadAndCall(name, "DllRegisterServer");
}

void UnregisterServer(std::wstring_view name)
{
    LoadAndCall(name, "DllUnregisterServer");
}

void RegisterServers()
{
    static bool registered = false;
    if (!registered) {
        std::ranges::for_each(PresentServers(), RegisterServer);
        KeepTypeLibrariesLoaded();
        // Reached only when nothing has thrown, so after a failure the next call registers all of
        // them again.
        registered = true;
    }
}

std::vector<com::Ptr<ITypeLib>> InterfaceLibraries()
{
    // COM falls back from English to the neutral locale, so this finds libraries of either.
    constexpr LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

    std::vector<com::Ptr<ITypeLib>> libraries;
    for (const com::TypeLibrary& name :
         {kFdtLibrary, kHelmsgateLibrary, kSatelliteLibrary, kObserveLibrary, kProfibusLibrary}) {
        if (com::Ptr<ITypeLib> found;
            SUCCEEDED(LoadRegTypeLib(name.id, name.major, name.minor, kEnglish, found.Put()))) {
            libraries.push_back(std::move(found));
        }
    }
    return libraries;
}

std::vector<std::string> ServerLeftovers()
{
    const std::vector<ProcessThread> threads = ProcessThreads();
    std::vector<std::string> leftovers;
    for (const std::wstring_view name : kServers) {
        // Pinned, or the server's last thread could unload it under our call.
        HMODULE server = nullptr;
        // Flag 0 adds a reference, which `pin` gives back at the end of the round. A server that
        // is not loaded is passed over, not loaded for the question.
        if (!GetModuleHandleExW(0, std::wstring(name).c_str(), &server)) {
            continue;
        }
        const win::UniqueLibrary pin(server);
        if (CallExport(server, "DllCanUnloadNow") != S_OK) {
            leftovers.push_back(text::ToUtf8(name) + " cannot be unloaded");
        }
        // Three threads begun in one server add three equal lines. A thread of unknown origin has
        // null there and matches no server.
        leftovers.insert(leftovers.end(), std::ranges::count(threads, server, &ProcessThread::origin),
                         "a thread of " + text::ToUtf8(name));
    }
    return leftovers;
}

} // namespace rig
