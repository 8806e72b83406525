#pragma once

#include "platform/thread/Event.h"
#include "platform/thread/Locks.h"
#include "platform/thread/Thread.h"

namespace Threading {

/// How the worker joins COM.
enum class ComMode { None, SingleThreaded, MultiThreaded };

/// The thread of a CWorkerQueue: all that does not depend on the type of the items.
class CWorkerThread {
public:
    /// The worker parks before its next item, until Resume, Stop or a push into the empty queue.
    /// With `wait` the call gives it a tenth of a second to get there.
    void Pause(bool wait);
    void Resume();
    bool IsPaused() const;
    bool IsRunning() const;

    /// Refuses further items, and waits until the queued ones have run. Not for the worker itself.
    /// The frame's thread must pump if an item may call into its apartment.
    void Stop(bool pumpMessages);

protected:
    explicit CWorkerThread(ComMode comMode) : m_comMode(comMode) {}
    virtual ~CWorkerThread() = default;

    virtual void RunNextItem() = 0;

    // These three need the state lock.
    void StartWorker();
    bool IsAccepting() const { return m_accepting; }
    void Wake();

    /// The list lock must be held, or a wake-up could be lost.
    void NoteQueueEmpty() { m_work.Reset(); }

    /// Taken before the list lock.
    CCriticalSection m_stateLock;

private:
    unsigned ThreadProc();
    void Park();

    const ComMode m_comMode;
    ThreadInfo m_thread;
    CEvent m_exit{kManualReset};
    CEvent m_work{kManualReset};
    CEvent m_pause{kAutoReset};
    CEvent m_resume{kAutoReset};
    CEvent m_parked{kManualReset};
    bool m_accepting = false;
};

} // namespace Threading
