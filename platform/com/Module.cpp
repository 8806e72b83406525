#include "platform/com/Module.h"

#include "platform/com/Error.h"

#include <atomic>

// The linker puts this symbol at the start of every image, so no DllMain has to record the instance.
extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier)

namespace com {
namespace {

constinit std::atomic<long> lockCount = 0;

} // namespace

HINSTANCE Module::Instance() noexcept
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::filesystem::path Module::Path(HMODULE module)
{
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(2 * path.size())) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            ThrowLastError();
        }
        if (length < path.size()) {
            return path.substr(0, length);
        }
    }
}

std::filesystem::path Module::Folder(HMODULE module)
{
    return Path(module).parent_path();
}

void Module::Lock() noexcept
{
    ++lockCount;
}

void Module::Unlock() noexcept
{
    --lockCount;
}

bool Module::IsLocked() noexcept
{
    return lockCount > 0;
}

} // namespace com
