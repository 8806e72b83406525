#pragma once

#include "dtm/foundation/log/LogFileRing.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/log/RecordLayout.h"
#include "platform/thread/Locks.h"

#include <atomic>

/// Writes into a ring of files, or to the debugger when there is none.
class CRingLogger : public CLogger {
public:
    static CRingLogger& GetInstance();

    bool LogText(std::wstring_view text) noexcept override;
    bool Write(LogCategory category, LogLevel level, std::wstring_view logger, std::wstring_view location,
               std::wstring_view message, std::wstring_view details = {}) noexcept override;
    bool Log(LogLevel level, std::wstring_view logger, std::wstring_view location, std::wstring_view message,
             std::wstring_view details = {}) noexcept override;
    bool Configure(std::wstring_view configuration) override;

protected:
    /// For the time when COM may no longer be called: the documents of an XML layout are left to the process.
    void AbandonDocuments() noexcept;

private:
    /// The records that no file took, since the first of them, while no file takes them.
    struct Missing {
        SYSTEMTIME since;
        std::uint64_t count;
    };

    bool Prepare(std::wstring_view configuration);
    void WriteHeader();
    std::wstring Format(const SYSTEMTIME& time, LogCategory category, LogLevel level, std::wstring_view logger,
                        std::wstring_view location, std::wstring_view message, std::wstring_view details = {});
    /// To a file, or to the debugger where no file takes it. Once a file takes records again, the first of them says
    /// which are missing.
    bool Output(const std::wstring& record, const SYSTEMTIME& time);

    Threading::CCriticalSection m_lock;
    /// Once it is set the configuration no longer changes, and is read without the lock.
    std::atomic<bool> m_active = false;
    LogConfiguration m_configuration;
    std::unique_ptr<CRecordLayout> m_layout;
    std::optional<CLogFileRing> m_files;
    std::optional<Missing> m_missing;
};
