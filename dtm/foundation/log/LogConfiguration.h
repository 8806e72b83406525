#pragma once

#include "dtm/foundation/log/LogTypes.h"

#include <cstdint>
#include <optional>

/// Where the records go when they go into files.
struct LogFileOptions {
    std::wstring path;
    /// 0 for no limit.
    std::uint32_t maxSizeInBytes = 0;
    std::uint32_t numberOfMaxLogFiles = 1;
    bool truncate = false;
};

/// What a Configuration element says.
struct LogConfiguration {
    /// Throws for a text that is not XML.
    static LogConfiguration Parse(std::wstring_view text);

    LogLevel ThresholdOf(LogCategory category) const;

    /// Without it the records go to the debugger.
    std::optional<LogFileOptions> file;
    bool trace = false;
    LogLevel logLevel = LogLevel::Warning;
    LogLevel logLevelCommunication = LogLevel::Warning;
    LogFormat format = LogFormat::Csv;
    std::wstring separator = L";";
    LogFormatDetails xmlLayout = LogFormatDetails::LogEntry;
};
