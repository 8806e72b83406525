#pragma once

#include <string>

enum class ModelLogLevel { Error, Warning, Info, Trace };

/// Where the device model reports to.
class IDeviceModelLogger {
public:
    virtual ~IDeviceModelLogger() = default;
    virtual void Log(ModelLogLevel level, const std::wstring& text, const std::wstring& details) = 0;

    void LogInfo(const std::wstring& text, const std::wstring& details = {})
    {
        Log(ModelLogLevel::Info, text, details);
    }
};

/// Writes the device model's messages into the process log, under a name of their own.
class CDeviceModelLogger final : public IDeviceModelLogger {
public:
    CDeviceModelLogger();
    ~CDeviceModelLogger() override;

    void Log(ModelLogLevel level, const std::wstring& text, const std::wstring& details) override;
};
