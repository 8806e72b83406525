// The entry point of every test program. It ends at once unless the scripts' wrapper of Wine started it, makes the main
// thread a single-threaded apartment, as a frame's is, and turns a crash or a hang into a report with a stack.

#include "tests/support/TimeLimit.h"

#include "rig/common/Wrapper.h"

#include "platform/com/Handles.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace std::chrono_literals;

namespace {

constexpr auto kUsualLimit = 60s;
// The exit code of a program that ends itself below: neither the runtime nor Wine uses it, so a log tells the two
// apart.
constexpr UINT kEndedItself = 70;
// How long a report of a crash or a hang may take before the program ends without the rest of it.
constexpr auto kReportTime = 5s;

// Never closed: in a short program the watcher may not yet be waiting when the statics are destroyed, and would take
// the failure of its wait for the alarm.
HANDLE mainThread;
HANDLE watchdog;
HANDLE dying;
// Released by each of the two threads below as it begins. Under Wine a process that ends while one of its threads is
// still starting may crash as it ends that thread (in 32 bit: exit code 139, in about one of 150 runs of a program that
// started two threads and returned at once, on a busy machine), which a program whose filter chooses none of its tests
// would do: the entry goes on only once both run.
HANDLE begun;

// Straight to the handle: the runtime's streams may be closed already, or locked by the thread that hangs.
void Say(std::string_view text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Without the heap, whose lock the suspended main thread may hold.
void PrintFrame(DWORD_PTR address)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<const wchar_t*>(address), &module) &&
        GetModuleFileNameA(module, path, MAX_PATH) > 0) {
        const std::string_view file = path;
        char line[MAX_PATH + 32];
        std::snprintf(line, sizeof line, "  at %s +0x%lx\n", file.substr(file.find_last_of("\\/") + 1).data(),
                      static_cast<unsigned long>(address - reinterpret_cast<DWORD_PTR>(module)));
        Say(line);
    }
}

void PrintStack(CONTEXT context)
{
#ifdef _WIN64
    constexpr int kDeepest = 48;
    for (int depth = 0; depth < kDeepest && context.Rip != 0; ++depth) {
        PrintFrame(context.Rip - (depth > 0 ? 1 : 0));
        DWORD64 base = 0;
        if (RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(context.Rip, &base, nullptr)) {
            void* data = nullptr;
            DWORD64 frame = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &data, &frame, nullptr);
        } else if (depth == 0) {
            // A leaf function, or a call through a wild pointer: the return address is on top.
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += sizeof(DWORD64);
        } else {
            break;
        }
    }
#else
    PrintFrame(context.Eip);
#endif
}

void Die(std::string_view reason, const CONTEXT& context)
{
    SetEvent(dying);
    Say("\n");
    Say(reason);
    Say("\n");
    PrintStack(context);
    TerminateProcess(GetCurrentProcess(), kEndedItself);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash)
{
    const bool trapped = crash->ExceptionRecord->ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION;
    std::fflush(stdout);
    Die(trapped ? "Undefined behaviour" : "Crashed", *crash->ContextRecord);
    return EXCEPTION_EXECUTE_HANDLER;
}

void OnAbort(int)
{
    CONTEXT context{};
    RtlCaptureContext(&context);
    std::fflush(stdout);
    Die("Aborted", context);
}

DWORD WINAPI WatchForHang(void*)
{
    ReleaseSemaphore(begun, 1, nullptr);
    // Only the alarm itself: a wait that ends for any other reason, as when the process ends, is no hang.
    if (WaitForSingleObject(watchdog, INFINITE) != WAIT_OBJECT_0) {
        return 0;
    }
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL;
    SuspendThread(mainThread);
    GetThreadContext(mainThread, &context);
    Die("Out of time", context);
    return 0;
}

// The stack is read under the loader's lock, which the thread that hangs may hold, as one does that waits for a call in
// a DLL's notice of its thread's end; a report that cannot be finished must not keep the program alive.
DWORD WINAPI EndUnreported(void*)
{
    ReleaseSemaphore(begun, 1, nullptr);
    if (WaitForSingleObject(dying, INFINITE) != WAIT_OBJECT_0) {
        return 0;
    }
    // A report that is finished ends the program before this.
    Sleep(static_cast<DWORD>(kReportTime / 1ms));
    Say("(the stack could not be read in time: a thread that hangs may hold the loader's lock)\n");
    TerminateProcess(GetCurrentProcess(), kEndedItself);
    return 0;
}

class TimeLimiter : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { SetTimeLimit(kUsualLimit); }
    void OnTestEnd(const testing::TestInfo&) override { SetTimeLimit(kUsualLimit); }
};

} // namespace

void SetTimeLimit(std::chrono::seconds limit)
{
    using TimerTicks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;
    const char* slowdown = std::getenv("KESTROVANE_SLOWDOWN");
    LARGE_INTEGER due{};
    due.QuadPart = -TimerTicks(limit * (slowdown ? std::stoi(slowdown) : 1)).count();
    SetWaitableTimer(watchdog, &due, 0, nullptr, nullptr, FALSE);
}

int main(int argc, char** argv)
{
    // The first line of every log, which the runner looks for: a program that ends before GoogleTest says a word
    // shows that it came this far.
    Say("Setting up the tests\n");
    rig::EndUnlessStartedByTheWrapper();
    SetUnhandledExceptionFilter(OnCrash);
    std::signal(SIGABRT, OnAbort);

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<TimeLimiter>().release());
    mainThread = OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId());
    watchdog = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    dying = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    begun = CreateSemaphoreW(nullptr, 0, 2, nullptr);
    SetTimeLimit(kUsualLimit);
    // Not Threading::StartThread, which would keep the module locked; and both started now, as a thread that starts
    // later needs the loader's lock.
    const win::UniqueHandle watcher(CreateThread(nullptr, 0, WatchForHang, nullptr, 0, nullptr));
    const win::UniqueHandle ender(CreateThread(nullptr, 0, EndUnreported, nullptr, 0, nullptr));
    for (const HANDLE thread : {watcher.get(), ender.get()}) {
        if (thread) {
            WaitForSingleObject(begun, INFINITE);
        }
    }

    OleInitialize(nullptr);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
