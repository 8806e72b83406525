#include "ui/toolkit/controls/FdtButtonControl.h"

namespace {

constexpr SIZE kButtonSize{150, 28};
constexpr win::ControlKind kPushButton{WC_BUTTONW, WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | BS_PUSHBUTTON};

} // namespace

CFdtButtonControl::CFdtButtonControl(const ControlContext& context)
    : CFdtControlBase(context, kButtonSize), m_button([this] { OnClick(); })
{
}

void CFdtButtonControl::Create()
{
    if (!IsAttached()) {
        CreateChild(m_button, kPushButton, {0, 0, GetControlSize().cx, GetControlSize().cy});
    }
}

void CFdtButtonControl::Attach(HWND button)
{
    SetAttached(true);
    m_button.Subclass(button);
}

void CFdtButtonControl::Update(const xml::Node& controlData)
{
    ReadTooltip(controlData, m_button);
    ReadEnabled(controlData);
    ReadLabel(controlData);
}

void CFdtButtonControl::OnClick() const
{
    CActionEvent event(m_actionId);
    event.SetText(GetTag());
    Raise(event);
}
