#pragma once

#include <filesystem>
#include <optional>

#include <windows.h>

namespace win {

/// Where a path leads, told by the file that it opens and not by how it is spelt: a short name, other letters' case, a
/// drive letter that stands for a folder, a link or a hard link of the file all lead to the file itself.
enum class Lead {
    ToTheFile,
    ToAnotherFile,
    /// The folder that held the file, or one above it, is there, and the file is not: it was deleted, or moved away.
    ToNoFile,
    /// The path opens nothing, for a reason that says nothing of the file: a drive or server that is not connected, a
    /// link whose target is missing, a right that this user lacks, a path that is not whole.
    Nowhere,
};

struct Trace {
    Lead lead;
    /// Why it leads to no file or nowhere.
    DWORD error = ERROR_SUCCESS;
};

/// What a file is on its volume. A file has the same one by every path that leads to it, and no other file has it.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(const FileIdentity&) const = default;
};

/// Empty, with the thread's last error, where the handle tells nothing.
std::optional<FileIdentity> IdentityOf(HANDLE file);

/// Where `path` leads, compared with `file`, which is there.
Trace Follow(const std::filesystem::path& path, const std::filesystem::path& file);
/// Where `path` leads, compared with the file that `file` holds open, whatever has become of its name since.
Trace Follow(const std::filesystem::path& path, HANDLE file);

} // namespace win
