#pragma once

#include "ui/toolkit/controls/base/AtlButtonBase.h"
#include "ui/toolkit/controls/base/FdtControlBase.h"
#include "ui/toolkit/model/UIEvents.h"

/// A push button. A click raises an action event whose text is the button's tag.
class CFdtButtonControl final : public CFdtControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtButtonControl";

    explicit CFdtButtonControl(const ControlContext& context);

    void Create() override;
    /// In place of Create.
    void Attach(HWND button);
    void SetLabel(const std::wstring& label) override { m_button.SetText(label); }
    std::wstring GetControlType() const override { return kElement; }
    void Update(const xml::Node& controlData) override;
    void RefreshEnabled() override { m_button.Enable(IsEditable()); }

    void SetActionId(int actionId) { m_actionId = actionId; }
    win::WindowHandle GetWindow() const { return m_button; }

private:
    std::vector<win::WindowHandle> GetWindows() const override { return {m_button}; }
    void OnClick() const;

    int m_actionId = kNoAction;
    CAtlButtonBase m_button;
};
