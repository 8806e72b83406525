#pragma once

#include "dtm/ports/IUIManager.h"
#include "platform/thread/Locks.h"

#include <atomic>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CNotificationQueue;
struct _Notification;
class IContainerServices;
class IDTMNotification;

/// A user interface that is open on the DTM. Other threads reach it through its entry in the Global Interface Table.
struct _RegisteredUserControl {
    std::wstring progId;
    std::wstring invokeId;
    DWORD cookie = 0;
};

/// Knows the open user interfaces, and delivers notifications to them from a thread of its own, one at a time and in
/// the order in which they were sent.
class CUIManager final : public IUIManager {
public:
    CUIManager();
    ~CUIManager() override;

    /// The notification thread starts with the first control.
    void Initialize(IContainerServices& container, IDTMNotification& notification);
    /// Has the frame close every control, and ends the notification thread for good. It pumps messages. A control that
    /// the frame keeps open still hears, in order, all that was on its way to it and all that is sent after: from this
    /// thread, the frame's, on which it lives; at once where it is sent here, and otherwise the next time that a
    /// notification is sent here or the manager terminates here.
    void Shutdown();
    /// Ends the notifications and lets go of the remaining controls without a word to the frame. It pumps messages.
    void Terminate();

    /// Throws CBaseException unless the control has IDtmActiveXControl. Registers nothing, and answers the registered
    /// control in its way, while one has the same ProgID text, whose news goes to its first control alone, or an invoke
    /// id that UnregisterControl would take for this one's.
    std::optional<_RegisteredUserControl> RegisterControl(std::wstring_view progId, std::wstring_view invokeId,
                                                          IUnknown* control);
    /// The case of the invoke id does not matter, and an unknown one is ignored. Answers the invoke id as the control
    /// registered it, or none. It pumps messages.
    std::optional<std::wstring> UnregisterControl(std::wstring_view invokeId);

    void NotifyAllControls(NotificationKind kind, std::wstring_view text) override;
    /// The same, and answers what lives until every control has had the notification, or it has been dropped.
    std::weak_ptr<const void> NotifyAllControlsTracked(NotificationKind kind, std::wstring_view text);
    void NotifyControl(std::wstring_view progId, NotificationKind kind, std::wstring_view text) override;

    /// A control that registered as "ProgID.7=FunctionId" is found only together with that function id.
    std::optional<_RegisteredUserControl> FindControl(std::wstring_view progId, long functionId) const;
    bool IsControlRegistered(std::wstring_view progId, long functionId) const override;
    bool HasRegisteredControls() const;

    bool RequestOpenControl(long functionId) override;
    /// Asks the frame from another thread, so that the control is not closed under its own call. True when that
    /// thread started.
    bool RequestClose(std::wstring_view invokeId);
    /// Asks the frame to close every control, and gives them a moment to go. It pumps messages.
    void CloseAll();

private:
    template <class Predicate>
    std::optional<_RegisteredUserControl> FindFirst(Predicate matches) const;
    std::optional<_RegisteredUserControl> TakeControl(std::wstring_view invokeId);
    void DestroyControl(const _RegisteredUserControl& control);
    std::vector<_RegisteredUserControl> CopyControls() const;
    bool RefuseNotifications();
    void Broadcast(NotificationKind kind, std::wstring_view text, const std::shared_ptr<const void>& tracker);
    void Send(_Notification notification);
    void HandOverWaiting();

    IContainerServices* m_container = nullptr;
    IDTMNotification* m_notification = nullptr;
    const std::shared_ptr<CNotificationQueue> m_queue;

    /// Taken before the locks of the queue.
    Threading::CCriticalSection m_lock;
    std::vector<_RegisteredUserControl> m_controls;
    std::atomic<bool> m_closed = false;
    /// Once the notification thread has shut, what it has not delivered and all that is sent after.
    std::list<_Notification> m_waiting;
    /// The thread that shut the notifications, the frame's, from the end of their thread on. It alone delivers them.
    DWORD m_frameThread = 0;
    bool m_handingOver = false;
};
