// What our servers hold in the process heap. They allocate there through the heap functions that they import, so the
// bench takes those imports over as each server is loaded, before its own code runs, and keeps the count; the servers
// themselves stay as they are shipped.

#include "rig/common/Servers.h"
#include "tests/bench/Measure.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <stdexcept>

#include <winternl.h>

namespace {

std::atomic<std::int64_t> serverBlocks = 0;
/// Whether a server was loaded whose imports could not be taken over.
std::atomic<bool> uncounted = false;

std::int64_t SizeOf(HANDLE heap, const void* block)
{
    return static_cast<std::int64_t>(HeapSize(heap, 0, block));
}

bool IsCounted(HANDLE heap, const void* block)
{
    return block && heap == GetProcessHeap();
}

LPVOID WINAPI CountedAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    void* const block = HeapAlloc(heap, flags, size);
    if (IsCounted(heap, block)) {
        serverBlocks += SizeOf(heap, block);
    }
    return block;
}

LPVOID WINAPI CountedReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size)
{
    const std::int64_t before = IsCounted(heap, block) ? SizeOf(heap, block) : 0;
    void* const moved = HeapReAlloc(heap, flags, block, size);
    if (IsCounted(heap, moved)) {
        serverBlocks += SizeOf(heap, moved) - before;
    }
    return moved;
}

BOOL WINAPI CountedFree(HANDLE heap, DWORD flags, LPVOID block)
{
    if (IsCounted(heap, block)) {
        serverBlocks -= SizeOf(heap, block);
    }
    return HeapFree(heap, flags, block);
}

struct Replacement {
    const char* name;
    const void* with;
};
const std::array kReplacements{
    Replacement{"HeapAlloc", reinterpret_cast<const void*>(&CountedAlloc)},
    Replacement{"HeapReAlloc", reinterpret_cast<const void*>(&CountedReAlloc)},
    Replacement{"HeapFree", reinterpret_cast<const void*>(&CountedFree)},
};

/// Points each of the module's imports of a heap function at its counted form, and answers whether it had any. An
/// import holds the address that the loader resolved, which for these is the same wherever the module names them from.
bool ReplaceImports(void* module)
{
    const HMODULE system = GetModuleHandleW(L"kernel32.dll");
    std::array<const void*, std::tuple_size_v<decltype(kReplacements)>> originals{};
    for (std::size_t index = 0; index < kReplacements.size(); ++index) {
        originals[index] = reinterpret_cast<const void*>(GetProcAddress(system, kReplacements[index].name));
    }
    auto* const image = reinterpret_cast<std::byte*>(module);
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int replaced = 0;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + directory.VirtualAddress);
         directory.VirtualAddress && library->Name; ++library) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(image + library->FirstThunk); slot->u1.Function; ++slot) {
            for (std::size_t index = 0; index < kReplacements.size(); ++index) {
                if (reinterpret_cast<const void*>(slot->u1.Function) != originals[index]) {
                    continue;
                }
                DWORD protection = 0;
                VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection);
                slot->u1.Function = reinterpret_cast<ULONG_PTR>(kReplacements[index].with);
                VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
                ++replaced;
            }
        }
    }
    return replaced > 0;
}

/// What the loader tells of a module that it has mapped; the headers lack it.
struct LoadedModule {
    ULONG flags;
    const UNICODE_STRING* fullName;
    const UNICODE_STRING* baseName;
    void* base;
    ULONG size;
};
constexpr ULONG kModuleLoaded = 1;

void NTAPI OnModule(ULONG reason, const LoadedModule* module, void*)
{
    if (reason != kModuleLoaded) {
        return;
    }
    const std::wstring_view name(module->baseName->Buffer, module->baseName->Length / sizeof(wchar_t));
    for (const std::wstring_view server : rig::PresentServers()) {
        if (CompareStringOrdinal(name.data(), static_cast<int>(name.size()), server.data(),
                                 static_cast<int>(server.size()), TRUE) == CSTR_EQUAL &&
            !ReplaceImports(module->base)) {
            uncounted = true;
        }
    }
}

} // namespace

void CountServerBlocks()
{
    using Callback = void(NTAPI*)(ULONG, const LoadedModule*, void*);
    using Register = NTSTATUS(NTAPI*)(ULONG, Callback, void*, void**);
    const auto registerCallback = reinterpret_cast<Register>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")));
    void* cookie = nullptr;
    if (!registerCallback || !NT_SUCCESS(registerCallback(0, OnModule, nullptr, &cookie))) {
        throw std::runtime_error("The loader does not tell of the modules that it loads");
    }
    for (const std::wstring_view server : rig::PresentServers()) {
        if (GetModuleHandleW(std::wstring(server).c_str())) {
            throw std::runtime_error("A server was loaded before its blocks could be counted");
        }
    }
}

double ServerBlocksInUse()
{
    if (uncounted) {
        throw std::runtime_error("A server imports no heap function to count");
    }
    return static_cast<double>(serverBlocks.load());
}
