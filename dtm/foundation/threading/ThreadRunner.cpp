#include "dtm/foundation/threading/ThreadRunner.h"

#include "dtm/foundation/errors/Catch.h"
#include "platform/com/Guard.h"
#include "platform/thread/Thread.h"

namespace Threading {

void ThreadInfo::Close()
{
    if (IsValid()) {
        CloseHandle(handle);
        *this = {};
    }
}

ThreadInfo StartThread(std::function<unsigned()> body)
{
    return com::GuardOr(ThreadInfo{}, [&] {
        win::UniqueHandle thread = com::StartThreadWithExitCode([body = std::move(body)] {
            HRESULT exitCode = E_FAIL;
            CatchAndLog(L"CThreadRunner::ThreadProc", [&] { exitCode = static_cast<HRESULT>(body()); });
            return exitCode;
        });
        const DWORD id = GetThreadId(thread.get());
        return ThreadInfo{thread.release(), id};
    });
}

CApartment::CApartment(ComMode mode)
    : m_entered(mode != ComMode::None &&
                SUCCEEDED(CoInitializeEx(nullptr, mode == ComMode::MultiThreaded ? COINIT_MULTITHREADED
                                                                                 : COINIT_APARTMENTTHREADED)))
{
}

CApartment::~CApartment()
{
    if (m_entered) {
        CoUninitialize();
    }
}

} // namespace Threading
