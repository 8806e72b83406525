#pragma once

#include "dtm/foundation/text/TextPool.h"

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

/// One value of an enumeration, or one mask of a bit enumeration. Its keys are pooled: every instance has thousands of
/// entries, and all have the same few keys.
class CPossibleEnumValue {
public:
    CPossibleEnumValue(std::uint32_t value, std::wstring_view textKey, std::wstring_view helpKey,
                       EntryStatus status = EntryStatus::Ok)
        : m_value(value), m_status(status), m_textKey(&PooledText(textKey)), m_helpKey(&PooledText(helpKey))
    {
    }

    std::uint32_t GetValue() const { return m_value; }
    const std::wstring& GetTextKey() const { return *m_textKey; }
    const std::wstring& GetHelpKey() const { return *m_helpKey; }
    EntryStatus GetStatus() const { return m_status; }

private:
    std::uint32_t m_value;
    EntryStatus m_status;
    const std::wstring* m_textKey;
    const std::wstring* m_helpKey;
};
