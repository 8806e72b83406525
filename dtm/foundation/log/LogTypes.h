#pragma once

#include <string>
#include <string_view>

enum class LogLevel { Error = 1, Warning, Info, Trace, LibraryTrace };
enum class LogCategory { Default, Direct, Communication };
enum class LogFormat { Csv = 1, Xml };
enum class LogFormatDetails { LogEntry, Log4Net };

std::wstring LogCategoryToString(LogCategory category);

// The words of the configuration. An unknown one gives the first value.
LogLevel StringToLogLevel(std::wstring_view name);
LogFormat StringToLogFormat(std::wstring_view name);
LogFormatDetails StringToLogFormatDetails(std::wstring_view name);
