#include "ui/toolkit/controls/base/InputControlBase.h"

#include "ui/toolkit/host/IUIController.h"
#include "platform/com/AutoFlag.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/toolkit/validation/ValidatorFactory.h"

namespace {

/// Put around a control's changes to its own windows, whose notifications must not pass for the user's input.
using CBlockEvents = com::CAutoFlag;

constexpr int kGap = 10;
constexpr int kUnitWidth = 50;
constexpr int kUnitHeight = 24;

// The label starts a group, so that the arrow keys of the option buttons before it stay among those.
constexpr win::ControlKind kLabel{WC_STATICW, WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | SS_NOTIFY};
constexpr win::ControlKind kUnit{WC_STATICW, WS_VISIBLE | WS_CLIPCHILDREN};

} // namespace

win::Box CInputControlBase::CreateLabelAndIcon()
{
    const SIZE label = GetLabelSize();
    const win::Box icon{label.cx, 0, kSmallIconSize, kSmallIconSize};
    CreateChild(m_label, kLabel, {0, 0, label.cx, label.cy});
    CreateChild(m_icon, win::kind::kIcon, icon);
    ShowIcon(ControlState::Normal);
    return {icon.Right() + kGap, 0, GetControlSize().cx, GetControlSize().cy};
}

void CInputControlBase::CreateUnit(const win::Box& input)
{
    CreateChild(m_unit, kUnit, {input.Right() + kGap, 0, kUnitWidth, kUnitHeight});
}

void CInputControlBase::AttachDecorations(HWND label, HWND icon, HWND unit)
{
    const auto attach = [](win::Window& window, HWND item, DWORD style) {
        if (item) {
            window.Subclass(item);
            window.ModifyStyle(0, style);
        }
    };
    SetAttached(true);
    // A static control has a tooltip only when it takes the mouse.
    attach(m_label, label, SS_NOTIFY);
    attach(m_icon, icon, SS_NOTIFY);
    attach(m_unit, unit, 0);
}

std::vector<win::WindowHandle> CInputControlBase::GetWindows() const
{
    std::vector<win::WindowHandle> windows = GetInputWindows();
    windows.insert(windows.end(), {m_label, m_icon, m_unit});
    return windows;
}

void CInputControlBase::Update(const xml::Node& controlData)
{
    const CBlockEvents block(m_eventsBlocked);
    ReadValueFlags(controlData);
    ReadTooltip(controlData, m_label);
    ReadLabel(controlData);
    if (const auto unit = controlData.FindAttribute(L"unit")) {
        SetUnit(*unit);
    }
    ReadValue(controlData);
    UpdateStatusIndicator();
}

void CInputControlBase::RefreshEnabled()
{
    if (!IsReadOnly()) {
        EnableInput(IsEditable());
    }
}

void CInputControlBase::ReadValidator(const xml::Node& element)
{
    const IUIController* controller = GetContext().controller;
    SetValidator(CValidatorFactory::Create(element, controller ? controller->GetTextResource() : nullptr,
                                           controller ? controller->GetCustomValidatorFactory() : nullptr));
}

EventSource CInputControlBase::GetEventSource() const
{
    return {GetViewId(), GetControlId(), GetTag(), GetShowInstanceDatasetIcon()};
}

void CInputControlBase::Report(CSetEvent& event)
{
    if (m_eventsBlocked) {
        return;
    }
    Raise(event);
    if (event.HasFailed()) {
        SetSemanticError(event.GetErrorMessage());
    }
}

bool CInputControlBase::CheckInput() const
{
    return !m_validator || m_validator->Validate(GetEntry());
}

void CInputControlBase::UpdateStatusIndicator()
{
    // The event that was just raised may have closed the view, and the controller with it.
    if (!IsWindow(GetViewWindow())) {
        return;
    }
    const Status status = DetermineStatus();
    ShowIcon(status.state);
    SetToolTip(m_icon, status.tip);
    SetState(status.state);
}

CInputControlBase::Status CInputControlBase::DetermineStatus() const
{
    const auto plain = [this](ControlState state) {
        return Status{state, GetContext().stateIconTooltips ? GetStateText(state) : std::wstring()};
    };
    if (!IsAvailable()) {
        return plain(ControlState::NotAvailable);
    }
    if (!CheckInput()) {
        return {ControlState::Invalid, m_validator->GetErrorMessage()};
    }
    if (HasSemanticError()) {
        return {ControlState::Invalid, GetSemanticErrorText()};
    }
    if (IsModified()) {
        return plain(ControlState::Modified);
    }
    if (GetShowInstanceDatasetIcon()) {
        return plain(ControlState::InstanceDataset);
    }
    return plain(IsRefreshing() ? ControlState::Refreshing : ControlState::Normal);
}

void CInputControlBase::ShowIcon(ControlState state) const
{
    win::Static(m_icon.Hwnd()).SetIcon(GetCachedIcon(StateIconKey(state)));
}
