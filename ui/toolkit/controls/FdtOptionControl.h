#pragma once

#include "ui/toolkit/controls/base/ButtonGroupControl.h"

#include <limits>

/// The choices of an enumerated parameter as option buttons, in lines or in columns.
class CFdtOptionControl final : public CButtonGroupControl {
public:
    static constexpr wchar_t kElement[] = L"FdtOptionControl";
    static constexpr uint32_t kOneLine = std::numeric_limits<uint32_t>::max();

    explicit CFdtOptionControl(const ControlContext& context) : CButtonGroupControl(context) {}

    /// Before Create. With 0 items to a line, no line is broken.
    void SetOrientation(bool horizontal, uint32_t itemsEachLine);
    /// Before Create. Where no choice is selected, the first one is.
    void SetChoices(CChoiceCollection choices);

    void Create() override;
    std::wstring GetControlType() const override { return kElement; }

private:
    void ReadValue(const xml::Node& controlData) override;
    void OnButtonClicked(size_t index, bool checked) override;
    bool IsSet(size_t index) const override;
    bool EndsLine(uint32_t buttonCount) const;

    CChoiceCollection m_choices;
    bool m_horizontal = false;
    uint32_t m_itemsEachLine = kOneLine;
};
