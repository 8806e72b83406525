#pragma once

#include "dtm/foundation/log/LogConfiguration.h"
#include "platform/system/Win32.h"

#include <memory>

struct LogRecord {
    /// Local time.
    SYSTEMTIME time;
    DWORD thread;
    LogLevel level;
    /// The writer's name and the category.
    std::wstring_view logger;
    std::wstring_view location;
    std::wstring_view message;
    std::wstring_view details;
};

/// As the text records show it.
std::wstring FormatLogTime(const SYSTEMTIME& time);

/// Turns records into text: separated fields, LogEntry elements or log4net events. For one thread at a time.
class CRecordLayout {
public:
    static std::unique_ptr<CRecordLayout> Create(const LogConfiguration& configuration);

    virtual ~CRecordLayout() = default;

    /// The record with its line feed.
    virtual std::wstring Format(const LogRecord& record) = 0;
};
