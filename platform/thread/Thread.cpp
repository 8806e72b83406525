#include "platform/thread/Thread.h"

#include "platform/com/Error.h"
#include "platform/com/Guard.h"
#include "platform/com/Module.h"

namespace Threading {
namespace {

/// The address space that a thread's stack may take, in place of the program's default, which is often 2 MB. Our
/// threads use a few kilobytes, and a full bus has more than a hundred of them, whose stacks Wine commits whole; Wine
/// gives none less than 1 MB.
constexpr SIZE_T kStackReserve = 512 * 1024;

struct ThreadStart {
    win::UniqueLibrary library;
    com::ModuleLock lock;
    std::function<HRESULT()> body;
};

win::UniqueLibrary PinThisModule()
{
    HMODULE module = nullptr;
    const auto* address = reinterpret_cast<const wchar_t*>(com::Module::Instance());
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &module)) {
        com::ThrowLastError();
    }
    return win::UniqueLibrary(module);
}

DWORD WINAPI RunThread(void* argument)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    HMODULE module = start->library.release();
    const HRESULT result = com::Guard(start->body);
    start.reset();
    // A plain FreeLibrary could unload the code that it returns to.
    FreeLibraryAndExitThread(module, static_cast<DWORD>(result));
}

} // namespace

ThreadId CurrentThreadId() noexcept
{
    return GetCurrentThreadId();
}

ThreadInfo::ThreadInfo(win::UniqueHandle handle) noexcept : m_handle(std::move(handle))
{
    m_id = m_handle ? GetThreadId(m_handle.get()) : 0;
}

ThreadInfo ThreadInfo::Duplicate() const
{
    const HANDLE process = GetCurrentProcess();
    HANDLE copy = nullptr;
    if (!DuplicateHandle(process, m_handle.get(), process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        com::ThrowLastError();
    }
    return ThreadInfo(win::UniqueHandle(copy));
}

void ThreadInfo::Close() noexcept
{
    m_handle.reset();
    m_id = 0;
}

ThreadInfo StartThread(std::function<void()> body)
{
    return StartThreadWithExitCode([body = std::move(body)] { return com::Guard(body); });
}

ThreadInfo StartThreadWithExitCode(std::function<HRESULT()> body)
{
    auto start = std::make_unique<ThreadStart>();
    start->library = PinThisModule();
    start->body = std::move(body);

    win::UniqueHandle thread(
        CreateThread(nullptr, kStackReserve, RunThread, start.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) {
        com::ThrowLastError();
    }
    std::ignore = start.release();
    return ThreadInfo(std::move(thread));
}

ThreadInfo TryStartThread(std::function<void()> body) noexcept
{
    return com::GuardOr(ThreadInfo(), [&] { return StartThread(std::move(body)); });
}

} // namespace Threading
