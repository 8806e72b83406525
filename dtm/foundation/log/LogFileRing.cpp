#include "dtm/foundation/log/LogFileRing.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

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

bool CLogFileRing::MakeRoom()
{
    if (m_options.maxSizeInBytes > 0 && SeekEnd(m_file) > m_options.maxSizeInBytes) {
        if (m_options.numberOfMaxLogFiles == 0) {
            return false;
        }
        m_file.reset();
        m_index = (m_index + 1) % m_options.numberOfMaxLogFiles;
        m_file = Open(m_index, true);
    }
    return IsOpen();
}

bool CLogFileRing::Write(std::wstring_view record) const
{
    const std::string bytes = text::ToAnsi(text::ReplaceAll(record, L"\n", L"\r\n"));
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
