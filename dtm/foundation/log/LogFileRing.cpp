#include "dtm/foundation/log/LogFileRing.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <optional>

namespace {

/// Returns the size of the file, which another process may have changed; 0 without a file.
LONGLONG SeekEnd(const win::UniqueHandle& file)
{
    LARGE_INTEGER size{};
    return file && SetFilePointerEx(file.get(), {}, &size, FILE_END) ? size.QuadPart : 0;
}

/// When the file was last written to, or nothing for a file that is not there.
std::optional<ULONGLONG> LastWritten(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file) ||
        (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return ULARGE_INTEGER{{file.ftLastWriteTime.dwLowDateTime, file.ftLastWriteTime.dwHighDateTime}}.QuadPart;
}

} // namespace

CLogFileRing::CLogFileRing(LogFileOptions options)
    : m_options(std::move(options)), m_index(Newest()), m_file(Open(m_index, m_options.truncate))
{
}

std::string CLogFileRing::Encode(std::wstring_view record) const
{
    constexpr std::string_view kLineEnd = "\r\n";
    std::string bytes = text::ToAnsi(text::ReplaceAll(record, L"\n", L"\r\n"));
    if (const std::size_t limit = m_options.maxSizeInBytes; limit > 0 && bytes.size() > limit) {
        // The rest of a record that no file could hold is dropped, and the next record still begins on a line.
        const std::size_t kept = limit - std::min(limit, kLineEnd.size());
        bytes.resize(kept);
        bytes += kLineEnd.substr(0, limit - kept);
    }
    return bytes;
}

bool CLogFileRing::MakeRoom(std::size_t recordSize)
{
    const LONGLONG size = SeekEnd(m_file);
    // An empty file takes any record, for Encode has cut it to fit.
    if (m_options.maxSizeInBytes > 0 && size > 0 &&
        static_cast<ULONGLONG>(size) + recordSize > m_options.maxSizeInBytes) {
        if (m_options.numberOfMaxLogFiles == 0) {
            return false;
        }
        m_file.reset();
        m_index = (m_index + 1) % m_options.numberOfMaxLogFiles;
        m_file = Open(m_index, true);
    }
    return IsOpen();
}

bool CLogFileRing::Write(std::string_view bytes) const
{
    DWORD written = 0;
    SeekEnd(m_file);
    return WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::wstring CLogFileRing::PathOf(std::uint32_t index) const
{
    std::wstring path = m_options.path;
    if (index > 0) {
        const std::size_t last = path.find_last_of(L".\\/");
        const bool hasExtension = last != path.npos && path[last] == L'.';
        path.insert(hasExtension ? last : path.size(), L'_' + text::ToString(index));
    }
    return path;
}

win::UniqueHandle CLogFileRing::Open(std::uint32_t index, bool truncate) const
{
    return win::AdoptFile(CreateFileW(PathOf(index).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      truncate ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::uint32_t CLogFileRing::Newest() const
{
    if (m_options.truncate || m_options.maxSizeInBytes == 0) {
        return 0;
    }
    // Not the first file with room: a file that is full may still have a few bytes left, and the files after the
    // newest hold the oldest records. Of two written at the same time the later in the ring is the newer.
    std::uint32_t newest = 0;
    std::optional<ULONGLONG> newestTime;
    for (std::uint32_t index = 0; index < m_options.numberOfMaxLogFiles; ++index) {
        const std::optional<ULONGLONG> time = LastWritten(PathOf(index));
        if (time && (!newestTime || *time >= *newestTime)) {
            newest = index;
            newestTime = time;
        }
    }
    return newest;
}
