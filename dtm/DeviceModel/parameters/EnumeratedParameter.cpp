#include "dtm/DeviceModel/parameters/EnumeratedParameter.h"

#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"

#include <algorithm>

void CEnumeratedParameter::AddPossibleValue(std::uint32_t value, std::wstring_view textKey, std::wstring_view helpKey,
                                            EntryStatus status)
{
    auto entries = m_entries ? std::make_shared<Entries>(*m_entries) : std::make_shared<Entries>();
    entries->emplace_back(Narrow(value), textKey, helpKey, status);
    m_entries = std::move(entries);
}

std::span<const CPossibleEnumValue> CEnumeratedParameter::GetEntries() const
{
    return m_entries ? std::span(*m_entries) : std::span<const CPossibleEnumValue>();
}

const CPossibleEnumValue* CEnumeratedParameter::FindEntry(std::uint32_t value) const
{
    const auto entries = GetEntries();
    const auto found = std::ranges::find(entries, value, &CPossibleEnumValue::GetValue);
    return found != entries.end() ? &*found : nullptr;
}

std::wstring CEnumeratedParameter::GetTextForValue(std::uint32_t value) const
{
    const CPossibleEnumValue* entry = FindEntry(value);
    return entry ? entry->GetTextKey() : std::wstring(kUnknownValueKey);
}

std::wstring CEnumeratedParameter::GetHelpForValue(std::uint32_t value) const
{
    const CPossibleEnumValue* entry = FindEntry(value);
    return entry ? entry->GetHelpKey() : std::wstring(kUnknownValueKey);
}

bool CEnumeratedParameter::SetFromEngineeringValue(const std::wstring& text, std::wstring& message)
{
    const auto refuse = [&message](std::wstring_view key) {
        message = GetLanguageText(key);
        return false;
    };
    if (text.empty()) {
        return refuse(L"ENUMPARAMETER_EMPTY_STRING");
    }
    try {
        const std::uint32_t value = CConversions::to_ulong(text);
        if (value != Narrow(value)) {
            text::ThrowParseFailure(text::ParseFailure::Range);
        }
        return Enter(value) || refuse(L"ENUMPARAMETER_VALUE_NOT_DEFINED");
    } catch (...) {
        return refuse(L"ENUMPARAMETER_INVALID_VALUE");
    }
}

std::uint32_t CEnumeratedParameter::Narrow(std::uint32_t value) const
{
    switch (GetValueSize()) {
    case sizeof(std::uint8_t):
        return static_cast<std::uint8_t>(value);
    case sizeof(std::uint16_t):
        return static_cast<std::uint16_t>(value);
    default:
        return value;
    }
}
