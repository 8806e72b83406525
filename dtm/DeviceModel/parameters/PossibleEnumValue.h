#pragma once

#include <cstdint>
#include <string>

/// What it means for the device's health when a bit is set.
enum class EntryStatus : std::int32_t {
    Ok,
    Warning,
    Error,
    Normal,
    MaintenanceRequired,
    OutOfSpecification,
    FunctionCheck,
    Failure,
};

/// One value of an enumeration, or one mask of a bit enumeration.
class CPossibleEnumValue {
public:
    CPossibleEnumValue(std::uint32_t value, std::wstring_view textKey, std::wstring_view helpKey,
                       EntryStatus status = EntryStatus::Ok)
        : m_value(value), m_textKey(textKey), m_helpKey(helpKey), m_status(status)
    {
    }

    std::uint32_t GetValue() const { return m_value; }
    const std::wstring& GetTextKey() const { return m_textKey; }
    const std::wstring& GetHelpKey() const { return m_helpKey; }
    EntryStatus GetStatus() const { return m_status; }

private:
    std::uint32_t m_value;
    std::wstring m_textKey;
    std::wstring m_helpKey;
    EntryStatus m_status;
};
