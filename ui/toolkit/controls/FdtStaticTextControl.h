#pragma once

#include "ui/toolkit/controls/base/FdtControlBase.h"

/// A text that wraps, in a window whose height follows it.
class CFdtStaticTextControl final : public CFdtControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtStaticTextControl";

    explicit CFdtStaticTextControl(const ControlContext& context);

    void Create() override;
    void SetLabel(const std::wstring& label) override { SetLabelText(label, m_text.Bounds().width); }
    std::wstring GetControlType() const override { return kElement; }
    void Update(const xml::Node& controlData) override { ReadLabel(controlData); }
    /// The text grows with the layout, and never shrinks.
    void SetLayoutWidth(int width) override;

private:
    std::vector<win::WindowHandle> GetWindows() const override { return {m_text}; }
    void SetLabelText(const std::wstring& label, int width);

    win::Window m_text;
};
