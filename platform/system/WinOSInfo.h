#pragma once

#include <optional>
#include <string>

#include <windows.h>

/// Names the version of Windows, for the header of the log.
class CWinOSInfo {
public:
    /// What a system says about itself.
    struct Facts {
        OSVERSIONINFOEXW version;
        WORD architecture;
        DWORD edition;
        bool isServerR2;
    };

    /// The system that we run on.
    CWinOSInfo();
    explicit CWinOSInfo(const Facts& facts) : m_facts(facts) {}

    // Both are empty when the system did not tell its version.
    std::wstring GetOSName() const;
    std::wstring GetVersionString() const;

private:
    std::optional<Facts> m_facts;
};
