#pragma once

#include "ui/toolkit/controls/base/CaptionedButton.h"
#include "ui/toolkit/controls/base/InputControlBase.h"

/// An input that consists of check boxes or option buttons.
class CButtonGroupControl : public CInputControlBase {
public:
    void EnableInput(bool enable) final;
    std::vector<win::WindowHandle> GetInputWindows() const final;

protected:
    static constexpr SIZE kButtonSize{100, 16};
    static constexpr int kSpacing = 10;

    explicit CButtonGroupControl(const ControlContext& context) : CInputControlBase(context, kButtonSize) {}

    /// `index` counts the buttons in the order of their creation.
    virtual void OnButtonClicked(size_t index, bool checked) = 0;
    /// Whether the control's value ticks the button.
    virtual bool IsSet(size_t index) const = 0;

    const CCaptionedButton& AddButton(const std::wstring& caption, const win::Box& bounds, DWORD style);
    void RefreshTicks() const;

private:
    std::vector<std::unique_ptr<CCaptionedButton>> m_buttons;
};
