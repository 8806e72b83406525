#include "platform/com/FileIdentity.h"

#include "platform/com/Handles.h"

#include <optional>
#include <string>

namespace win {
namespace {

/// Empty, with the thread's last error, where the path opens nothing.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path)
{
    // Without any access, so that a file that is in use or may not be read still tells what it is.
    const UniqueHandle file =
        AdoptFile(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        return std::nullopt;
    }
    return win::IdentityOf(file.get());
}

bool IsNotFound(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

/// Whether `entry` is missing from its folder, and not only leading nowhere: a folder's own list shows a link whose
/// target is missing, as it shows everything else in it.
bool IsMissingFromItsFolder(const std::filesystem::path& entry)
{
    // A name with wildcards would be looked for as a pattern.
    if (entry.filename().native().find_first_of(L"*?") != std::wstring::npos) {
        return false;
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(entry.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    FindClose(search);
    return false;
}

/// Whether the path's file was deleted or moved away, which `error`, the answer to opening it, only suggests. The
/// nearest folder above it that is there tells: it must be a folder of its own, not a link, a junction or a mount
/// point, and what comes next on the path must be missing from it. A drive letter or share that is not connected, as
/// a user's mapped drive is in an administrator's prompt, a link whose target is missing, a right that this user
/// lacks: none of them says anything of the file.
bool IsGone(const std::filesystem::path& path, DWORD error)
{
    if (!IsNotFound(error)) {
        return false;
    }
    for (std::filesystem::path entry = path; entry.has_relative_path(); entry = entry.parent_path()) {
        const std::filesystem::path folder = entry.parent_path();
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (IsNotFound(GetLastError())) {
                continue;
            }
            return false;
        }
        const DWORD kind = attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
        return kind == FILE_ATTRIBUTE_DIRECTORY && IsMissingFromItsFolder(entry);
    }
    return false;
}

/// Where the absolute `path` leads, compared with the file whose identity `own` tells.
template <class Own>
Trace FollowTo(const std::filesystem::path& path, Own own)
{
    const std::optional<FileIdentity> found = IdentityOf(path);
    if (!found) {
        const DWORD error = GetLastError();
        return {IsGone(path, error) ? Lead::ToNoFile : Lead::Nowhere, error};
    }
    const std::optional<FileIdentity> file = own();
    if (!file) {
        return {Lead::Nowhere, GetLastError()};
    }
    return {*found == *file ? Lead::ToTheFile : Lead::ToAnotherFile};
}

/// A relative path would be looked for from wherever this process happens to be.
constexpr Trace kRelative = {Lead::Nowhere, ERROR_BAD_PATHNAME};

} // namespace

std::optional<FileIdentity> IdentityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(file, &facts)) {
        return std::nullopt;
    }
    return FileIdentity{facts.dwVolumeSerialNumber, facts.nFileIndexHigh, facts.nFileIndexLow};
}

Trace Follow(const std::filesystem::path& path, const std::filesystem::path& file)
{
    if (!path.is_absolute()) {
        return kRelative;
    }
    // The same text is the same file, even where the file cannot tell what it is.
    if (CompareStringOrdinal(path.c_str(), -1, file.c_str(), -1, TRUE) == CSTR_EQUAL) {
        return {Lead::ToTheFile};
    }
    return FollowTo(path, [&] { return IdentityOf(file); });
}

Trace Follow(const std::filesystem::path& path, HANDLE file)
{
    if (!path.is_absolute()) {
        return kRelative;
    }
    return FollowTo(path, [&] { return IdentityOf(file); });
}

} // namespace win
