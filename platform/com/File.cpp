/*
 * Reads and writes files in one piece, turning each failed system call that matters into a
 * `com::Error`. A write goes to a draft beside the target and takes the target's name only once it
 * is complete, so readers find the old content or the new.
 */
#include "platform/com/File.h"

#include "platform/com/Error.h"
#include "platform/com/Handles.h"

#include <algorithm>
#include <array>

namespace win {

namespace {

void Require(bool succeeded)
{
    if (!succeeded) {
        com::ThrowLastError();
    }
}

UniqueHandle Open(const std::filesystem::path& path, DWORD access, DWORD sharing, DWORD disposition)
{
    UniqueHandle file =
        AdoptFile(CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    Require(file != nullptr);
    return file;
}

/// A write that takes fewer bytes than it was given has run out of room: under Wine a full disk still answers TRUE.
void WriteAll(HANDLE file, std::string_view bytes)
{
    // `WriteFile` counts in a DWORD, so longer content goes out in pieces of at most 1 GiB.
    constexpr std::size_t kLargestWrite = 1 << 30;
    while (!bytes.empty()) {
        const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD count = 0;
        Require(WriteFile(file, bytes.data(), size, &count, nullptr));
        if (count != size) {
            throw com::Error(HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        }
        bytes.remove_prefix(size);
    }
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path& path)
{
    const UniqueHandle file = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    std::string bytes;
    std::array<char, 16384> chunk;
    DWORD count = 0;
    // A successful read of 0 bytes marks the end: a file of 20000 bytes takes reads of 16384, 3616
    // and 0.
    do {
        Require(ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &count, nullptr));
        bytes.append(chunk.data(), count);
    } while (count > 0);
    return bytes;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path draft = path.native() + L'.' + std::to_wstring(GetCurrentThreadId()) + L".tmp";
    // Opened outside the `try`, so a draft that could not be opened, perhaps because someone else
    // holds it, is not deleted.
    UniqueHandle file = Open(draft, GENERIC_WRITE, 0, CREATE_ALWAYS);
    try {
        WriteAll(file.get(), bytes);
        Require(FlushFileBuffers(file.get()));
        // The draft is open without sharing, so it must be closed before it can be renamed, or
        // deleted below.
        file.reset();
        Require(MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
    } catch (...) {
        file.reset();
        DeleteFileW(draft.c_str());
        throw;
    }
}

} // namespace win
