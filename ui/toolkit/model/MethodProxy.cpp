#include "ui/toolkit/model/MethodProxy.h"

#include "ui/toolkit/host/IActionArea.h"
#include "ui/toolkit/host/INavigationArea.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/EditModelBase.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"
#include "ui/toolkit/utilities/XmlAccess.h"

#include <algorithm>

namespace {

/// The level under which the controls of a step can be edited.
constexpr wchar_t kAnsweringUserLevel[] = L"PlanningEngineer";

constexpr int kFrameActions[] = {FrameAction::kToggleNavigation, FrameAction::kShowHelp, FrameAction::kApplyOnline,
                                 FrameAction::kDiscardAndClose, FrameAction::kApplyOffline};

} // namespace

void CMethodProxy::Initialize(IUIController& controller, IUnknown* dtm, CEditModelBase2& editModel)
{
    m_controller = &controller;
    m_editModel = &editModel;
    m_methods = QueryOptional<IMethodInteraction>(dtm);
    m_running = false;
}

bool CMethodProxy::StartMethod(std::wstring_view name, Dialogue dialogue, DWORD helpContextId)
{
    if (!m_methods) {
        throw com::Error(E_POINTER);
    }
    if (m_running) {
        return false;
    }
    m_dialogue = dialogue;
    m_helpContextId = helpContextId;
    m_previousViewId = m_controller->GetActiveViewId();
    SaveUserLevel();
    // The first step can arrive before the call returns.
    m_running = true;
    EnableFrame(false);

    const auto giveUp = [this] {
        m_running = false;
        EnableFrame(true);
    };
    try {
        if (::StartMethod(m_methods, m_progId, name)) {
            return true;
        }
    } catch (...) {
        giveUp();
        throw;
    }
    giveUp();
    return false;
}

bool CMethodProxy::CancelMethod()
{
    const bool cancelled = ::CancelMethod(m_methods, L"");
    m_running = false;
    return cancelled;
}

bool CMethodProxy::OnNotification(NotificationKind kind, const std::wstring& value)
{
    using namespace MethodNotification;
    const bool viewSteps = m_dialogue == Dialogue::ViewSteps;
    if (kind == kStep || kind == kViewStep) {
        if (m_running && (kind == kStep || viewSteps)) {
            ShowMethodView(value);
        }
        return true;
    }
    if (kind == kEnd || kind == kViewEnd) {
        if (m_running && viewSteps == (kind == kViewEnd)) {
            EndMethod();
        }
        return true;
    }
    return m_running && CollectOutcome(kind);
}

bool CMethodProxy::CollectOutcome(NotificationKind kind)
{
    // A refresh includes whatever a change would have asked for, so it is never replaced by one.
    if (kind == NotificationKind::ValueRefreshed) {
        m_outcome = kind;
        return true;
    }
    if (kind == MethodNotification::kValuesChanged) {
        m_outcome = m_outcome.value_or(kind);
        return true;
    }
    return kind == NotificationKind::ValueSet;
}

void CMethodProxy::ShowMethodView(const std::wstring& step)
{
    m_step = LoadXmlFromString(step);
    ImposeUserLevel(kAnsweringUserLevel);
    SetNodeValue(m_step, L"//@viewId", kMethodViewId);

    const std::wstring layout = m_step.Xml();
    m_controller->LoadLayout(layout);
    if (const auto* view = dynamic_cast<IApplicationViewLayout*>(m_controller->GetView(kMethodViewId))) {
        SetWindowContextHelpId(view->GetWindowHandle(), m_helpContextId);
    }
    m_controller->UpdateViewControls(kMethodViewId, layout);
    ShowAndFocus(kMethodViewId);
}

bool CMethodProxy::HandleEvent(CUIEventBase& event)
{
    if (!m_controller || m_controller->GetActiveViewId() != kMethodViewId) {
        return false;
    }
    switch (event.GetType()) {
    case UIEventType::ViewActivated:
        return dynamic_cast<CViewActivatedEvent&>(event).GetViewId() == kMethodViewId;
    case UIEventType::Action:
        return OnAction(dynamic_cast<CActionEvent&>(event));
    case UIEventType::ComboBoxSet: {
        const auto& picked = dynamic_cast<CComboBoxSetEvent&>(event);
        if (picked.GetChoice().IsEmpty()) {
            return false;
        }
        SetMethodValue(picked.GetTag(), picked.GetChoice().GetTag());
        return true;
    }
    case UIEventType::TextDataSet: {
        const auto& entered = dynamic_cast<CTextDataSetEvent&>(event);
        if (entered.IsValid()) {
            SetMethodValue(entered.GetTag(), entered.GetNewText());
        }
        return true;
    }
    case UIEventType::BitEnumSet: {
        const auto& ticked = dynamic_cast<CBitEnumSetEvent&>(event);
        SetMethodValue(ticked.GetTag(), UIntToBstr(ticked.GetNewValue()));
        return true;
    }
    case UIEventType::GenericSet: {
        const auto& set = dynamic_cast<CGenericSetEvent&>(event);
        SetMethodValue(set.GetTag(), set.GetText());
        return true;
    }
    default:
        return false;
    }
}

bool CMethodProxy::OnAction(const CActionEvent& event)
{
    SaveUserLevel();
    if (std::ranges::count(kFrameActions, event.GetActionId()) > 0) {
        return false;
    }
    // The step has been answered, and stays locked until the DTM sends the next.
    ImposeUserLevel(kObserverUserLevel);
    SetNodeValue(m_step, L"//@clicked", event.GetText());
    SetUserInput(m_methods, m_step.Xml());
    return true;
}

void CMethodProxy::SetMethodValue(std::wstring_view tag, std::wstring_view value)
{
    if (const xml::Node element = FindByTag(m_step, L"Value", tag)) {
        SetNodeValue(element, L"./@value", value);
    }
}

void CMethodProxy::EndMethod()
{
    m_running = false;
    m_imposedUserLevel.reset();
    ApplyUserLevel(m_savedUserLevel);
    EnableFrame(true);
    if (m_dialogue == Dialogue::ViewSteps) {
        ShowAndFocus(m_previousViewId);
        ReportOutcome();
    } else {
        ReportOutcome();
        ShowAndFocus(m_previousViewId);
    }
}

void CMethodProxy::ReportOutcome()
{
    if (const auto outcome = std::exchange(m_outcome, std::nullopt)) {
        m_editModel->UpdateUI(*outcome, L"");
    }
}

void CMethodProxy::EnableFrame(bool enable)
{
    if (INavigationArea* navigation = m_controller->GetNavigationArea()) {
        navigation->Enable(enable);
    }
    if (IActionArea* actions = m_controller->GetActionArea()) {
        actions->EnableAllActions(enable);
    }
    m_editModel->NotifyAuxiliary(enable);
    m_controller->SetToolbarHidden(!enable);
}

void CMethodProxy::ApplyUserLevel(const std::wstring& userLevel)
{
    m_controller->SetUserLevel(userLevel);
    m_controller->RefreshAllViews();
}

void CMethodProxy::ImposeUserLevel(const std::wstring& userLevel)
{
    m_imposedUserLevel = userLevel;
    ApplyUserLevel(userLevel);
}

void CMethodProxy::SaveUserLevel()
{
    // Restoring a level of the proxy's own would leave the user with rights that the frame never gave.
    if (std::wstring current = m_controller->GetUserLevel(); current != m_imposedUserLevel) {
        m_savedUserLevel = std::move(current);
    }
}

void CMethodProxy::ShowAndFocus(int viewId)
{
    m_controller->ShowView(viewId);
    if (const IApplicationView* view = m_controller->GetView(viewId)) {
        SetFocus(view->GetWindowHandle());
    }
}
