/*
 * Carries queued notifications to controls on a worker thread. Push feeds the worker, which runs
 * ExecuteNotification; that notes its COM logical thread and calls DeliverNotification, which
 * finds the control by its cookie. Stop compares the noted thread with its caller's to choose
 * between waiting and letting go.
 */
#include "dtm/core/ui/NotificationQueue.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/threading/GIT.h"
#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Bstr.h"
#include "platform/com/Query.h"
#include "platform/thread/LogicalThreadLock.h"
#include "platform/thread/Thread.h"

void DeliverNotification(const _Notification& notification)
{
    const auto control = com::QueryOptional<IUpdateUI>(GetGIT().GetInterface<IDtmActiveXControl>(notification.cookie));
    if (!control) {
        return;
    }
    const com::Bstr text = notification.text.empty() ? com::Bstr() : com::Bstr(notification.text);
    VARIANT data{};
    // The variant only borrows the string: text owns the BSTR and must live until UpdateUI has
    // returned.
    V_VT(&data) = VT_BSTR;
    V_BSTR(&data) = text.Get();
    control->UpdateUI(ToWire(notification.kind), data);
}

void CNotificationQueue::Start()
{
    m_worker.Start(this, &CNotificationQueue::ExecuteNotification);
}

void CNotificationQueue::Stop()
{
    if (m_abandoned) {
        return;
    }
    if (IsInsideDelivery()) {
        // Waiting here would block the very delivery that the wait is for. The captured shared
        // pointer keeps the queue alive while the other thread stops the worker.
        Threading::StartThread([self = shared_from_this()] { self->m_worker.Stop(false); });
        m_abandoned = true;
    } else {
        m_worker.Stop(true);
    }
}

void CNotificationQueue::Push(_Notification notification)
{
    m_worker.PushBack(std::make_unique<_Notification>(std::move(notification)));
}

void CNotificationQueue::Remove(DWORD cookie)
{
    m_worker.RemoveIf([&](const _Notification& queued) { return queued.cookie == cookie; });
}

std::vector<_Notification> CNotificationQueue::TakeWaiting()
{
    std::vector<_Notification> waiting;
    for (std::unique_ptr<_Notification>& notification : m_worker.TakeAll()) {
        waiting.push_back(std::move(*notification));
    }
    return waiting;
}

void CNotificationQueue::ExecuteNotification(_Notification& notification)
{
    CAutoLock lock(m_lock);
    m_logicalThread = Threading::CurrentLogicalThread();
    // Let go before the delivery: a control that calls Stop meanwhile from its own thread needs
    // this lock in IsInsideDelivery.
    lock.Unlock();
    CatchAndLog(L"CUIManager::ExecuteNotification", [&] { DeliverNotification(notification); });
}

bool CNotificationQueue::IsInsideDelivery() const
{
    const CAutoLock lock(m_lock);
    return m_logicalThread != GUID_NULL && m_logicalThread == Threading::CurrentLogicalThread();
}
