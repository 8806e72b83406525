#pragma once

#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/log/LogTypes.h"

#include <string_view>

/// The log of the process. It writes nothing until it is configured. Writing answers whether the record went out.
class CLogger {
public:
    /// A record of the category Direct, which no threshold holds back.
    virtual bool LogText(std::wstring_view text) noexcept = 0;
    virtual bool Write(LogCategory category, LogLevel level, std::wstring_view logger, std::wstring_view location,
                       std::wstring_view message, std::wstring_view details = {}) noexcept = 0;
    /// A record of the category Default. The location is a FormatLocation text or a call stack.
    virtual bool Log(LogLevel level, std::wstring_view logger, std::wstring_view location, std::wstring_view message,
                     std::wstring_view details = {}) noexcept = 0;
    /// Takes a Configuration element. Only the first that succeeds counts.
    virtual bool Configure(std::wstring_view configuration) = 0;
    virtual ~CLogger() = default;
};

CLogger& GetLogger();

/// A record of the category Default from the caller's line: Log(LogLevel::Warning, Here(), L"No answer").
void Log(LogLevel level, const CLocation& location, std::wstring_view message, std::wstring_view details = {}) noexcept;

/// The same under a logger name, such as the DTM's tag.
void LogAs(std::wstring_view logger, LogLevel level, const CLocation& location, std::wstring_view message,
           std::wstring_view details = {}) noexcept;
