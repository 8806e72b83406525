#include "platform/com/FileIdentity.h"

#include "platform/com/Handles.h"

#include <optional>
#include <string>

namespace win {
namespace {

/// What a file is on its volume. A file has the same one by every path that leads to it.
struct Identity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(const Identity&) const = default;
};

/// Empty, with the thread's last error, where the path opens nothing.
std::optional<Identity> IdentityOf(const std::filesystem::path& path)
{
    // Without any access, so that a file that is in use or may not be read still tells what it is.
    const UniqueHandle file =
        AdoptFile(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!file || !GetFileInformationByHandle(file.get(), &facts)) {
        return std::nullopt;
    }
    return Identity{facts.dwVolumeSerialNumber, facts.nFileIndexHigh, facts.nFileIndexLow};
}

/// Whether the path's file is missing from a volume that is there. A drive letter or share that is not connected, as
/// a user's mapped drive is in an administrator's prompt, says nothing of the file.
bool IsGone(const std::filesystem::path& path, DWORD error)
{
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return false;
    }
    std::wstring volume(MAX_PATH, L'\0');
    return GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size())) &&
           IdentityOf(volume.c_str()).has_value();
}

} // namespace

Trace Follow(const std::filesystem::path& path, const std::filesystem::path& file)
{
    // A relative path would be looked for from wherever this process happens to be.
    if (!path.is_absolute()) {
        return {Lead::Nowhere, ERROR_BAD_PATHNAME};
    }
    // The same text is the same file, even where the file cannot tell what it is.
    if (CompareStringOrdinal(path.c_str(), -1, file.c_str(), -1, TRUE) == CSTR_EQUAL) {
        return {Lead::ToTheFile};
    }
    const std::optional<Identity> found = IdentityOf(path);
    if (!found) {
        const DWORD error = GetLastError();
        return {IsGone(path, error) ? Lead::ToNoFile : Lead::Nowhere, error};
    }
    const std::optional<Identity> own = IdentityOf(file);
    if (!own) {
        return {Lead::Nowhere, GetLastError()};
    }
    return {*found == *own ? Lead::ToTheFile : Lead::ToAnotherFile};
}

} // namespace win
