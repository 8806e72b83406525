#include "dtm/foundation/log/LogTypes.h"

#include "dtm/foundation/text/EnumNames.h"

namespace {

constexpr EnumName<LogCategory> kCategories[] = {
    {LogCategory::Default, L"Default"},
    {LogCategory::Direct, L"Direct"},
    {LogCategory::Communication, L"Communication"},
};

constexpr EnumName<LogLevel> kLevels[] = {
    {LogLevel::Error, L"LOG_LEVEL_ERROR"},
    {LogLevel::Warning, L"LOG_LEVEL_WARNING"},
    {LogLevel::Info, L"LOG_LEVEL_INFO"},
    {LogLevel::Trace, L"LOG_LEVEL_TRACE"},
    {LogLevel::LibraryTrace, L"LOG_LEVEL_LIBRARY_TRACE"},
};

} // namespace

std::wstring LogCategoryToString(LogCategory category)
{
    return NameOf(kCategories, category, LogCategory::Default);
}

LogLevel StringToLogLevel(std::wstring_view name)
{
    return ValueOf(kLevels, name);
}

LogFormat StringToLogFormat(std::wstring_view name)
{
    return name == L"LOG_FORMAT_XML" ? LogFormat::Xml : LogFormat::Csv;
}

LogFormatDetails StringToLogFormatDetails(std::wstring_view name)
{
    return name == L"LOG4NET" ? LogFormatDetails::Log4Net : LogFormatDetails::LogEntry;
}
