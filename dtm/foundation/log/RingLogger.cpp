#include "dtm/foundation/log/RingLogger.h"

#include "platform/com/Guard.h"
#include "platform/system/FileVersionReader.h"
#include "platform/system/WinOSInfo.h"
#include "platform/text/Numbers.h"

namespace {

/// The logger of the process ends while the DLL is unloaded.
class CProcessLogger final : public CRingLogger {
public:
    ~CProcessLogger() override { AbandonDocuments(); }
};

} // namespace

CRingLogger& CRingLogger::GetInstance()
{
    static CProcessLogger instance;
    return instance;
}

bool CRingLogger::LogText(std::wstring_view text) noexcept
{
    return Write(LogCategory::Direct, LogLevel::Info, {}, {}, text);
}

bool CRingLogger::Write(LogCategory category, LogLevel level, std::wstring_view logger, std::wstring_view location,
                        std::wstring_view message, std::wstring_view details) noexcept
{
    if (!m_active || level > m_configuration.ThresholdOf(category)) {
        return false;
    }
    return com::GuardOr(false, [&] {
        const CAutoLock lock(m_lock);
        SYSTEMTIME time;
        GetLocalTime(&time);
        return Output(Format(time, category, level, logger, location, message, details), time);
    });
}

bool CRingLogger::Log(LogLevel level, std::wstring_view logger, std::wstring_view location, std::wstring_view message,
                      std::wstring_view details) noexcept
{
    return Write(LogCategory::Default, level, logger, location, message, details);
}

bool CRingLogger::Configure(std::wstring_view configuration)
{
    const CAutoLock lock(m_lock);
    if (!m_active && com::GuardOr(false, [&] { return Prepare(configuration); })) {
        m_active = true;
        WriteHeader();
        LogText(configuration);
    }
    return m_active;
}

void CRingLogger::AbandonDocuments() noexcept
{
    m_active = false;
    if (m_configuration.format == LogFormat::Xml) {
        std::ignore = m_layout.release();
    }
}

bool CRingLogger::Prepare(std::wstring_view configuration)
{
    m_files.reset();
    m_missing.reset();
    m_layout.reset();
    m_configuration = LogConfiguration::Parse(configuration);
    m_layout = CRecordLayout::Create(m_configuration);
    const auto firstRecord = [this](std::wstring_view message) {
        SYSTEMTIME time;
        GetLocalTime(&time);
        return Format(time, LogCategory::Direct, LogLevel::Info, {}, {}, message);
    };
    return !m_configuration.file || m_files.emplace(*m_configuration.file, firstRecord).IsOpen();
}

void CRingLogger::WriteHeader()
{
    const CWinOSInfo system;
    LogText(L"OS Name:                  " + system.GetOSName());
    LogText(L"OS Version:               " + system.GetVersionString());

    const std::unique_ptr<CFileVersionReader> frame = CFileVersionReader::Create();
    if (frame->LoadFromModule(nullptr)) {
        LogText(L"FrameApplication:         " + frame->GetProductName());
        LogText(L"FrameApplication Version: " + frame->GetProductVersion());
    }
}

std::wstring CRingLogger::Format(const SYSTEMTIME& time, LogCategory category, LogLevel level, std::wstring_view logger,
                                 std::wstring_view location, std::wstring_view message, std::wstring_view details)
{
    const std::wstring name = std::wstring(logger) + (logger.empty() ? L"" : L".") + LogCategoryToString(category);
    return m_layout->Format({time, GetCurrentThreadId(), level, name, location, message, details});
}

bool CRingLogger::Output(const std::wstring& record, const SYSTEMTIME& time)
{
    if (m_files) {
        std::wstring records = record;
        if (m_missing) {
            records = Format(time, LogCategory::Direct, LogLevel::Warning, {}, {},
                             L"Records are missing since " + FormatLogTime(m_missing->since) +
                                 L": no log file took those of this process, which went to the debugger output "
                                 L"instead (" +
                                 text::ToString(m_missing->count) + L" in all)") +
                      record;
        }
        if (m_files->Write(records)) {
            m_missing.reset();
            return true;
        }
        if (!m_missing) {
            m_missing = Missing{time, 0};
        }
        ++m_missing->count;
    }
    OutputDebugStringW(record.c_str());
    return true;
}
