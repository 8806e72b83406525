#pragma once

#include "dtm/DeviceModel/parameters/PossibleEnumValue.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

#include <memory>
#include <optional>
#include <vector>

/// The text key and help key of a value that has no entry.
inline constexpr std::wstring_view kUnknownValueKey = L"UNKNOWN_VALUE";

/// What enumerations and bit enumerations share: an unsigned value, entered and shown in decimal, and a list of entries
/// that name its values or bits. Where entries repeat a value, the first one counts.
class CEnumeratedParameter : public CPrimitiveParameter {
public:
    using Entries = std::vector<CPossibleEnumValue>;

    /// Changes a copy of the list, which may be shared.
    void AddPossibleValue(std::uint32_t value, std::wstring_view textKey, std::wstring_view helpKey,
                          EntryStatus status = EntryStatus::Ok);
    /// Takes a list that nobody changes, so that the parameters of every set can share it. Its values are to be as
    /// wide as this parameter's (Narrow).
    void ShareEntries(std::shared_ptr<const Entries> entries) { m_entries = std::move(entries); }
    void ClearEntries() { m_entries.reset(); }
    std::span<const CPossibleEnumValue> GetEntries() const;
    std::size_t GetEntryCount() const { return GetEntries().size(); }
    /// Null when no entry has the value.
    virtual const CPossibleEnumValue* FindEntry(std::uint32_t value) const;
    std::wstring GetTextForValue(std::uint32_t value) const;
    std::wstring GetHelpForValue(std::uint32_t value) const;

    /// Takes effect with Initialize. It need not have an entry.
    void SetDefaultValue(std::uint32_t value) { m_default = Narrow(value); }
    std::uint32_t GetValue() const { return GetValueWrapper().GetUInt32(); }
    bool SetFromEngineeringValue(const std::wstring& text, std::wstring& message) final;

    /// The value as the 8-, 16- or 32-bit number in which this parameter takes its values.
    std::uint32_t Narrow(std::uint32_t value) const;

protected:
    using CPrimitiveParameter::CPrimitiveParameter;

    std::optional<std::uint32_t> GetDefaultValue() const { return m_default; }

private:
    /// Stores a number that the user entered. False when it is none of the parameter's values.
    virtual bool Enter(std::uint32_t value) = 0;

    /// Null while there are none.
    std::shared_ptr<const Entries> m_entries;
    std::optional<std::uint32_t> m_default;
};
