#pragma once

#include <filesystem>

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

/// Where `path` leads, compared with `file`, which is there.
Trace Follow(const std::filesystem::path& path, const std::filesystem::path& file);

} // namespace win
