#include "dtm/DeviceModel/common/DeviceModelLogger.h"

#include "dtm/foundation/log/Logger.h"

namespace {

constexpr std::wstring_view kLoggerName = L">>DeviceModel<<";

LogLevel ToLogLevel(ModelLogLevel level)
{
    switch (level) {
    case ModelLogLevel::Error:
        return LogLevel::Error;
    case ModelLogLevel::Warning:
        return LogLevel::Warning;
    case ModelLogLevel::Info:
        return LogLevel::Info;
    default:
        return LogLevel::Trace;
    }
}

} // namespace

CDeviceModelLogger::CDeviceModelLogger()
{
    LogInfo(L"Device Model Logger created.");
}

CDeviceModelLogger::~CDeviceModelLogger()
{
    LogInfo(L"Device Model Logger terminated.");
}

void CDeviceModelLogger::Log(ModelLogLevel level, const std::wstring& text, const std::wstring& details)
{
    GetLogger().Log(ToLogLevel(level), kLoggerName, {}, text, details);
}
