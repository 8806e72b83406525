#include "ui/shell/control/UIController.h"

#include "platform/com/Guard.h"
#include "platform/window/CallScope.h"
#include "ui/shell/control/ControlAreas.h"
#include "ui/shell/control/ISubordinateWindow.h"
#include "ui/shell/views/GenericViews.h"
#include "ui/toolkit/parser/LayoutDescriptionParser.h"
#include "ui/toolkit/model/UIEvents.h"
#include "platform/com/AutoFlag.h"
#include "ui/toolkit/utilities/XmlAccess.h"

namespace {

constexpr auto kViewPane = win::Splitter::Side::Right;

template <class Map>
auto* Find(const Map& map, int key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace

void CUIController::ApplyNotification(NotificationKind kind, const std::wstring& text)
{
    const win::CallScope scope;
    if (kind == NotificationKind::DtmInfo) {
        ApplyDtmInfo(text);
    }
    if (m_areas) {
        m_areas->identification.UpdateUI(kind, text);
        m_areas->status.UpdateUI(kind, text);
    }
    if (m_editModel) {
        m_editModel->UpdateUI(kind, text);
    }
    // Both walks are over copies, because whoever hears the notification may add and remove.
    const int shown = m_activeViewId;
    for (const auto& [id, view] : ViewMap(m_views)) {
        if ((m_notifyAllViews || id == shown) && GetView(id) == view.get()) {
            view->OnDataNotification(kind, text);
        }
    }
    for (const auto& [key, subordinate] : decltype(m_subordinates)(m_subordinates)) {
        subordinate->OnDataNotification(kind, text);
    }
}

void CUIController::DeactivateShownView()
{
    if (IApplicationView* view = GetView(m_activeViewId); view && view->IsActive()) {
        view->Deactivate();
    }
}

void CUIController::DestroyAllViews()
{
    for (const auto& [key, subordinate] : std::exchange(m_subordinates, {})) {
        com::Guard([&window = *subordinate] {
            if (window.IsActive()) {
                window.Deactivate();
            }
        });
        DestroyWindow(subordinate->GetWindowHandle());
        win::CallScope::Retire(subordinate);
    }
    RemoveAllViews();
    m_areas = nullptr;
    m_editModel = nullptr;
}

bool CUIController::HandleEvent(CUIEventBase& event)
{
    const com::CAutoFlag busy(m_busy);
    return m_editModel && m_editModel->HandleEvent(event);
}

void CUIController::ShowHelp(int viewId, int helpContextId)
{
    if (m_editModel) {
        m_editModel->ShowHelp(viewId, helpContextId);
    }
}

void CUIController::LoadLayout(const std::wstring& layoutDescription)
{
    if (layoutDescription.empty() || !m_areas) {
        return;
    }
    CGenericViewFactory views;
    CLayoutDescriptionParser parser(m_areas->splitter, *this, m_areas->navigation, m_texts, views);
    parser.Load(layoutDescription);
}

bool CUIController::AddView(int viewId, std::shared_ptr<IApplicationView> view)
{
    return view && m_views.try_emplace(viewId, std::move(view)).second;
}

void CUIController::RemoveView(int viewId)
{
    if (auto entry = m_views.extract(viewId)) {
        DestroyView(std::move(entry.mapped()));
    }
}

void CUIController::RemoveAllViews()
{
    for (auto& [id, view] : std::exchange(m_views, {})) {
        DestroyView(std::move(view));
    }
}

void CUIController::ShowView(int viewId)
{
    const win::CallScope scope;
    if (m_areas && m_editModel && !GetView(viewId)) {
        CViewRequestEvent request(viewId);
        m_editModel->HandleEvent(request);
    }
    if (!m_areas || !GetView(viewId)) {
        return;
    }
    const win::WindowHandle leaving = m_areas->splitter.Pane(kViewPane);
    leaving.Show(false);
    DeactivateShownView();

    // The view that left may have called the DTM, and so let anything happen.
    IApplicationView* view = GetView(viewId);
    const win::WindowHandle window = view ? view->GetWindowHandle() : nullptr;
    if (!m_areas || !window.Exists()) {
        return;
    }
    m_areas->splitter.SetPane(kViewPane, window);
    m_areas->dialogHook.SetSlot(TabSlot::View, window);
    window.Show();
    // Hiding a window leaves the focus on its child, where a key would press a button that nobody sees.
    if (leaving.Hwnd() != window && IsChild(leaving, GetFocus())) {
        m_areas->splitter.Focus();
    }
    m_activeViewId = viewId;
    view->Activate();

    CViewActivatedEvent activated(viewId);
    HandleEvent(activated);
}

IApplicationView* CUIController::GetView(int viewId) const
{
    return Find(m_views, viewId);
}

void CUIController::UpdateViewControls(int viewId, const std::wstring& controlData)
{
    if (IApplicationView* view = GetView(viewId)) {
        view->UpdateControls(controlData);
    }
}

void CUIController::RefreshAllViews()
{
    for (const auto& [id, view] : ViewMap(m_views)) {
        view->RefreshControls();
    }
}

void CUIController::RefreshViewState(int viewId)
{
    if (m_areas) {
        m_areas->navigation.RefreshViewState(viewId);
    }
    if (m_editModel) {
        m_editModel->UpdateSummaryState(viewId);
    }
}

bool CUIController::AddSubordinate(int key, std::shared_ptr<ISubordinateWindow> window)
{
    return window && m_subordinates.try_emplace(key, std::move(window)).second;
}

ISubordinateWindow* CUIController::GetSubordinate(int key) const
{
    return Find(m_subordinates, key);
}

HWND CUIController::GetControllerWindow() const
{
    return m_areas ? m_areas->splitter.Hwnd() : nullptr;
}

IActionArea* CUIController::GetActionArea() const
{
    return m_areas ? &m_areas->actions : nullptr;
}

IIdentificationArea* CUIController::GetIdentificationArea() const
{
    return m_areas ? &m_areas->identification : nullptr;
}

INavigationArea* CUIController::GetNavigationArea() const
{
    return m_areas ? &m_areas->navigation : nullptr;
}

IStatusArea* CUIController::GetStatusArea() const
{
    return m_areas ? &m_areas->status : nullptr;
}

IToolbarArea* CUIController::GetToolbarArea() const
{
    return m_areas ? &m_areas->toolbar : nullptr;
}

template <class Area>
void CUIController::SetHidden(Area CControlAreas::*area, bool hide)
{
    if (m_areas) {
        (m_areas->*area).SetVisible(!hide);
        (m_areas->*area).Show(!hide);
        m_areas->Layout();
    }
}

void CUIController::SetActionAreaHidden(bool hide)
{
    SetHidden(&CControlAreas::actions, hide);
}

void CUIController::SetIdentificationAreaHidden(bool hide)
{
    SetHidden(&CControlAreas::identification, hide);
}

void CUIController::SetStatusAreaHidden(bool hide)
{
    SetHidden(&CControlAreas::status, hide);
}

void CUIController::SetToolbarHidden(bool hide)
{
    SetHidden(&CControlAreas::toolbar, hide);
}

void CUIController::SetNavigationHidden(bool hide)
{
    if (m_areas && m_editModel) {
        m_areas->splitter.SetSinglePane(hide ? std::optional(kViewPane) : std::nullopt);
    }
}

bool CUIController::IsNavigationHidden() const
{
    return m_areas && m_areas->splitter.SinglePane() == kViewPane;
}

bool CUIController::IsEditAllowed() const
{
    return !m_editModel || m_editModel->IsEditAllowed();
}

void CUIController::SetUserLevel(const std::wstring& userLevel)
{
    if (std::exchange(m_userLevel, userLevel) != userLevel) {
        RefreshAllViews();
    }
}

void CUIController::ApplyDtmInfo(const std::wstring& text)
{
    const xml::Document info = LoadXmlFromString(text);
    if (const std::wstring enabled = info.ValueAt(L"//@isPrivateDialogEnabled"); !enabled.empty()) {
        m_privateDialogEnabled = enabled == L"1";
    }
    if (const std::wstring level = info.ValueAt(L"//@userLevel"); !level.empty()) {
        SetUserLevel(level);
    }
    if (const std::wstring state = info.ValueAt(L"//@state"); !state.empty()) {
        m_state = CommunicationStateFromText(state);
    }
    if (const std::wstring locked = info.ValueAt(L"//@isDataSetLocked"); !locked.empty()) {
        SetDataSetLocked(locked == L"1");
    }
}

void CUIController::SetDataSetLocked(bool locked)
{
    // Every control offers its entry again, or no longer.
    if (std::exchange(m_dataSetLocked, locked) != locked) {
        RefreshAllViews();
    }
}

void CUIController::DestroyView(std::shared_ptr<IApplicationView> view)
{
    com::Guard([&] {
        if (view->IsActive()) {
            view->Deactivate();
        }
        view->PassControllerWindow();
    });
    const win::WindowHandle window = view->GetWindowHandle();
    window.Show(false);
    if (m_areas && m_areas->splitter.Pane(kViewPane).Hwnd() == window) {
        m_areas->splitter.SetPane(kViewPane, nullptr);
    }
    win::CallScope::Retire(std::move(view));
}
