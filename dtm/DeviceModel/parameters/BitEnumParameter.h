#pragma once

#include "dtm/DeviceModel/parameters/EnumeratedParameter.h"
#include "dtm/DeviceModel/parameters/TypedParameter.h"

enum class BitDisplayStyle : std::int32_t { Default, Led, AlternativeLed, CheckBoxes };

/// A word of flags. Every combination of bits is a value, also of bits that no entry names.
class CBitEnumParameter : public CEnumeratedParameter {
public:
    /// Takes the default, or else 0.
    void Initialize() override;

    /// The mask of an entry. Throws for an index beyond the entries.
    std::uint32_t GetValueAt(std::size_t index) const;

    BitDisplayStyle GetDisplayStyle() const { return m_displayStyle; }
    void SetDisplayStyle(BitDisplayStyle style) { m_displayStyle = style; }

protected:
    using CEnumeratedParameter::CEnumeratedParameter;

private:
    bool Enter(std::uint32_t value) override;

    BitDisplayStyle m_displayStyle = BitDisplayStyle::Default;
};

using CBitEnum8Parameter = CTypedParameter<CBitEnumParameter, ValueType::BitEnum8>;
using CBitEnum16Parameter = CTypedParameter<CBitEnumParameter, ValueType::BitEnum16>;
using CBitEnum24Parameter = CTypedParameter<CBitEnumParameter, ValueType::BitEnum24>;
using CBitEnum32Parameter = CTypedParameter<CBitEnumParameter, ValueType::BitEnum32>;
