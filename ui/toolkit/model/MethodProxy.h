#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "interfaces/Protocol.h"
#include "platform/xml/Document.h"
#include "ui/toolkit/host/IApplicationView.h"

#include <optional>

class CActionEvent;
class CEditModelBase2;
class CUIEventBase;

/// The notifications by which a DTM drives a method. The two pairs differ in when the outcome is reported.
namespace MethodNotification {
constexpr NotificationKind kValuesChanged{120};
constexpr NotificationKind kViewStep{1600};
constexpr NotificationKind kViewEnd{1601};
constexpr NotificationKind kStep{5000};
constexpr NotificationKind kEnd{5001};
} // namespace MethodNotification

/// The user's side of a DTM method: shows each step as a view, sends the answers back, and restores the ordinary
/// user interface at the end.
class CMethodProxy {
public:
    static constexpr int kMethodViewId = 999999;

    /// Which of the two pairs of notifications the method uses.
    enum class Dialogue { Steps, ViewSteps };

    void Initialize(IUIController& controller, IUnknown* dtm, CEditModelBase2& editModel);
    void SetProgId(const std::wstring& progId) { m_progId = progId; }

    /// False when a method is running already or the DTM refuses.
    bool StartMethod(std::wstring_view name, Dialogue dialogue = Dialogue::Steps, DWORD helpContextId = 0);
    /// Returns the DTM's answer.
    bool CancelMethod();
    bool IsRunning() const { return m_running; }

    /// True when the notification was the proxy's.
    bool OnNotification(NotificationKind kind, const std::wstring& value);
    /// True when the event was the method's, and nobody else is to see it.
    bool HandleEvent(CUIEventBase& event);

private:
    bool CollectOutcome(NotificationKind kind);
    void ShowMethodView(const std::wstring& step);
    bool OnAction(const CActionEvent& event);
    void SetMethodValue(std::wstring_view tag, std::wstring_view value);
    void EndMethod();
    void ReportOutcome();

    void EnableFrame(bool enable);
    void ApplyUserLevel(const std::wstring& userLevel);
    void ImposeUserLevel(const std::wstring& userLevel);
    void SaveUserLevel();
    void ShowAndFocus(int viewId);

    IUIController* m_controller = nullptr;
    CEditModelBase2* m_editModel = nullptr;
    com::Ptr<IMethodInteraction> m_methods;
    std::wstring m_progId;

    bool m_running = false;
    Dialogue m_dialogue = Dialogue::Steps;
    xml::Document m_step;
    int m_previousViewId = 0;
    DWORD m_helpContextId = 0;
    std::wstring m_savedUserLevel;
    std::optional<std::wstring> m_imposedUserLevel;
    std::optional<NotificationKind> m_outcome;
};
