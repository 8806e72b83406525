#include "platform/system/Paths.h"

#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/text/Numbers.h"

#include <shlobj.h>

namespace {

/// The path of the file or folder as the system resolved it, without what led there (links, mapped drives,
/// diversions); empty when it cannot say.
std::wstring FinalPathOf(const win::UniqueHandle& handle)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle.get(), path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

bool SamePath(std::wstring_view first, std::wstring_view second)
{
    return CompareStringOrdinal(first.data(), static_cast<int>(first.size()), second.data(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

std::wstring CombinePath(std::wstring_view directory, std::wstring_view fileName)
{
    std::wstring path(directory.empty() ? L"." : directory);
    if (!path.ends_with(L'\\')) {
        path += L'\\';
    }
    return path.append(fileName);
}

std::wstring GetModuleDirectory(HMODULE module)
{
    return CombinePath(std::filesystem::absolute(com::Module::Folder(module)).native(), {});
}

bool FileExists(std::wstring_view path)
{
    return GetFileAttributesW(std::wstring(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CanCreateFilesIn(std::wstring_view directory)
{
    // Named for this thread, so that two DTMs that look at once do not meet; removed when it is closed.
    const std::wstring name =
        L"~probe-" + text::ToString(GetCurrentProcessId()) + L"-" + text::ToString(GetCurrentThreadId()) + L".tmp";
    const std::wstring path = CombinePath(directory, name);
    const win::UniqueHandle probe = win::AdoptFile(
        CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    const win::UniqueHandle folder = win::AdoptFile(
        CreateFileW(std::wstring(directory).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!probe || !folder) {
        return false;
    }
    const std::wstring folderPath = FinalPathOf(folder);
    return !folderPath.empty() && SamePath(FinalPathOf(probe), CombinePath(folderPath, name));
}

std::wstring GetLocalAppDataDirectory()
{
    PWSTR found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &found);
    const win::UniqueTaskMemory<wchar_t> owned(found);
    return SUCCEEDED(result) && found && *found ? CombinePath(found, {}) : std::wstring();
}
