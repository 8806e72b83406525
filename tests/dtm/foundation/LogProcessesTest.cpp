#include "dtm/foundation/log/RingLogger.h"
#include "platform/com/Guid.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/text/Encoding.h"
#include "platform/xml/Node.h"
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
/// A semaphore that each writer releases once its log is configured.
constexpr const wchar_t* kReady = L"KESTROVANE_TEST_LOG_READY";
/// An event that lets them all write at once.
constexpr const wchar_t* kStart = L"KESTROVANE_TEST_LOG_START";

constexpr std::string_view kThisTest = "RingLoggerProcesses.ShareOneRing";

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

/// What ShareOneRing does in the processes that it starts.
void WriteRecords(int writer)
{
    CRingLogger logger;
    ASSERT_TRUE(logger.Configure(Variable(kConfiguration)));
    const win::UniqueHandle ready(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, Variable(kReady).c_str()));
    const win::UniqueHandle start(OpenEventW(SYNCHRONIZE, FALSE, Variable(kStart).c_str()));
    ASSERT_TRUE(ready && start);
    ReleaseSemaphore(ready.get(), 1, nullptr);
    ASSERT_EQ(WaitForSingleObject(start.get(), INFINITE), WAIT_OBJECT_0);
    for (int record = 0; record < kRecords; ++record) {
        ASSERT_TRUE(logger.Log(LogLevel::Error, L"Writer", L"",
                               L"W" + std::to_wstring(writer) + L" " + std::to_wstring(record),
                               std::wstring(DetailsLength(record), static_cast<wchar_t>(LetterOf(writer)))));
    }
}

/// This environment without GoogleTest's division of the tests among processes, and with `variables`.
std::wstring WriterEnvironment(const std::map<std::wstring, std::wstring>& variables)
{
    std::wstring block;
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> strings(GetEnvironmentStringsW(),
                                                                               &FreeEnvironmentStringsW);
    for (const wchar_t* entry = strings.get(); *entry != L'\0'; entry += wcslen(entry) + 1) {
        if (!std::wstring_view(entry).starts_with(L"GTEST_")) {
            block.append(entry).push_back(L'\0');
        }
    }
    for (const auto& [name, value] : variables) {
        block.append(name + L'=' + value).push_back(L'\0');
    }
    return block + L'\0';
}

/// A writer, which tells what it said in the file `output`.
win::UniqueHandle StartWriter(std::wstring environment, const std::wstring& output)
{
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    const win::UniqueHandle said = win::AdoptFile(
        CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdOutput = startup.hStdError = said.get();
    std::wstring command = L'"' + com::Module::Path().wstring() + L"\" --gtest_filter=" + text::FromUtf8(kThisTest);
    PROCESS_INFORMATION started{};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                               environment.data(), nullptr, &startup, &started));
    const win::UniqueHandle thread(started.hThread);
    return win::UniqueHandle(started.hProcess);
}

/// The writers' processes, of which those that a failed test leaves waiting end with it.
struct Writers {
    Writers() = default;
    Writers(const Writers&) = delete;
    Writers& operator=(const Writers&) = delete;
    ~Writers()
    {
        for (const win::UniqueHandle& process : processes) {
            if (WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.get(), EXIT_FAILURE);
                WaitForSingleObject(process.get(), INFINITE);
            }
        }
    }

    std::vector<win::UniqueHandle> processes;
};

/// The records that the writers left in the ring: for each writer, the numbers of its records.
using Found = std::map<int, std::vector<int>>;

/// Checks that each line of the file is one whole record, the first the file's number, and collects the writers'.
void ReadRecords(const std::string& log, std::string_view file, Found& found)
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
        if (!std::regex_match(line, fields, kRecord)) {
            // A few show what is wrong.
            if (++broken <= 3) {
                ADD_FAILURE() << file << " holds a line that is not one whole record: " << line;
            }
            continue;
        }
        const std::string message = fields.str(1);
        if (begin == 0) {
            EXPECT_THAT(message, testing::StartsWith("Log file number ")) << file;
        } else if (std::regex_match(message, written, kWritten)) {
            const int writer = std::stoi(written.str(1));
            const int record = std::stoi(written.str(2));
            EXPECT_EQ(fields.str(2), std::string(DetailsLength(record), LetterOf(writer))) << file << ": " << line;
            found[writer].push_back(record);
        }
    }
    EXPECT_EQ(broken, 0) << file << " holds lines that are not one whole record each";
}

TEST(RingLoggerProcesses, ShareOneRing)
{
    // The writers are this program too, each running this test with its number in the environment.
    if (const std::wstring writer = Variable(kWriter); !writer.empty()) {
        WriteRecords(std::stoi(writer));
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
                const std::wstring name = L"log" + (index ? L"_" + std::to_wstring(index) : L"") + L".txt";
                folder.Write(L"log\\" + name, "2026-12-31 10:00:00,000;[TID=7];3;\"Direct\";\"\";\"Log file number " +
                                                  std::to_string(index + 1) + "\";\"\";\r\n");
                ASSERT_TRUE(CreateHardLinkW(folder.Path(L"linked\\" + name).c_str(),
                                            folder.Path(L"log\\" + name).c_str(), nullptr));
            }
        }
        const std::wstring names = L"Local\\Kestrovane.LogTest." + com::GuidText(com::NewGuid());
        const win::UniqueHandle ready(CreateSemaphoreW(nullptr, 0, kWriters, (names + L".Ready").c_str()));
        const win::UniqueHandle start(CreateEventW(nullptr, TRUE, FALSE, (names + L".Start").c_str()));
        const auto configuration = [&](int writer) {
            return L"<Configuration outFile='" + xml::Escape(folder.Path(folderOf[writer] + L"\\log.txt")) +
                   L"' maxSizeInBytes='" + std::to_wstring(limit) + L"' numberOfMaxLogFiles='" +
                   std::to_wstring(files) + L"'/>";
        };
        Writers writers;
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.processes.push_back(StartWriter(WriterEnvironment({{kConfiguration, configuration(writer)},
                                                                       {kWriter, std::to_wstring(writer)},
                                                                       {kReady, names + L".Ready"},
                                                                       {kStart, names + L".Start"}}),
                                                    folder.Path(L"writer" + std::to_wstring(writer) + L".txt")));
        }
        // Until both are ready, or one has ended before.
        for (int waiting = kWriters; waiting > 0; --waiting) {
            const HANDLE events[] = {ready.get(), writers.processes[0].get(), writers.processes[1].get()};
            ASSERT_EQ(WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE), WAIT_OBJECT_0);
        }
        SetEvent(start.get());
        for (int writer = 0; writer < kWriters; ++writer) {
            WaitForSingleObject(writers.processes[writer].get(), INFINITE);
            DWORD exitCode = 1;
            GetExitCodeProcess(writers.processes[writer].get(), &exitCode);
            EXPECT_EQ(exitCode, 0u) << folder.Read(L"writer" + std::to_wstring(writer) + L".txt");
        }

        Found found;
        for (const auto& file : std::filesystem::directory_iterator(folder.Path(L"log"))) {
            const std::string name = file.path().filename().string();
            EXPECT_LE(file.file_size(), limit) << name;
            ReadRecords(ReadBytes(file.path()), name, found);
        }
        // The oldest go first, so what is left of each writer's records runs to its last, each once.
        for (int writer = 0; writer < kWriters; ++writer) {
            std::vector<int>& records = found[writer];
            std::ranges::sort(records);
            ASSERT_FALSE(records.empty()) << writer;
            std::vector<int> expected(kRecords - (keepsAll ? 0 : records.front()));
            std::iota(expected.begin(), expected.end(), kRecords - static_cast<int>(expected.size()));
            EXPECT_TRUE(records == expected) << "writer " << writer << " left " << records.size() << " records from "
                                             << records.front() << " to " << records.back();
        }
    }
}

} // namespace
