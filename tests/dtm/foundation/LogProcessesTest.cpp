#include "dtm/foundation/log/RingLogger.h"
#include "platform/com/Guid.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/text/Encoding.h"
#include "platform/xml/Node.h"
#include "tests/support/ChildEnvironment.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <regex>

namespace {

constexpr int kRecords = 3000;
constexpr int kWriters = 2;

// What a writer learns from the process that starts it.
constexpr const wchar_t* kConfiguration = L"KESTROVANE_TEST_LOG_CONFIGURATION";
constexpr const wchar_t* kWriter = L"KESTROVANE_TEST_LOG_WRITER";
/// How many rounds it writes, and how many records in each.
constexpr const wchar_t* kRounds = L"KESTROVANE_TEST_LOG_ROUNDS";
constexpr const wchar_t* kRoundRecords = L"KESTROVANE_TEST_LOG_RECORDS";
/// A semaphore that each writer releases once its log is configured, and again after each round but the last.
constexpr const wchar_t* kReady = L"KESTROVANE_TEST_LOG_READY";
/// What the names of the events begin with, one for each round, that let them all begin it at once.
constexpr const wchar_t* kStart = L"KESTROVANE_TEST_LOG_START";

std::wstring Variable(const wchar_t* name)
{
    std::wstring value(GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

/// Each record's details are as long as this, so that no two records in a row are alike.
std::size_t DetailsLength(int record)
{
    constexpr int kShortest = 50;
    constexpr int kStep = 37;
    constexpr int kSpread = 300;
    return kShortest + record * kStep % kSpread;
}

char LetterOf(int writer)
{
    return static_cast<char>('a' + writer);
}

/// What a writer does, in the process that a test starts.
void WriteRecords(int writer)
{
    CRingLogger logger;
    ASSERT_TRUE(logger.Configure(Variable(kConfiguration)));
    const win::UniqueHandle ready(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, Variable(kReady).c_str()));
    ASSERT_TRUE(ready);
    const int rounds = std::stoi(Variable(kRounds));
    const int records = std::stoi(Variable(kRoundRecords));
    for (int round = 0, record = 0; round < rounds; ++round) {
        const win::UniqueHandle start(
            OpenEventW(SYNCHRONIZE, FALSE, (Variable(kStart) + std::to_wstring(round)).c_str()));
        ASSERT_TRUE(start);
        ReleaseSemaphore(ready.get(), 1, nullptr);
        ASSERT_EQ(WaitForSingleObject(start.get(), INFINITE), WAIT_OBJECT_0);
        for (const int end = record + records; record < end; ++record) {
            ASSERT_TRUE(logger.Log(LogLevel::Error, L"Writer", L"",
                                   L"W" + std::to_wstring(writer) + L" " + std::to_wstring(record),
                                   std::wstring(DetailsLength(record), static_cast<wchar_t>(LetterOf(writer)))));
        }
    }
}

/// In a writer's process, writes as its environment says, and answers true.
bool RunsAsWriter()
{
    const std::wstring writer = Variable(kWriter);
    if (!writer.empty()) {
        WriteRecords(std::stoi(writer));
    }
    return !writer.empty();
}

/// This environment with `variables`.
std::wstring WriterEnvironment(const std::map<std::wstring, std::wstring>& variables)
{
    std::vector<std::wstring> entries;
    for (const auto& [name, value] : variables) {
        entries.push_back(name + L'=' + value);
    }
    return ChildEnvironment(entries);
}

/// Writers that are this program too, each running the test that starts them, with its number in the environment. A
/// writer writes its records in rounds that all of them begin at once. Those that a failed test leaves waiting end with
/// it.
class Writers {
public:
    /// One for each configuration, each writing `records` records in each of `rounds` rounds, and telling what it said
    /// in a file of `folder`.
    Writers(const ScratchFolder& folder, const std::vector<std::wstring>& configurations, int rounds, int records)
        : m_folder(folder)
    {
        const std::wstring names = L"Local\\Kestrovane.LogTest." + com::GuidText(com::NewGuid());
        const auto count = static_cast<LONG>(configurations.size());
        m_ready.reset(CreateSemaphoreW(nullptr, 0, count, (names + L".Ready").c_str()));
        for (int round = 0; round < rounds; ++round) {
            m_rounds.emplace_back(
                CreateEventW(nullptr, TRUE, FALSE, (names + L".Start" + std::to_wstring(round)).c_str()));
        }
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const std::wstring command = L'"' + com::Module::Path().wstring() + L"\" --gtest_filter=" +
                                     text::FromUtf8(test.test_suite_name()) + L'.' + text::FromUtf8(test.name());
        for (int writer = 0; writer < count; ++writer) {
            Start(command,
                  WriterEnvironment({{kConfiguration, configurations[writer]},
                                     {kWriter, std::to_wstring(writer)},
                                     {kRounds, std::to_wstring(rounds)},
                                     {kRoundRecords, std::to_wstring(records)},
                                     {kReady, names + L".Ready"},
                                     {kStart, names + L".Start"}}),
                  OutputOf(writer));
        }
    }

    Writers(const Writers&) = delete;
    Writers& operator=(const Writers&) = delete;

    ~Writers()
    {
        for (const ChildProcess& writer : m_processes) {
            if (WaitForSingleObject(writer.process.get(), 0) == WAIT_TIMEOUT) {
                TerminateProcess(writer.process.get(), EXIT_FAILURE);
                writer.Wait();
            }
        }
    }

    /// Waits until every writer is ready for the next round, and false where one has ended before.
    [[nodiscard]] bool AwaitReady() const
    {
        std::vector<HANDLE> events{m_ready.get()};
        for (const ChildProcess& writer : m_processes) {
            events.push_back(writer.process.get());
        }
        for (std::size_t waiting = m_processes.size(); waiting > 0; --waiting) {
            if (WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, INFINITE) !=
                WAIT_OBJECT_0) {
                return false;
            }
        }
        return true;
    }

    /// Lets them all begin the round.
    void Begin(int round) const { SetEvent(m_rounds.at(round).get()); }

    /// Every round at once, and then their end.
    void WriteAll() const
    {
        for (int round = 0; round < static_cast<int>(m_rounds.size()); ++round) {
            ASSERT_TRUE(AwaitReady());
            Begin(round);
        }
        AwaitEnd();
    }

    /// Waits until each has ended, which it should have done well.
    void AwaitEnd() const
    {
        for (std::size_t writer = 0; writer < m_processes.size(); ++writer) {
            EXPECT_EQ(m_processes[writer].Wait(), 0u) << m_folder.Read(OutputOf(writer));
        }
    }

private:
    static std::wstring OutputOf(std::size_t writer) { return L"writer" + std::to_wstring(writer) + L".txt"; }

    void Start(std::wstring command, std::wstring environment, const std::wstring& output)
    {
        SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
        const win::UniqueHandle said = win::AdoptFile(CreateFileW(
            m_folder.Path(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr));
        STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
        startup.hStdOutput = startup.hStdError = said.get();
        ChildProcess writer = StartChild(std::move(command), startup, 0, &environment);
        EXPECT_TRUE(writer);
        m_processes.push_back(std::move(writer));
    }

    const ScratchFolder& m_folder;
    win::UniqueHandle m_ready;
    std::vector<win::UniqueHandle> m_rounds;
    std::vector<ChildProcess> m_processes;
};

/// What the writers left in the ring.
struct Found {
    /// For each writer, the numbers of its records.
    std::map<int, std::vector<int>> records;
    /// The lines that someone added, in their order.
    std::vector<std::string> notes;
};

/// Someone's line, not a record.
constexpr std::string_view kNote = "NOTE ";

/// Checks that each line of the file is one whole record or one whole note, the first the file's number where the ring
/// turns, and collects the writers' records and the notes.
void ReadRecords(const std::string& log, std::string_view file, Found& found, bool turns = true)
{
    static const std::regex kRecord(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3};\[TID=\d+\];[1-5];"[^"]*";"[^"]*";)"
                                    R"x("([^"]*)";"([^"]*)";)x");
    static const std::regex kWritten(R"(W(\d) (\d+))");
    EXPECT_THAT(log, testing::EndsWith("\r\n")) << file;
    int broken = 0;
    std::size_t begin = 0;
    for (std::size_t end = log.find("\r\n"); end != log.npos; begin = end + 2, end = log.find("\r\n", begin)) {
        const std::string line = log.substr(begin, end - begin);
        std::smatch fields;
        std::smatch written;
        if (line.starts_with(kNote)) {
            found.notes.push_back(line);
        } else if (!std::regex_match(line, fields, kRecord)) {
            // A few show what is wrong.
            if (++broken <= 3) {
                ADD_FAILURE() << file << " holds a line that is not one whole record: " << line;
            }
        } else if (const std::string message = fields.str(1); begin == 0 && turns) {
            EXPECT_THAT(message, testing::StartsWith("Log file number ")) << file;
        } else if (std::regex_match(message, written, kWritten)) {
            const int writer = std::stoi(written.str(1));
            const int record = std::stoi(written.str(2));
            EXPECT_EQ(fields.str(2), std::string(DetailsLength(record), LetterOf(writer))) << file << ": " << line;
            found.records[writer].push_back(record);
        }
    }
    EXPECT_EQ(broken, 0) << file << " holds lines that are not one whole record each";
}

/// Of each writer's records, whatever the ring has left runs to its last, each once: the oldest go first. With
/// `keepsAll`, none has gone.
void ExpectTheNewestOfEach(Found& found, bool keepsAll)
{
    for (int writer = 0; writer < kWriters; ++writer) {
        std::vector<int>& records = found.records[writer];
        std::ranges::sort(records);
        ASSERT_FALSE(records.empty()) << writer;
        std::vector<int> expected(kRecords - (keepsAll ? 0 : records.front()));
        std::iota(expected.begin(), expected.end(), kRecords - static_cast<int>(expected.size()));
        EXPECT_TRUE(records == expected) << "writer " << writer << " left " << records.size() << " records from "
                                         << records.front() << " to " << records.back();
    }
}

std::wstring RingConfiguration(const std::wstring& file, std::wstring_view limits)
{
    return L"<Configuration outFile='" + xml::Escape(file) + L"' " + std::wstring(limits) + L"/>";
}

std::wstring Limits(std::uint32_t limit, std::uint32_t files)
{
    return L"maxSizeInBytes='" + std::to_wstring(limit) + L"' numberOfMaxLogFiles='" + std::to_wstring(files) + L"'";
}

std::wstring RingFileName(std::uint32_t index)
{
    return L"log" + (index ? L"_" + std::to_wstring(index) : L"") + L".txt";
}

TEST(RingLoggerProcesses, ShareOneRing)
{
    if (RunsAsWriter()) {
        return;
    }
    const struct {
        const char* ring;
        std::uint32_t limit;
        std::uint32_t files;
        bool keepsAll;
        /// The second writer reaches the files through a folder of hard links of them, as a copy of the first folder
        /// made of links leaves them.
        bool linked;
    } rings[] = {{"a ring that holds all", 500'000, 10, true, false},
                 {"a ring that turns over", 50'000, 10, false, false},
                 {"a ring reached through two folders", 500'000, 10, true, true}};
    for (const auto& [ring, limit, files, keepsAll, linked] : rings) {
        SCOPED_TRACE(ring);
        const ScratchFolder folder;
        std::filesystem::create_directory(folder.Path(L"log"));
        std::wstring folderOf[kWriters] = {L"log", L"log"};
        if (linked) {
            folderOf[1] = L"linked";
            std::filesystem::create_directory(folder.Path(L"linked"));
            for (std::uint32_t index = 0; index < files; ++index) {
                const std::wstring name = RingFileName(index);
                folder.Write(L"log\\" + name, "2026-12-31 10:00:00,000;[TID=7];3;\"Direct\";\"\";\"Log file number " +
                                                  std::to_string(index + 1) + "\";\"\";\r\n");
                ASSERT_TRUE(CreateHardLinkW(folder.Path(L"linked\\" + name).c_str(),
                                            folder.Path(L"log\\" + name).c_str(), nullptr));
            }
        }
        std::vector<std::wstring> configurations;
        for (const std::wstring& writerFolder : folderOf) {
            configurations.push_back(RingConfiguration(folder.Path(writerFolder + L"\\log.txt"), Limits(limit, files)));
        }
        Writers(folder, configurations, 1, kRecords).WriteAll();

        Found found;
        for (const auto& file : std::filesystem::directory_iterator(folder.Path(L"log"))) {
            const std::string name = file.path().filename().string();
            EXPECT_LE(file.file_size(), limit) << name;
            ReadRecords(ReadBytes(file.path()), name, found);
        }
        ExpectTheNewestOfEach(found, keepsAll);
    }
}

TEST(RingLoggerProcesses, WriteAfterTheNotesThatSomeoneAddsMeanwhile)
{
    if (RunsAsWriter()) {
        return;
    }
    constexpr int kRounds = 40;
    const ScratchFolder folder;
    const std::wstring log = folder.Path(L"log.txt");
    // Without a limit, into the one file.
    const Writers writers(folder, {RingConfiguration(log, L""), RingConfiguration(log, L"")}, kRounds,
                          kRecords / kRounds);
    std::vector<std::string> notes;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(writers.AwaitReady());
        // While both wait, and then both write at once after it.
        if (round > 0) {
            notes.push_back(std::string(kNote) + std::to_string(round) +
                            ": the valve stuck at 40 %, test 7 starts here");
            const win::UniqueHandle file = win::AdoptFile(CreateFileW(
                log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
            const std::string line = notes.back() + "\r\n";
            DWORD written = 0;
            ASSERT_TRUE(file && WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr));
        }
        writers.Begin(round);
    }
    writers.AwaitEnd();

    Found found;
    ReadRecords(folder.Read(L"log.txt"), "log.txt", found, /*turns*/ false);
    EXPECT_EQ(found.notes, notes);
    ExpectTheNewestOfEach(found, /*keepsAll*/ true);
}

TEST(RingLoggerProcesses, GoOnAfterANoteLeftAloneInTheNewestFile)
{
    if (RunsAsWriter()) {
        return;
    }
    const ScratchFolder folder;
    const std::wstring configuration = RingConfiguration(folder.Path(L"log.txt"), Limits(3000, 3));
    // More than one file holds, so that the first frame ends in the second file.
    Writers(folder, {configuration}, 1, 12).WriteAll();
    std::map<std::uint32_t, std::string> before;
    for (std::uint32_t index = 0; index < 3; ++index) {
        before[index] = folder.Read(RingFileName(index));
    }
    constexpr std::uint32_t kNewest = 1;
    ASSERT_THAT(before[kNewest], testing::HasSubstr("\"Log file number 2\";")) << before[0];
    const std::string note = std::string(kNote) + "the valve stuck at 40 %, test 7 starts here\r\n";
    folder.Write(RingFileName(kNewest), note);

    Writers(folder, {configuration}, 1, 2).WriteAll();
    const std::string edited = folder.Read(RingFileName(kNewest));
    EXPECT_THAT(edited, testing::StartsWith(note));
    EXPECT_THAT(edited, testing::AllOf(testing::HasSubstr("\"Log file number 2\";"),
                                       testing::HasSubstr("<Configuration outFile="), testing::HasSubstr("\"W0 1\";")));
    for (const auto& [index, bytes] : before) {
        if (index != kNewest) {
            EXPECT_EQ(folder.Read(RingFileName(index)), bytes) << index;
        }
    }
}

} // namespace
