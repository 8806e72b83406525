#include "dtm/foundation/log/LogFileRing.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

/// Returns the size of the file, which another process may have changed; 0 without a file.
LONGLONG SeekEnd(const win::UniqueHandle& file)
{
    LARGE_INTEGER size{};
    return file && SetFilePointerEx(file.get(), {}, &size, FILE_END) ? size.QuadPart : 0;
}

} // namespace

CLogFileRing::CLogFileRing(LogFileOptions options)
    : m_options(std::move(options)), m_index(FirstWithRoom()), m_file(Open(m_index, m_options.truncate))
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

std::uint32_t CLogFileRing::FirstWithRoom() const
{
    if (m_options.truncate || m_options.maxSizeInBytes == 0) {
        return 0;
    }
    for (std::uint32_t index = 0; index < m_options.numberOfMaxLogFiles; ++index) {
        if (SeekEnd(Open(index, false)) < m_options.maxSizeInBytes) {
            return index;
        }
    }
    return 0;
}
