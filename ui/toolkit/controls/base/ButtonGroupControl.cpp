#include "ui/toolkit/controls/base/ButtonGroupControl.h"

void CButtonGroupControl::EnableInput(bool enable)
{
    bool hadFocus = false;
    for (const auto& button : m_buttons) {
        hadFocus |= button->HasFocus();
        button->EnableInput(enable);
    }
    // Only now, or the view would hand the focus back to a button that is about to be disabled.
    if (hadFocus && !enable) {
        SetFocus(GetViewWindow());
    }
}

std::vector<win::WindowHandle> CButtonGroupControl::GetInputWindows() const
{
    std::vector<win::WindowHandle> windows;
    for (const auto& button : m_buttons) {
        windows.push_back(*button);
    }
    return windows;
}

const CCaptionedButton& CButtonGroupControl::AddButton(const std::wstring& caption, const win::Box& bounds, DWORD style)
{
    const auto onClick = [this, index = m_buttons.size()] { OnButtonClicked(index, m_buttons[index]->IsChecked()); };
    CCaptionedButton& button = *m_buttons.emplace_back(std::make_unique<CCaptionedButton>(caption, onClick));
    button.Create(GetViewWindow(), bounds, style);
    return button;
}

void CButtonGroupControl::RefreshTicks() const
{
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        m_buttons[index]->SetChecked(IsSet(index));
    }
}
