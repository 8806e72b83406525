#pragma once

#include "dtm/DeviceModel/parameters/EnumeratedParameter.h"
#include "dtm/DeviceModel/parameters/TypedParameter.h"

enum class EnumDisplayStyle : std::int32_t { ComboBox = 0, OptionButtons = 2, ReadOnlyText = 3 };

/// How a generated view presents an enumeration.
struct EnumPresentation {
    EnumDisplayStyle style = EnumDisplayStyle::ComboBox;
    bool horizontal = false;
    std::int32_t itemsPerLine = -1;
};

/// One value out of a list.
class CEnumParameter : public CEnumeratedParameter {
public:
    /// Takes the default, or else the first entry.
    void Initialize() override;

    const CPossibleEnumValue* FindEntry(std::uint32_t value) const override;
    bool HasValue(std::uint32_t value) const { return FindEntry(value) != nullptr; }
    /// Whether the value is one of the choices, which an entry that names no text is not: the one rule by which an
    /// entry is taken and a value held is passed on to the device.
    bool IsChoice(std::uint32_t value) const { return GetTextForValue(value) != kUnknownValueKey; }
    std::optional<std::uint32_t> GetPossibleValueAt(std::size_t index) const;

    std::wstring GetTextKey() const { return GetTextForValue(GetValue()); }
    std::wstring GetHelpKey() const { return GetHelpForValue(GetValue()); }
    /// The position of the current value's entry; 0 when it has none.
    std::size_t GetIndexOfValue() const;

    const EnumPresentation& GetPresentation() const { return m_presentation; }
    void SetPresentation(const EnumPresentation& presentation) { m_presentation = presentation; }

    std::optional<std::wstring> RefusalOfValue(ValueImage image = ValueImage::Working) const override;

protected:
    using CEnumeratedParameter::CEnumeratedParameter;

private:
    bool Enter(std::uint32_t value) override;

    EnumPresentation m_presentation;
};

using CEnum8Parameter = CTypedParameter<CEnumParameter, ValueType::Enum8>;
using CEnum16Parameter = CTypedParameter<CEnumParameter, ValueType::Enum16>;
using CEnum24Parameter = CTypedParameter<CEnumParameter, ValueType::Enum24>;
using CEnum32Parameter = CTypedParameter<CEnumParameter, ValueType::Enum32>;
