#include "dtm/foundation/log/Logger.h"

#include "dtm/foundation/log/RingLogger.h"
#include "platform/com/Guard.h"

CLogger& GetLogger()
{
    return CRingLogger::GetInstance();
}

void Log(LogLevel level, const CLocation& location, std::wstring_view message, std::wstring_view details) noexcept
{
    LogAs({}, level, location, message, details);
}

void LogAs(std::wstring_view logger, LogLevel level, const CLocation& location, std::wstring_view message,
           std::wstring_view details) noexcept
{
    com::GuardOr(false, [&] { return GetLogger().Log(level, logger, location.Text(), message, details); });
}
