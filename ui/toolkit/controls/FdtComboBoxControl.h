#pragma once

#include "ui/toolkit/controls/base/InputControlBase.h"

/// A drop-down list of the choices of an enumerated parameter.
class CFdtComboBoxControl final : public CInputControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtComboBoxControl";

    explicit CFdtComboBoxControl(const ControlContext& context);

    void Create() override;
    std::wstring GetControlType() const override { return kElement; }
    void EnableInput(bool enable) override { m_list.Enable(enable); }
    std::vector<win::WindowHandle> GetInputWindows() const override { return {m_list}; }

    /// After Create.
    void SetChoices(CChoiceCollection choices);

private:
    void ReadValue(const xml::Node& controlData) override;
    win::Reply OnReflected(const win::Message& message);
    void OnSelectionChanged();
    void SizeDroppedList() const;
    win::ComboBox List() const { return m_list.Hwnd(); }

    CChoiceCollection m_choices;
    win::ContainedWindow m_list;
};
