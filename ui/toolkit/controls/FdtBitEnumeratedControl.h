#pragma once

#include "ui/toolkit/controls/base/ButtonGroupControl.h"
#include "ui/toolkit/descriptors/BitEnumerator.h"

/// The named bits of a parameter as a column of check boxes. Bits that have no box keep their value.
class CFdtBitEnumeratedControl final : public CButtonGroupControl {
public:
    static constexpr wchar_t kElement[] = L"FdtBitEnumeratedControl";

    explicit CFdtBitEnumeratedControl(const ControlContext& context) : CButtonGroupControl(context) {}

    /// Before Create.
    void SetBitEnumerators(CBitEnumeratorList enumerators) { m_enumerators = std::move(enumerators); }

    void Create() override;
    std::wstring GetControlType() const override { return kElement; }

private:
    void ReadValue(const xml::Node& controlData) override;
    std::wstring GetEntry() const override;
    void OnButtonClicked(size_t index, bool checked) override;
    bool IsSet(size_t index) const override;
    void ShowValue(uint32_t value);

    CBitEnumeratorList m_enumerators;
    uint32_t m_value = 0;
};
