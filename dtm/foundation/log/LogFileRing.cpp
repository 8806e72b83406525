#include "dtm/foundation/log/LogFileRing.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
/// The message of the first record of every file, before its number.
constexpr std::wstring_view kFileNumber = L"Log file number ";
/// For a thread id with more digits than that of the first record measured.
constexpr std::size_t kHeadSpare = 32;

/// What the first record of the file numbered `number` says.
std::wstring FileNumberText(std::uint64_t number)
{
    return std::wstring(kFileNumber) + text::ToString(number);
}

std::string Encode(std::wstring_view records)
{
    return text::ToAnsi(text::ReplaceAll(records, L"\n", L"\r\n"));
}

/// The rest of a record that no file could hold is dropped, and the next record still begins on a line. Where not
/// even the line end has room, the record stays whole.
std::string CutTo(std::string bytes, std::size_t room)
{
    if (bytes.size() > room && room >= kLineEnd.size()) {
        bytes.resize(room - kLineEnd.size());
        bytes += kLineEnd;
    }
    return bytes;
}

/// The handle is this ring's alone, which the logger's lock serialises, so the place set is the place written at. Under
/// Wine a write at a place given with the bytes takes several times as long.
bool WriteAt(const win::UniqueHandle& file, std::uint64_t offset, std::string_view bytes)
{
    DWORD written = 0;
    return SetFilePointerEx(file.get(), LARGE_INTEGER{.QuadPart = static_cast<LONGLONG>(offset)}, nullptr,
                            FILE_BEGIN) &&
           WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

/// The ring's first file, made where it is missing, held for as long as the ring lives: while any process writes the
/// ring, nobody deletes the file or puts another in its place, so its identity names the ring for every frame that
/// starts meanwhile. Those who edit it in place are not kept out.
win::UniqueHandle HoldFirstFile(const std::wstring& path)
{
    return win::AdoptFile(CreateFileW(path.c_str(), FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
}

/// The same in every process and for every path that reaches the ring's first file, through whatever folder or hard
/// link: the file by its volume and its number there. Only a file that cannot be opened is named by its full path.
std::wstring NameOfRing(const win::UniqueHandle& first, const std::wstring& path)
{
    std::wstring key;
    if (BY_HANDLE_FILE_INFORMATION information{}; first && GetFileInformationByHandle(first.get(), &information)) {
        key = text::ToString(information.dwVolumeSerialNumber) + L':' + text::ToString(information.nFileIndexHigh) +
              L':' + text::ToString(information.nFileIndexLow);
    } else {
        std::error_code unknown;
        key = std::filesystem::absolute(path, unknown).wstring();
        CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    }
    // FNV-1a, which is the same in both bitnesses.
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037u;
    constexpr std::uint64_t kPrime = 1099511628211u;
    std::uint64_t hash = kOffsetBasis;
    for (const wchar_t character : key) {
        hash = (hash ^ static_cast<std::uint16_t>(character)) * kPrime;
    }
    return text::ToString(hash);
}

win::UniqueHandle OpenForReading(const std::wstring& path)
{
    return win::AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

/// When the file was last written to, or nothing for one that is not there.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> FileData(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file) ||
        (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return file;
}

ULONGLONG LastWritten(const WIN32_FILE_ATTRIBUTE_DATA& file)
{
    return ULARGE_INTEGER{{file.ftLastWriteTime.dwLowDateTime, file.ftLastWriteTime.dwHighDateTime}}.QuadPart;
}

std::uint64_t SizeOf(const WIN32_FILE_ATTRIBUTE_DATA& file)
{
    return ULARGE_INTEGER{{file.nFileSizeLow, file.nFileSizeHigh}}.QuadPart;
}

/// Holds the ring's lock from a Lock that succeeded.
class CHeldLock {
public:
    explicit CHeldLock(const CLogRingShare& share) : m_share(share) {}
    CHeldLock(const CHeldLock&) = delete;
    CHeldLock& operator=(const CHeldLock&) = delete;
    ~CHeldLock() { m_share.Unlock(); }

private:
    const CLogRingShare& m_share;
};

} // namespace

CLogFileRing::CLogFileRing(LogFileOptions options, FirstRecord firstRecord)
    : m_options(std::move(options)),
      m_firstRecord(std::move(firstRecord)),
      m_first(HoldFirstFile(m_options.path)),
      m_share(NameOfRing(m_first, m_options.path)),
      m_headSize(Encode(m_firstRecord(FileNumberText(std::numeric_limits<std::uint64_t>::max()))).size() + kHeadSpare)
{
    if (!m_share.Lock()) {
        return;
    }
    const CHeldLock lock(m_share);
    const Look look = LookAtFiles();
    m_share.Settle(look.number, look.newest.value_or(0), look.size);
    if (m_options.truncate) {
        Begin(look, 0, 1, {});
    } else if (!GoOn(look) && Turns()) {
        BeginAfter(look, {});
    }
}

bool CLogFileRing::Write(std::wstring_view records)
{
    const std::string bytes = Encode(records);
    if (m_file) {
        if (const std::optional<bool> written = WriteInNewest(bytes)) {
            return *written;
        }
    }
    return WriteAfterLooking(bytes);
}

bool CLogFileRing::Turns() const
{
    return m_options.maxSizeInBytes > 0 && m_options.numberOfMaxLogFiles > 0;
}

std::uint32_t CLogFileRing::FileCount() const
{
    return Turns() ? m_options.numberOfMaxLogFiles : 1;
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

win::UniqueHandle CLogFileRing::Open(std::uint32_t index, DWORD disposition) const
{
    return win::AdoptFile(CreateFileW(PathOf(index).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::optional<std::uint64_t> CLogFileRing::NumberOf(std::uint32_t index) const
{
    // In the first record or, where someone has edited the file, in the one that the ring wrote again after what they
    // left. No file of a ring that turns is larger than its limit, and no more of a file is read.
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kDigits = std::numeric_limits<std::uint64_t>::digits10 + 1;
    const std::string mark = text::ToAnsi(kFileNumber);
    const win::UniqueHandle file = OpenForReading(PathOf(index));
    const std::uint64_t end = Turns() ? std::max<std::uint64_t>(m_options.maxSizeInBytes, m_headSize) : m_headSize;
    std::string seen;
    for (std::uint64_t read = 0; read < end;) {
        const std::size_t wanted = read == 0 ? m_headSize : kChunk;
        const std::size_t kept = seen.size();
        seen.resize(kept + wanted);
        DWORD got = 0;
        if (!file || !ReadFile(file.get(), seen.data() + kept, static_cast<DWORD>(wanted), &got, nullptr)) {
            return read == 0 ? std::nullopt : std::optional<std::uint64_t>(0);
        }
        seen.resize(kept + got);
        read += got;
        const bool last = got < wanted || read >= end;
        // A mark is taken once its digits are in too.
        if (const std::size_t found = seen.find(mark);
            found != seen.npos && (last || seen.size() - found - mark.size() >= kDigits)) {
            std::uint64_t number = 0;
            std::from_chars(seen.data() + found + mark.size(), seen.data() + seen.size(), number);
            return number;
        }
        if (last) {
            break;
        }
        seen.erase(0, seen.size() - std::min(seen.size(), mark.size() + kDigits));
    }
    return 0;
}

CLogFileRing::Look CLogFileRing::LookAtFiles() const
{
    Look look;
    // Files written before the ring numbered them are older than those it has numbered. Of these, only the time of
    // their last writing tells the newest, and of two written at the same time the later in the ring.
    std::optional<std::uint32_t> latest;
    ULONGLONG latestTime = 0;
    std::uint64_t latestSize = 0;
    std::uint64_t unread = 0;
    for (std::uint32_t index = 0; index < FileCount(); ++index) {
        // An empty file tells nothing, as after a turn that did not come to its end.
        const std::optional<WIN32_FILE_ATTRIBUTE_DATA> file = FileData(PathOf(index));
        if (!file || SizeOf(*file) == 0) {
            continue;
        }
        const std::optional<std::uint64_t> number = NumberOf(index);
        unread += number ? 0 : 1;
        if (number.value_or(0) > 0 && *number >= look.number) {
            look = {index, *number, SizeOf(*file)};
        }
        if (!latest || LastWritten(*file) >= latestTime) {
            latest = index;
            latestTime = LastWritten(*file);
            latestSize = SizeOf(*file);
        }
    }
    if (look.number == 0 && latest) {
        look = {latest, 0, latestSize};
    }
    // The file that the ring writes into is the newest, whatever someone has made of its first line since.
    if (const std::optional<CLogRingShare::Newest> newest = m_share.NewestFile();
        newest && newest->number >= look.number && newest->index < FileCount()) {
        const std::optional<WIN32_FILE_ATTRIBUTE_DATA> file = FileData(PathOf(newest->index));
        look.newest = newest->index;
        look.number = newest->number;
        look.size = file ? SizeOf(*file) : 0;
    }
    look.next = look.number + unread + 1;
    return look;
}

std::optional<bool> CLogFileRing::WriteInNewest(const std::string& bytes)
{
    bool alone = false;
    const std::optional<std::uint64_t> offset =
        m_share.Reserve(m_number, bytes.size(), m_options.maxSizeInBytes, alone);
    if (!offset) {
        return std::nullopt;
    }
    // Alone, the file ends where the records before these did, unless someone has emptied it or added to it since. The
    // records then go after what it holds, never over it, and never beyond it, which would leave zeros before them.
    if (LARGE_INTEGER size{};
        alone && GetFileSizeEx(m_file.get(), &size) && std::cmp_not_equal(size.QuadPart, *offset)) {
        const std::uint64_t end = size.QuadPart;
        const std::string moved = BeforeWhatIsLeft(end) + bytes;
        switch (m_share.MoveTo(m_number, *offset, bytes.size(), end, moved.size(), m_options.maxSizeInBytes)) {
        case CLogRingShare::Move::Moved: {
            const bool written = WriteAt(m_file, end, moved);
            m_share.Release(m_number, end, moved.size(), written);
            return written;
        }
        case CLogRingShare::Move::NoRoom:
            m_share.Release(m_number, *offset, bytes.size(), false);
            return std::nullopt;
        case CLogRingShare::Move::Stays:
            break;
        }
    }
    const bool written = WriteAt(m_file, *offset, bytes);
    m_share.Release(m_number, *offset, bytes.size(), written);
    return written;
}

std::string CLogFileRing::BeforeWhatIsLeft(std::uint64_t end) const
{
    std::string before;
    const win::UniqueHandle file = OpenForReading(PathOf(m_index));
    char last = '\n';
    DWORD read = 0;
    if (end > 0 && file &&
        SetFilePointerEx(file.get(), LARGE_INTEGER{.QuadPart = static_cast<LONGLONG>(end - 1)}, nullptr, FILE_BEGIN) &&
        ReadFile(file.get(), &last, 1, &read, nullptr) && read == 1 && last != '\n') {
        before = kLineEnd;
    }
    if (Turns() && NumberOf(m_index) != m_number) {
        before += Encode(m_firstRecord(FileNumberText(m_number)));
    }
    return before;
}

bool CLogFileRing::WriteAfterLooking(const std::string& bytes)
{
    if (!m_share.Lock()) {
        return false;
    }
    const CHeldLock lock(m_share);
    const Look look = LookAtFiles();
    m_share.Settle(look.number, look.newest.value_or(0), look.size);
    if (GoOn(look)) {
        if (const std::optional<bool> written = WriteInNewest(bytes)) {
            return *written;
        }
    }
    return Turns() && BeginAfter(look, bytes);
}

bool CLogFileRing::GoOn(const Look& look)
{
    // A ring goes on only in a file that it has numbered; a single file is the one whatever it holds, made if need be.
    if (Turns() && look.number == 0) {
        return false;
    }
    const std::uint32_t index = look.newest.value_or(0);
    if (!m_file || m_index != index) {
        m_file = Open(index, Turns() ? OPEN_EXISTING : OPEN_ALWAYS);
        m_index = index;
    }
    m_number = look.number;
    return IsOpen();
}

bool CLogFileRing::BeginAfter(const Look& look, const std::string& bytes)
{
    // Not the newest itself, unless it is the only one: its records are worth more than those of any other.
    if (!look.newest) {
        return Begin(look, 0, FileCount(), bytes);
    }
    return Begin(look, (*look.newest + 1) % FileCount(), std::max<std::uint32_t>(FileCount() - 1, 1), bytes);
}

bool CLogFileRing::Begin(const Look& look, std::uint32_t index, std::uint32_t count, const std::string& bytes)
{
    std::string first = Encode(m_firstRecord(FileNumberText(look.next)));
    if (m_options.maxSizeInBytes > 0) {
        first += CutTo(bytes, m_options.maxSizeInBytes - std::min<std::size_t>(m_options.maxSizeInBytes, first.size()));
    } else {
        first += bytes;
    }
    m_share.Close();
    for (std::uint32_t tried = 0; tried < count; ++tried, index = (index + 1) % FileCount()) {
        if (win::UniqueHandle file = Open(index, CREATE_ALWAYS)) {
            if (!WriteAt(file, 0, first)) {
                return false;
            }
            m_share.Settle(look.next, index, first.size());
            m_file = std::move(file);
            m_index = index;
            m_number = look.next;
            return true;
        }
    }
    return false;
}
