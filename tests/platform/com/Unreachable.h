#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace unreachable {

/// A drive letter that leads nowhere, as a user's mapped drive does in an administrator's prompt.
inline std::filesystem::path UnconnectedDrive()
{
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Z'; letter > L'C'; --letter) {
        if ((drives & (1u << (letter - L'A'))) == 0) {
            return std::wstring{letter, L':', L'\\'};
        }
    }
    return {};
}

/// A share on a server that is not there.
inline const std::filesystem::path kMissingServer = LR"(\\nosuchserver\share)";

/// A folder link whose target is missing, as a junction or a mount point of a volume that was taken away: the test
/// runner makes one and names it.
inline std::filesystem::path DanglingLink()
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"KESTROVANE_DANGLING_LINK", value, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        throw std::runtime_error("The environment does not set KESTROVANE_DANGLING_LINK");
    }
    return value;
}

} // namespace unreachable
