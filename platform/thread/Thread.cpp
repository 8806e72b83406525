#include "platform/thread/Thread.h"

#include "platform/com/Guard.h"
#include "platform/com/Module.h"

namespace com {
namespace {

struct ThreadStart {
    win::UniqueLibrary library;
    ModuleLock lock;
    std::function<HRESULT()> body;
};

win::UniqueLibrary PinThisModule()
{
    HMODULE module = nullptr;
    const auto* address = reinterpret_cast<const wchar_t*>(Module::Instance());
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &module)) {
        ThrowLastError();
    }
    return win::UniqueLibrary(module);
}

DWORD WINAPI RunThread(void* argument)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    HMODULE module = start->library.release();
    const HRESULT result = Guard(start->body);
    start.reset();
    // A plain FreeLibrary could unload the code that it returns to.
    FreeLibraryAndExitThread(module, static_cast<DWORD>(result));
}

} // namespace

win::UniqueHandle StartThread(std::function<void()> body)
{
    return StartThreadWithExitCode([body = std::move(body)] { return Guard(body); });
}

win::UniqueHandle StartThreadWithExitCode(std::function<HRESULT()> body)
{
    auto start = std::make_unique<ThreadStart>();
    start->library = PinThisModule();
    start->body = std::move(body);

    win::UniqueHandle thread(CreateThread(nullptr, 0, RunThread, start.get(), 0, nullptr));
    if (!thread) {
        ThrowLastError();
    }
    std::ignore = start.release();
    return thread;
}

} // namespace com
