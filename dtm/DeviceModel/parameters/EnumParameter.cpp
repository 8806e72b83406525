#include "dtm/DeviceModel/parameters/EnumParameter.h"

#include "dtm/foundation/text/LanguageSupport.h"

void CEnumParameter::Initialize()
{
    if (const auto value = GetDefaultValue() ? GetDefaultValue() : GetPossibleValueAt(0)) {
        GetValueWrapper().SetUInt32(*value);
    }
}

const CPossibleEnumValue* CEnumParameter::FindEntry(std::uint32_t value) const
{
    return CEnumeratedParameter::FindEntry(Narrow(value));
}

std::optional<std::uint32_t> CEnumParameter::GetPossibleValueAt(std::size_t index) const
{
    if (index >= GetEntryCount()) {
        return std::nullopt;
    }
    return GetEntries()[index].GetValue();
}

std::size_t CEnumParameter::GetIndexOfValue() const
{
    const CPossibleEnumValue* entry = FindEntry(GetValue());
    return entry ? static_cast<std::size_t>(entry - GetEntries().data()) : 0;
}

bool CEnumParameter::Enter(std::uint32_t value)
{
    if (!IsChoice(value)) {
        return false;
    }
    GetValueWrapper().SetUInt32(value);
    return true;
}

std::optional<std::wstring> CEnumParameter::RefusalOfValue(ValueImage image) const
{
    const auto value = static_cast<std::uint32_t>(GetValueWrapper().GetDoubleIn(image));
    return IsChoice(value) ? std::nullopt : std::optional(GetLanguageText(L"ENUMPARAMETER_VALUE_NOT_DEFINED"));
}
