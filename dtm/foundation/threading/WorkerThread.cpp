#include "dtm/foundation/threading/WorkerThread.h"

#include "dtm/foundation/errors/Catch.h"
#include "platform/com/Apartment.h"
#include "platform/thread/MessageWait.h"

#include <optional>
#include <stdexcept>

namespace Threading {
namespace {

constexpr DWORD kParkingTimeMs = 100;

} // namespace

void CWorkerThread::Pause(bool wait)
{
    CAutoLock lock(m_stateLock);
    m_resume.Reset();
    m_pause.Set();
    lock.Unlock();
    if (wait) {
        WaitWithMessageLoop(m_parked.GetHandle(), kParkingTimeMs);
    }
}

void CWorkerThread::Resume()
{
    const CAutoLock lock(m_stateLock);
    m_pause.Reset();
    m_resume.Set();
}

bool CWorkerThread::IsPaused() const
{
    return m_parked.Wait(0);
}

bool CWorkerThread::IsRunning() const
{
    const CAutoLock lock(m_stateLock);
    return m_thread.IsValid();
}

void CWorkerThread::Stop(bool pumpMessages)
{
    CAutoLock lock(m_stateLock);
    if (!m_thread.IsValid()) {
        return;
    }
    m_accepting = false;
    Wake();
    m_exit.Set();
    // A second Stop, from another thread or from a pumped message, may close the handle while this one waits.
    const ThreadInfo thread = m_thread.Duplicate();
    lock.Unlock();

    if (pumpMessages) {
        WaitWithMessageLoop(thread.GetHandle());
    } else {
        WaitForSingleObject(thread.GetHandle(), INFINITE);
    }

    const CAutoLock again(m_stateLock);
    if (m_thread.GetId() == thread.GetId()) {
        m_exit.Reset();
        m_thread.Close();
    }
}

void CWorkerThread::StartWorker()
{
    m_thread = CThreadRunner<CWorkerThread>::Run(this, &CWorkerThread::ThreadProc);
    if (!m_thread.IsValid()) {
        throw std::runtime_error("CWorkerQueue: Thread creation failed!");
    }
    m_accepting = true;
}

void CWorkerThread::Wake()
{
    Resume();
    m_work.Set();
}

unsigned CWorkerThread::ThreadProc()
{
    enum Signal : DWORD { kPause = WAIT_OBJECT_0, kWork };

    std::optional<com::Apartment> apartment;
    if (m_comMode != ComMode::None) {
        apartment.emplace(std::nothrow,
                          m_comMode == ComMode::MultiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
    }
    // The first that is signalled wins, so the queue runs empty before the exit is seen.
    const HANDLE events[] = {m_pause.GetHandle(), m_work.GetHandle(), m_exit.GetHandle()};
    for (;;) {
        switch (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE)) {
        case kPause:
            Park();
            break;
        case kWork:
            CatchAndLog(L"CWorkerQueue::ThreadProc", [this] { RunNextItem(); });
            break;
        default:
            return 0;
        }
    }
}

void CWorkerThread::Park()
{
    // A pause that comes during Stop must not hold the worker for ever.
    const HANDLE events[] = {m_resume.GetHandle(), m_exit.GetHandle()};
    m_parked.Set();
    WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE);
    m_parked.Reset();
}

} // namespace Threading
