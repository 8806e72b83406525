#include "dtm/foundation/log/LogFileRing.h"

#include "platform/com/FileIdentity.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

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

/// A relative path is taken from the folder that the process works in when the log is configured, not from wherever
/// it works when a file is opened.
LogFileOptions Absolute(LogFileOptions options)
{
    std::error_code unknown;
    if (std::filesystem::path absolute = std::filesystem::absolute(options.path, unknown);
        !options.path.empty() && !unknown) {
        options.path = absolute.wstring();
    }
    return options;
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

/// All of them in one write, at the end of the file where the handle appends, and at its start after it was emptied.
bool WriteWhole(const win::UniqueHandle& file, std::string_view bytes)
{
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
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
    if (const std::optional<win::FileIdentity> identity = first ? win::IdentityOf(first.get()) : std::nullopt) {
        key = text::ToString(identity->volume) + L':' + text::ToString(identity->indexHigh) + L':' +
              text::ToString(identity->indexLow);
    } else {
        key = path;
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
    : m_options(Absolute(std::move(options))),
      m_firstRecord(std::move(firstRecord)),
      m_first(HoldFirstFile(m_options.path)),
      m_share(NameOfRing(m_first, m_options.path)),
      m_headSize(Encode(m_firstRecord(FileNumberText(std::numeric_limits<std::uint64_t>::max()))).size() + kHeadSpare),
      m_renames(win::AdoptChangeNotification(FindFirstChangeNotificationW(
          std::filesystem::path(m_options.path).parent_path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME)))
{
    if (!m_share.Lock()) {
        return;
    }
    const CHeldLock lock(m_share);
    Look look = Newest();
    if (m_options.truncate) {
        Begin(look, 0, 1, {});
    } else if (!GoOn(look) && Turns()) {
        BeginAfter(LookAtFiles(), {});
    }
}

bool CLogFileRing::Write(std::wstring_view records)
{
    const std::string bytes = Encode(records);
    if (!m_share.Lock()) {
        return false;
    }
    const CHeldLock lock(m_share);
    Look look = Newest();
    if (GoOn(look)) {
        if (const std::optional<bool> written = WriteInNewest(look, bytes)) {
            return *written;
        }
    }
    return Turns() && BeginAfter(LookAtFiles(), bytes);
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
    return win::AdoptFile(CreateFileW(PathOf(index).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
}

win::UniqueHandle CLogFileRing::Empty(std::uint32_t index) const
{
    // Through a handle of its own, as one that only appends cannot cut the file.
    const win::UniqueHandle emptied =
        win::AdoptFile(CreateFileW(PathOf(index).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return emptied ? Open(index, OPEN_EXISTING) : win::UniqueHandle();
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

CLogFileRing::Look CLogFileRing::Newest()
{
    if (const std::optional<CLogRingShare::Newest> newest = m_share.NewestFile();
        newest && newest->index < FileCount()) {
        return {newest->index, newest->number, newest->end, newest->number + 1};
    }
    const Look look = LookAtFiles();
    m_share.Settle({look.number, look.newest.value_or(0), look.end});
    return look;
}

CLogFileRing::Look CLogFileRing::LookAtFiles() const
{
    // What a file that tells anything says: its number, 0 for none, and when it was last written to. An empty file
    // tells nothing, as after a turn that did not come to its end, and neither does one that cannot be read.
    struct Seen {
        std::uint64_t number;
        ULONGLONG written;
    };
    std::vector<std::optional<Seen>> seen(FileCount());
    std::uint64_t unread = 0;
    for (std::uint32_t index = 0; index < FileCount(); ++index) {
        if (const std::optional<WIN32_FILE_ATTRIBUTE_DATA> file = FileData(PathOf(index)); file && SizeOf(*file) > 0) {
            const std::optional<std::uint64_t> number = NumberOf(index);
            unread += number ? 0 : 1;
            seen[index] = number ? std::optional<Seen>({*number, LastWritten(*file)}) : std::nullopt;
        }
    }
    // The index of the file with the greatest key, and of two alike the later in the ring.
    const auto greatest = [&](auto key) {
        std::optional<std::uint32_t> found;
        for (std::uint32_t index = 0; index < FileCount(); ++index) {
            if (seen[index] && (!found || key(*seen[index]) >= key(*seen[*found]))) {
                found = index;
            }
        }
        return found;
    };
    // The highest number tells the newest. Files written before the ring numbered them are older than those it has
    // numbered; of these, only the time of their last writing tells the newest.
    Look look;
    if (const std::optional<std::uint32_t> numbered = greatest([](const Seen& file) { return file.number; });
        numbered && seen[*numbered]->number > 0) {
        look = {numbered, seen[*numbered]->number};
        // Someone who writes over the first line of the file that the ring goes on in takes its number with it, as
        // one who leaves a note alone in it does. That file is the one after the newest that has a number, written
        // since that one was, and it is the newest.
        const std::uint32_t after = (*numbered + 1) % FileCount();
        if (after != *numbered && seen[after] && seen[after]->number == 0 &&
            seen[after]->written >= seen[*numbered]->written) {
            look = {after, look.number + 1};
        }
    } else {
        look.newest = greatest([](const Seen& file) { return file.written; });
    }
    // The file that the ring writes into is the newest, whatever someone has made of its first line since.
    if (const std::optional<CLogRingShare::Newest> shared = m_share.NewestFile();
        shared && shared->number > 0 && shared->number >= look.number && shared->index < FileCount()) {
        look.newest = shared->index;
        look.number = shared->number;
    }
    look.next = look.number + unread + 1;
    return look;
}

bool CLogFileRing::GoOn(Look& look)
{
    // A ring goes on only in a file that it has numbered; a single file is the one whatever it holds, made if need be.
    if (Turns() && look.number == 0) {
        return false;
    }
    const std::uint32_t index = look.newest.value_or(0);
    if (m_file && m_index == index) {
        if (FollowTheName()) {
            look.end.reset();
        }
    } else {
        m_file = Open(index, Turns() ? OPEN_EXISTING : OPEN_ALWAYS);
        m_index = index;
    }
    m_number = look.number;
    return IsOpen();
}

bool CLogFileRing::FollowTheName()
{
    // An editor that saves the file as a new one under its name, or someone who deletes it and makes it again, would
    // otherwise leave the records going into a file that nobody can see. Only a change of the names in the folder can
    // do that; where the folder cannot be watched, every record looks.
    if (m_renames) {
        if (WaitForSingleObject(m_renames.get(), 0) != WAIT_OBJECT_0) {
            return false;
        }
        FindNextChangeNotification(m_renames.get());
    }
    const win::Lead lead = win::Follow(PathOf(m_index), m_file.get()).lead;
    if (lead != win::Lead::ToAnotherFile && lead != win::Lead::ToNoFile) {
        return false;
    }
    win::UniqueHandle file = Open(m_index, OPEN_ALWAYS);
    if (!file) {
        return false;
    }
    m_file = std::move(file);
    return true;
}

std::optional<bool> CLogFileRing::WriteInNewest(const Look& look, const std::string& bytes)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_file.get(), &size)) {
        return false;
    }
    // Where the file does not end where the ring's last record did, someone has added to it or cut it.
    const auto end = static_cast<std::uint64_t>(size.QuadPart);
    const std::string records = look.end == end ? bytes : BeforeWhatIsLeft(end) + bytes;
    if (const std::uint64_t limit = m_options.maxSizeInBytes;
        limit > 0 && (records.size() > limit || end > limit - records.size())) {
        return std::nullopt;
    }
    const bool written = WriteWhole(m_file, records);
    m_share.Settle({m_number, m_index, written ? std::optional(end + records.size()) : std::nullopt});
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
    for (std::uint32_t tried = 0; tried < count; ++tried, index = (index + 1) % FileCount()) {
        if (win::UniqueHandle file = Empty(index)) {
            const bool written = WriteWhole(file, first);
            m_share.Settle({look.next, index, written ? std::optional<std::uint64_t>(first.size()) : std::nullopt});
            m_file = std::move(file);
            m_index = index;
            m_number = look.next;
            return written;
        }
    }
    return false;
}
