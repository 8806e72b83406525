#pragma once

#include "dtm/foundation/threading/WorkerQueue.h"
#include "interfaces/Protocol.h"

#include <memory>
#include <string>
#include <vector>

/// A text for the control that has this cookie in the Global Interface Table.
struct _Notification {
    DWORD cookie;
    NotificationKind kind;
    std::wstring text;
    /// Let go of once the control has had the notification, or it has been dropped.
    std::shared_ptr<const void> tracker{};
};

/// Hands the notification to its control, on the calling thread.
void DeliverNotification(const _Notification& notification);

/// The thread that carries notifications to the controls, which receive them on the frame's thread.
/// It must be owned through a std::shared_ptr.
class CNotificationQueue : public std::enable_shared_from_this<CNotificationQueue> {
public:
    void Start();
    /// Pumps messages until the thread has ended. Called from inside a delivery, which cannot end before the call
    /// returns, it lets the thread end on its own.
    void Stop();

    /// Dropped unless the thread runs.
    void Push(_Notification notification);
    void Remove(DWORD cookie);
    /// Takes what waits off the queue, in the order in which it would have been delivered. A delivery that is under way
    /// is not among it.
    std::vector<_Notification> TakeWaiting();

    /// The thread holds still once the current delivery is over.
    void Pause() { m_worker.Pause(false); }
    bool IsStill() const { return m_worker.IsPaused() || !m_worker.IsRunning(); }
    void Resume() { m_worker.Resume(); }

private:
    void ExecuteNotification(_Notification& notification);
    bool IsInsideDelivery() const;

    Threading::CCriticalSection m_lock;
    /// The COM logical thread on which the deliveries run.
    GUID m_logicalThread{};
    bool m_abandoned = false;
    Threading::CWorkerQueue<CNotificationQueue, _Notification> m_worker;
};
