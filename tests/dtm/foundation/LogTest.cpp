/*
 * Runs a ring logger against real files in scratch folders and checks which file takes a record,
 * which file is emptied next, and what text ends up in them. The usual path is to prepare files,
 * call `Configure`, which writes a header at once, then call `LogText` or `Write` and read the
 * files back from disk. Several loggers on the same files, edits from outside and files that
 * cannot be opened test how the ring keeps track of its newest file. The later tests need no log
 * file: they compare parsed settings, formatted records, system names, file versions and joined
 * paths with exact results.
 */
#include "dtm/foundation/log/RingLogger.h"
#include "platform/system/FileVersionReader.h"
#include "platform/system/Paths.h"
#include "platform/system/WinOSInfo.h"
#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <regex>

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// Includes the line feed. Without one, `find` gives `npos`, and adding 1 wraps to 0, so the result
// is empty and a match on a line's end fails instead of passing on half a line.
std::string FirstLineOf(const std::string& log)
{
    return log.substr(0, log.find('\n') + 1);
}

// The logger is declared after the folder, so it is destroyed first, while the folder that holds
// its files still exists.
class RingLogger : public testing::Test {
protected:
    // The path is escaped because it goes into a quoted XML attribute. `attributes` goes in as it
    // stands, so a caller writes whole attributes with their own quotes, such as `truncate='1'`.
    bool Configure(const std::wstring& attributes, std::wstring_view file = L"log.txt")
    {
        return logger.Configure(L"<Configuration outFile='" + xml::Escape(folder.Path(file)) + L"' " + attributes +
                                L"/>");
    }

    ScratchFolder folder;
    CRingLogger logger;
};

// A failed `Configure` leaves the logger unconfigured: it refuses records and a later call can
// still succeed. After the first success, another call returns true but changes nothing, so
// second.txt must not appear.
TEST_F(RingLogger, TakesTheFirstConfigurationThatWorks)
{
    EXPECT_FALSE(logger.Configure(L"not XML"));
    EXPECT_FALSE(logger.Configure(L"<Configuration outFile=''/>"));
    EXPECT_FALSE(logger.LogText(L"too early"));

    EXPECT_TRUE(Configure(L""));
    EXPECT_TRUE(Configure(L"", L"second.txt"));
    EXPECT_FALSE(FileExists(folder.Path(L"second.txt")));
    const std::string log = folder.Read(L"log.txt");
    EXPECT_THAT(log, HasSubstr(R"(;3;"Direct";"";"OS Name:                  Microsoft )"));
    EXPECT_THAT(log, HasSubstr("<Configuration outFile="));
    EXPECT_THAT(log, Not(HasSubstr("too early")));
}

// `Write` returns whether the record passed the filter, and a higher number means more detail.
// With these settings Default stops at 3, Communication at its own 4, and Direct takes all five
// levels, whatever `logLevel` says.
TEST_F(RingLogger, FiltersEachCategoryByItsOwnLevel)
{
    ASSERT_TRUE(Configure(L"logLevel='LOG_LEVEL_INFO' logLevelCommunication='4'"));
    for (const auto& [category, highest] :
         {std::pair{LogCategory::Default, 3}, {LogCategory::Communication, 4}, {LogCategory::Direct, 5}}) {
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(logger.Write(category, LogLevel{level}, L"", L"", L"text"), level <= highest);
        }
    }
    // The category is appended to the logger's name, giving `Model.Communication`. The bare line
    // feed in the message must reach the file as a carriage return and a line feed, and the
    // missing details as an empty quoted field.
    logger.Write(LogCategory::Communication, LogLevel::Error, L"Model", L"F (f:1)", L"two\nlines");
    EXPECT_THAT(folder.Read(L"log.txt"), EndsWith(";1;\"Model.Communication\";\"F (f:1)\";\"two\r\nlines\";\"\";\r\n"));
}

TEST_F(RingLogger, TurnsOverAndEmptiesEachFileInItsTurn)
{
    // The dot in the folder's name and the missing extension matter: the index has to go at the
    // end of the file name, as in `v1.2\log_1`, and not before the last dot of the path.
    folder.Write(L"v1.2\\log", "");
    // The first record fits beside the header, and no two fit into one file.
    ASSERT_TRUE(Configure(L"maxSizeInBytes='3000' numberOfMaxLogFiles='3'", L"v1.2\\log"));
    // Two records of 1600 characters exceed 3000 bytes, so each record after the first forces a
    // turn. The four go into log, log_1, log_2 and then log again, which is emptied and numbered
    // 4.
    for (const wchar_t* mark : {L"first", L"second", L"third", L"fourth"}) {
        logger.LogText(mark + std::wstring(1600, L'.'));
    }
    EXPECT_THAT(folder.Read(L"v1.2\\log"), Not(HasSubstr("first")));
    // Each file begins with its number, one more than that of the newest before it.
    for (const auto& [file, mark, number] :
         {std::tuple{L"v1.2\\log", "fourth", 4}, {L"v1.2\\log_1", "second", 2}, {L"v1.2\\log_2", "third", 3}}) {
        const std::string log = folder.Read(file);
        EXPECT_THAT(FirstLineOf(log), EndsWith("\"Log file number " + std::to_string(number) + "\";\"\";\r\n"));
        EXPECT_THAT(log, HasSubstr(mark));
    }
    EXPECT_FALSE(FileExists(folder.Path(L"v1.2\\log_3")));
}

// At 71 bytes or more for the numbering record and 2960 or more for the second text record, 3031
// bytes cannot fit, so that record is cut and fills log_1. The seven records therefore go into
// log.txt, log_1, log_2, log.txt, log_1, log_2 and log.txt.
TEST_F(RingLogger, KeepsEveryFileWithinItsLimit)
{
    constexpr std::size_t kLimit = 3000;
    const wchar_t* const files[] = {L"log.txt", L"log_1.txt", L"log_2.txt"};
    ASSERT_TRUE(Configure(L"maxSizeInBytes='3000' numberOfMaxLogFiles='3'"));
    // Records that fill a file to the last byte or would pass it, one of the limit and one larger than a file.
    for (const std::size_t length : {10, 2900, 1, 3000, 2000, 7000, 10}) {
        logger.LogText(L"record" + std::wstring(length, L'.'));
        for (const wchar_t* file : files) {
            EXPECT_LE(folder.Read(file).size(), kLimit) << file << " after " << length;
        }
    }
    // Holds the record of 7000 characters, cut to what the file can take. The cut must fall inside
    // the text so that the line end still fits within the limit.
    const std::string cut = folder.Read(L"log_2.txt");
    EXPECT_EQ(cut.size(), kLimit);
    EXPECT_THAT(cut, EndsWith(std::string(20, '.') + "\r\n"));
    // The last record turned the ring back to log.txt. The header from `Configure` is gone, as a
    // file begun at a turn starts with its number alone.
    EXPECT_THAT(folder.Read(L"log.txt"), AllOf(EndsWith("\"record..........\";\"\";\r\n"), Not(HasSubstr("OS Name"))));
}

/// The name of the file of the ring of "log.txt" at `index`.
std::wstring RingFileName(std::size_t index)
{
    // Index 0 has no suffix, so 0, 1 and 2 give log.txt, log_1.txt and log_2.txt.
    return L"log" + (index ? L"_" + std::to_wstring(index) : L"") + L".txt";
}

/// The record with which the ring begins the file numbered `number`.
std::string FirstRecordOf(std::uint64_t number)
{
    // Time and thread are the same for every number, so that two files made with this differ in
    // nothing but the number.
    return "2026-12-31 10:00:00,000;[TID=7];3;\"Direct\";\"\";\"Log file number " + std::to_string(number) +
           "\";\"\";\r\n";
}

// The highest number marks the newest file, and file times must not overrule it. If that file has
// room, the ring goes on in it; if not, the next index is emptied and gets that number plus one.
// Where no file has a number, the latest time chooses: ages 2, 1 and 3 make index 1 the newest, so
// index 2 is emptied and becomes number 1.
TEST(RingLoggerRestart, GoesOnAfterTheNewestRecordsWhateverTheClockSays)
{
    constexpr std::size_t kLimit = 5000;
    constexpr int kYear = 24 * 365;
    struct File {
        /// 0 for a file written before the files had numbers; nothing for a file that is not there.
        std::optional<std::uint64_t> number;
        // A full file has exactly the limit of 5000 bytes; the others have half of it, which
        // leaves ample room for a header.
        bool full = false;
        /// Since its last writing, in hours; below 0 for a time ahead of the clock.
        int age = 0;
    };
    // `GoesOn` means that the header is added behind the old contents, `Empties` that the old
    // contents are gone and the file begins with a new number.
    enum class Then { GoesOn, Empties };
    const struct {
        const char* ring;
        std::vector<File> files;
        // Index of the one file that may change. All the others must stay the same byte for byte.
        std::size_t written;
        Then then;
        std::uint64_t number;
    } cases[] = {
        {"the clock set back between the second and the third",
         {{1, true, 3}, {2, true, 1}, {3, false, 3}},
         2,
         Then::GoesOn,
         3},
        {"a full file dated a year ahead", {{4, true, -kYear}, {5, false, 1}, {3, true, 2}}, 1, Then::GoesOn, 5},
        {"two files, the older dated a year ahead", {{7, true, -kYear}, {8, true, 1}}, 0, Then::Empties, 9},
        {"the first and the last at one time", {{4, true, 1}, {2, true, 5}, {3, true, 1}}, 1, Then::Empties, 5},
        {"the last one newest and full", {{1, true, 3}, {2, true, 2}, {3, true, 1}}, 0, Then::Empties, 4},
        {"a newer time without a number", {{0, true, 0}, {6, false, 5}, {}}, 1, Then::GoesOn, 6},
        {"none numbered yet", {{0, true, 2}, {0, true, 1}, {0, true, 3}}, 2, Then::Empties, 1},
        {"none numbered yet, the newest with room", {{0, true, 2}, {0, false, 1}, {}}, 2, Then::Empties, 1},
        {"no files", {{}, {}, {}}, 0, Then::Empties, 1},
    };
    for (const auto& [ring, files, written, then, number] : cases) {
        const ScratchFolder folder;
        std::vector<std::string> contents;
        for (std::size_t index = 0; index < files.size(); ++index) {
            const File& file = files[index];
            // An empty optional compares less than any value, so a missing file takes the same
            // branch as number 0 and gets no first record. A file without a number thus consists
            // of filler alone.
            std::string bytes = file.number > 0u ? FirstRecordOf(*file.number) : "";
            bytes.resize(file.full ? kLimit : kLimit / 2, 'x');
            contents.push_back(file.number ? bytes : "");
            if (file.number) {
                // The time is set after the contents, since writing would renew it. A negative age
                // moves it ahead of the clock.
                std::filesystem::last_write_time(folder.Write(RingFileName(index), bytes),
                                                 std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::hours(file.age));
            }
        }
        CRingLogger logger;
        // The ring is as long as the list of files, so that in the case of two files the index
        // after 1 is 0 again. `Configure` alone already writes the header, which is why no record
        // is logged here.
        ASSERT_TRUE(logger.Configure(L"<Configuration outFile='" + xml::Escape(folder.Path(L"log.txt")) +
                                     L"' maxSizeInBytes='5000' numberOfMaxLogFiles='" + std::to_wstring(files.size()) +
                                     L"'/>"));
        for (std::size_t index = 0; index < files.size(); ++index) {
            const std::string log = folder.Read(RingFileName(index));
            if (index != written) {
                EXPECT_EQ(log, contents[index]) << ring << ": " << index;
            } else if (then == Then::GoesOn) {
                EXPECT_THAT(log, AllOf(StartsWith(contents[index]), HasSubstr("OS Name"))) << ring;
            } else {
                EXPECT_THAT(FirstLineOf(log), EndsWith(";\"Log file number " + std::to_string(number) + "\";\"\";\r\n"))
                    << ring;
                EXPECT_THAT(log, AllOf(HasSubstr("OS Name"), Not(HasSubstr("xxx")))) << ring;
            }
        }
    }
}

// The number has to be readable from CSV, XML and log4net records alike. If a layout hid it, the
// file would count as one without a number and the second logger would move on to log_1.txt,
// though log.txt has room.
TEST(RingLoggerRestart, FindsTheNumberOfAFileInEveryLayout)
{
    for (const wchar_t* layout : {L"", L"logFormat='LOG_FORMAT_XML'", L"logFormat='2' logFormatDetails='LOG4NET'"}) {
        const ScratchFolder folder;
        const std::wstring configuration = L"<Configuration outFile='" + xml::Escape(folder.Path(L"log.txt")) +
                                           L"' maxSizeInBytes='50000' numberOfMaxLogFiles='3' " + layout + L"/>";
        std::string before;
        {
            // Ends with its block, so that the second logger learns nothing from a live one and
            // has to read the number from the file.
            CRingLogger logger;
            ASSERT_TRUE(logger.Configure(configuration));
            before = folder.Read(L"log.txt");
        }
        CRingLogger logger;
        ASSERT_TRUE(logger.Configure(configuration));
        EXPECT_THAT(folder.Read(L"log.txt"), StartsWith(before)) << text::ToUtf8(layout);
        EXPECT_FALSE(FileExists(folder.Path(L"log_1.txt"))) << text::ToUtf8(layout);
    }
}

/// Holds a file as a spreadsheet does, so that nobody else can open it.
win::UniqueHandle HoldWithoutSharing(const std::wstring& path)
{
    // Share mode 0 makes further attempts to open the file fail until the handle is closed.
    // `OPEN_EXISTING` means that the file must be there already, so callers check the handle.
    return win::AdoptFile(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

/// Every file of the ring of "log.txt" in `folder`.
std::string RingOf(const ScratchFolder& folder, std::size_t files)
{
    // Joined by index, not by age, so a position in the result says nothing about when a record
    // was written relative to another file's.
    std::string all;
    for (std::size_t index = 0; index < files; ++index) {
        all += folder.Read(RingFileName(index));
    }
    return all;
}

// The quiet logger opened the ring while log.txt was the newest, and the other has turned it
// since. If it relied on what it knew then, it would write into an old file or empty one that
// still holds a busy record; hence all four marks must survive.
TEST(RingLoggerShared, AQuietWriterGoesOnInTheNewestFile)
{
    const ScratchFolder folder;
    const std::wstring configuration = L"<Configuration outFile='" + xml::Escape(folder.Path(L"log.txt")) +
                                       L"' maxSizeInBytes='3000' numberOfMaxLogFiles='3'/>";
    CRingLogger quiet;
    ASSERT_TRUE(quiet.Configure(configuration));
    CRingLogger busy;
    ASSERT_TRUE(busy.Configure(configuration));
    // Into log.txt, then log_1, and log_2, which has room left.
    for (const char* mark : {"busy 1.", "busy 2.", "busy 3.", "busy 4."}) {
        busy.LogText(text::FromUtf8(mark) + std::wstring(1000, L'.'));
    }
    quiet.LogText(L"quiet" + std::wstring(1000, L'.'));

    EXPECT_THAT(folder.Read(L"log_2.txt"), HasSubstr("\"quiet."));
    EXPECT_THAT(RingOf(folder, 3),
                AllOf(HasSubstr("busy 1."), HasSubstr("busy 2."), HasSubstr("busy 3."), HasSubstr("busy 4.")));
}

/// A ring of three files, each up to `limit` bytes, that begins with `file`.
std::wstring RingOfThree(const ScratchFolder& folder, int limit, std::wstring_view file = L"log.txt")
{
    return L"<Configuration outFile='" + xml::Escape(folder.Path(file)) + L"' maxSizeInBytes='" +
           std::to_wstring(limit) + L"' numberOfMaxLogFiles='3'/>";
}

/// Where `turning` writes a record of `fill` characters, which fits beside none in the newest file `before`, `other`
/// learns from the ring that they share that the next record goes into `after`.
void ExpectToFollowTheTurn(CRingLogger& turning, std::size_t fill, CRingLogger& other, const ScratchFolder& folder,
                           std::wstring_view before, std::wstring_view after)
{
    // `fill` has to be larger than the room left in `before`, yet small enough for an emptied
    // file. `other` is not told of the turn, so its short record would go into `before` if it
    // trusted its own last position, even where that has room.
    turning.LogText(L"full" + std::wstring(fill, L'.'));
    // A failing assertion leaves this helper but not the calling test, which runs on.
    ASSERT_THAT(folder.Read(after), HasSubstr("\"full."));
    other.LogText(L"after the turn");
    EXPECT_THAT(folder.Read(after), HasSubstr("\"after the turn\";"));
    EXPECT_THAT(folder.Read(before), Not(HasSubstr("after the turn")));
}

// Both folders lead to the same three files under different paths, so loggers that recognised a
// shared ring by its path would take themselves for strangers. They would then overwrite one
// another's records or miss each other's turns.
TEST(RingLoggerShared, KeepsOneRingHoweverManyFoldersReachItsFiles)
{
    const ScratchFolder folder;
    // As a copy of a folder made of hard links leaves them: each file in two folders.
    std::filesystem::create_directory(folder.Path(L"b"));
    for (const auto& [file, bytes] :
         {std::pair{L"log.txt", FirstRecordOf(1)}, {L"log_1.txt", std::string()}, {L"log_2.txt", std::string()}}) {
        folder.Write(L"a\\" + std::wstring(file), bytes);
        ASSERT_TRUE(CreateHardLinkW(folder.Path(L"b\\" + std::wstring(file)).c_str(),
                                    folder.Path(L"a\\" + std::wstring(file)).c_str(), nullptr));
    }
    CRingLogger loggers[2];
    for (const auto& [logger, file] : {std::pair{&loggers[0], L"a\\log.txt"}, {&loggers[1], L"b\\log.txt"}}) {
        ASSERT_TRUE(logger->Configure(RingOfThree(folder, 6000, file)));
    }
    // The writers take turns, so a logger that wrote at a position of its own instead of the
    // current end would overwrite what the other has just added. All six records are looked for
    // below.
    for (int record = 0; record < 3; ++record) {
        for (int writer = 0; writer < 2; ++writer) {
            loggers[writer].LogText(L"W" + std::to_wstring(writer) + L" " + std::to_wstring(record));
        }
    }
    const std::string log = folder.Read(L"a\\log.txt");
    for (int record = 0; record < 3; ++record) {
        for (int writer = 0; writer < 2; ++writer) {
            EXPECT_THAT(log, HasSubstr(";\"W" + std::to_string(writer) + " " + std::to_string(record) + "\";"));
        }
    }
    // And the header of each, whole.
    for (const std::string line : {";\"OS Name: ", ";\"OS Version: ", ";\"<Configuration outFile="}) {
        // Counts the occurrences, since finding a line once would not show that the second
        // logger's header had replaced the first's. Two loggers must leave two of each line.
        std::size_t found = 0;
        for (std::size_t at = log.find(line); at != log.npos; at = log.find(line, at + 1)) {
            ++found;
        }
        EXPECT_EQ(found, 2u) << line;
    }
    // 5000 characters fit into an emptied file of 6000 bytes but not behind two headers and six
    // records. The second logger reaches log_1 through the other folder, so the turn must empty
    // that file in place: a new file under the same name would break the link.
    ExpectToFollowTheTurn(loggers[0], 5000, loggers[1], folder, L"a\\log.txt", L"a\\log_1.txt");
}

// The ring must be recognised even if log.txt is no longer the file that the first logger knew. If
// the second logger took log.txt as the mark of the ring, it would not learn of the turn that the
// first makes afterwards.
TEST(RingLoggerShared, KeepsOneRingWhenSomeoneDeletesOrReplacesItsFirstFile)
{
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "log.txt replaced" : "log.txt deleted");
        const ScratchFolder folder;
        const std::wstring configuration = RingOfThree(folder, 3000);
        CRingLogger first;
        ASSERT_TRUE(first.Configure(configuration));
        // Into log.txt, and then log_1, so that no frame writes log.txt.
        first.LogText(L"one" + std::wstring(1600, L'.'));
        first.LogText(L"two" + std::wstring(1600, L'.'));
        ASSERT_THAT(folder.Read(L"log_1.txt"), HasSubstr("two"));
        if (replaced) {
            // The copy has no numbering record and is a different file on disk, so neither its
            // contents nor its identity connects log.txt with the ring any more.
            MoveFileExW(folder.Write(L"copy.txt", "a copy of the log\r\n").c_str(), folder.Path(L"log.txt").c_str(),
                        MOVEFILE_REPLACE_EXISTING);
        } else {
            DeleteFileW(folder.Path(L"log.txt").c_str());
        }
        CRingLogger second;
        ASSERT_TRUE(second.Configure(configuration));
        // log_1 already holds a record of 1600 characters, so another of that size must go into
        // log_2.
        ExpectToFollowTheTurn(first, 1600, second, folder, L"log_1.txt", L"log_2.txt");
    }
}

// Uses its own folder and logger in each pass instead of the fixture's, because a logger keeps the
// first configuration that worked.
TEST_F(RingLogger, PassesOverAFileThatCannotBeOpenedAtItsTurn)
{
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "log_1 held without sharing" : "log_1 a folder");
        const ScratchFolder ring;
        // The newest is full, so the ring begins log.txt; the first record fits beside the header, no two together.
        ring.Write(L"log_1.txt", FirstRecordOf(1) + "oldest");
        // Number 2 makes this the newest file, and with 3000 bytes behind its first record it is
        // past the limit, so the ring cannot go on in it.
        ring.Write(L"log_2.txt", FirstRecordOf(2) + std::string(3000, 'x'));
        win::UniqueHandle holder;
        if (held) {
            holder = HoldWithoutSharing(ring.Path(L"log_1.txt"));
            ASSERT_TRUE(holder);
        } else {
            // A folder with the file's name can never be opened as a log file, so this obstacle
            // lasts for all six records, while the held file is released after the first.
            std::filesystem::remove(ring.Path(L"log_1.txt"));
            std::filesystem::create_directory(ring.Path(L"log_1.txt"));
        }
        CRingLogger logger;
        ASSERT_TRUE(logger.Configure(L"<Configuration outFile='" + xml::Escape(ring.Path(L"log.txt")) +
                                     L"' maxSizeInBytes='3000' numberOfMaxLogFiles='3'/>"));
        for (int record = 0; record < 6; ++record) {
            const std::string mark = "record " + std::to_string(record) + ".";
            // Looked for after each record rather than at the end, since later turns may rightly
            // empty the file that holds it.
            EXPECT_TRUE(logger.LogText(text::FromUtf8(mark) + std::wstring(1600, L'.')));
            EXPECT_THAT(RingOf(ring, 3), HasSubstr(mark)) << "the newest record is in no file";
            // Free right after the turn that passed it over.
            holder.reset();
        }
    }
}

// With log_2 a folder and log_1 held, a turn from log.txt finds no file to go to. `LogText` still
// returns true then, and the loss shows up in one notice placed directly before the next record
// that reaches a file.
TEST(RingLoggerMissing, SaysOnceAFileTakesRecordsAgainSinceWhenSomeAreMissing)
{
    const ScratchFolder folder;
    folder.Write(L"log_1.txt", FirstRecordOf(1) + std::string(3000, 'x'));
    std::filesystem::create_directory(folder.Path(L"log_2.txt"));
    CRingLogger logger;
    ASSERT_TRUE(logger.Configure(L"<Configuration outFile='" + xml::Escape(folder.Path(L"log.txt")) +
                                 L"' maxSizeInBytes='3000' numberOfMaxLogFiles='3'/>"));
    // Taken after `Configure`, so that the ring starts while log_1 can still be read.
    win::UniqueHandle holder = HoldWithoutSharing(folder.Path(L"log_1.txt"));
    ASSERT_TRUE(holder);
    // Only log.txt takes records, and it has room for this one alone.
    for (const wchar_t* mark : {L"kept", L"lost", L"lost too"}) {
        EXPECT_TRUE(logger.LogText(mark + std::wstring(1600, L'.')));
    }
    holder.reset();
    EXPECT_TRUE(logger.LogText(L"written again"));

    const std::string log = RingOf(folder, 3);
    EXPECT_THAT(log, AllOf(HasSubstr("\"kept."), Not(HasSubstr("lost"))));
    // Group 1 is the time of the notice and group 2 the time of the first missing record. The
    // count of 2 stands for the records "lost" and "lost too", and the last part requires "written
    // again" on the very next line. The third literal has the delimiter `x` because its text
    // contains a parenthesis followed by a quote, which would end a plain raw string.
    const std::regex notice(
        R"(\n([-0-9 :,]{23});\[TID=\d+\];2;"Direct";"";"Records are missing since ([-0-9 :,]{23}): )"
        R"(no log file took those of this process, which went to the debugger output instead )"
        R"x(\(2 in all\)";"";\r\n[^\n]+"written again";)x");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, notice)) << log;
    // Since the first record that went missing: after the last that a file took, and before the notice.
    const std::size_t kept = log.rfind('\n', log.find("\"kept.")) + 1;
    // The times have a fixed width of 23 characters and run from year to millisecond, so comparing
    // them as text puts them in order of time.
    EXPECT_GE(found.str(2), log.substr(kept, 23));
    EXPECT_LE(found.str(2), found.str(1));
}

/// What a person leaves in a log file in an editor.
std::string OldRecordsDeleted(const std::string& log)
{
    // Keeps the numbering record, so the file is much shorter but still says its number.
    return FirstLineOf(log);
}

// Does not look like a record and holds no file number, so a file that begins with it cannot be
// recognised by its first line.
constexpr std::string_view kNote = "NOTE: the valve stuck at 40 %, test 7 starts here";

std::string NoteAdded(const std::string& log)
{
    return log + std::string(kNote) + "\r\n";
}

std::string NoteAddedWithoutLineEnd(const std::string& log)
{
    // The next record must not continue this line, so the logger has to supply the missing line
    // end itself.
    return log + std::string(kNote);
}

/// Longer than all that the frame has written, so that nothing of the file's first line is left.
std::string LongNoteInPlaceWithoutLineEnd(const std::string& log)
{
    // The loop stops at the first length above that of the log, so the result is longer than the
    // log even if that is empty.
    std::string note;
    while (note.size() <= log.size()) {
        note += std::string(kNote) + ". ";
    }
    return note;
}

// The edit changes the file's length behind the logger's back, making it shorter in one case and
// longer in the others. The limit of 100000 bytes leaves so much room that no turn can interfere.
TEST(RingLoggerEdited, GoesOnAfterWhatSomeoneHasLeftInTheNewestFile)
{
    for (const auto& [edit, edited] : {std::pair{"the old records deleted", &OldRecordsDeleted},
                                       {"a note added at the end", &NoteAdded},
                                       {"a note without a line end", &NoteAddedWithoutLineEnd},
                                       {"a long note in place of the records", &LongNoteInPlaceWithoutLineEnd}}) {
        // Another frame that starts looks at the file as the edit has left it.
        for (const bool anotherStarts : {false, true}) {
            SCOPED_TRACE(std::string(edit) + (anotherStarts ? ", then another frame starts" : ""));
            const ScratchFolder folder;
            const std::wstring configuration = RingOfThree(folder, 100000);
            // Held in an optional so that the test can end the logger before the scope does.
            std::optional<CRingLogger> logger;
            logger.emplace();
            ASSERT_TRUE(logger->Configure(configuration));
            for (int record = 0; record < 20; ++record) {
                logger->LogText(L"before" + std::wstring(100, L'.'));
            }
            const std::string left = edited(folder.Read(L"log.txt"));
            folder.Write(L"log.txt", left);
            std::optional<CRingLogger> another;
            if (anotherStarts) {
                another.emplace();
                ASSERT_TRUE(another->Configure(configuration));
            }
            logger->LogText(L"after");

            // The next record begins on a line of its own.
            const std::string kept = left.ends_with('\n') ? left : left + "\r\n";
            const std::string log = folder.Read(L"log.txt");
            // Writing at the old end of a file that has become shorter would leave a gap, which
            // Windows fills with zeros. Deleting the old records leaves one line of a log of 20
            // records, so such a gap would run to thousands of bytes.
            EXPECT_EQ(log.find('\0'), log.npos) << log.size() << " bytes";
            EXPECT_THAT(log, StartsWith(kept));
            // A failed expectation does not stop the test, and `substr` throws if its start lies
            // beyond the end of the text.
            if (log.starts_with(kept)) {
                EXPECT_THAT(log.substr(kept.size()), AllOf(Not(HasSubstr("before")), HasSubstr("\"after\";")));
            }
            // Once every frame has ended, the next still finds this file the newest and goes on in it.
            logger.reset();
            // With both loggers gone, the next one has to judge by the files, including the case
            // in which a note has taken the place of the numbering record.
            another.reset();
            CRingLogger next;
            ASSERT_TRUE(next.Configure(configuration));
            EXPECT_THAT(folder.Read(L"log.txt"), AllOf(StartsWith(kept), HasSubstr("\"after\";")));
        }
    }
}

// After the edit, log_1 no longer says that it is number 2, and log.txt with number 1 is the only
// file that does say one. A ring that went by first lines alone would take log.txt for the newest,
// then write into it or empty log_1 with what was left there. Three edits and three following
// moments give nine passes.
TEST(RingLoggerEdited, KeepsTheFileThatItWritesIntoWhateverItsFirstLineSays)
{
    // Longer than a first record.
    const std::string note = std::string(kNote) +
                             ".\r\nThe positioner was changed the day before, and the air supply is at 5.5 bar.\r\n"
                             "Both limit switches were set again after that.\r\n";
    const struct {
        const char* edit;
        std::string left;
        /// Whether the frame writes into the file before what comes then.
        bool written;
    } edits[] = {{"emptied", "", true}, {"a note in place of the records", note, true}, {"a note alone", note, false}};
    enum class Then { Turns, AnotherStarts, StartsAgain };
    for (const auto& [edit, left, written] : edits) {
        for (const auto& [then, moment] : {std::pair{Then::Turns, "the next turn"},
                                           {Then::AnotherStarts, "another frame starts"},
                                           {Then::StartsAgain, "a frame starts after the last has ended"}}) {
            SCOPED_TRACE(std::string(edit) + ", then " + moment);
            const ScratchFolder folder;
            const std::wstring configuration = RingOfThree(folder, 3000);
            std::optional<CRingLogger> writer;
            writer.emplace();
            ASSERT_TRUE(writer->Configure(configuration));
            // Into log.txt, and then log_1, numbered 2.
            writer->LogText(L"old 1" + std::wstring(1600, L'.'));
            writer->LogText(L"old 2" + std::wstring(1600, L'.'));
            ASSERT_THAT(folder.Read(L"log_1.txt"), HasSubstr("old 2"));
            const std::string oldest = folder.Read(L"log.txt");
            // Replaces the whole contents while the writer is still running, so the number 2 is
            // gone from the file but the writer has been through that turn.
            folder.Write(L"log_1.txt", left);
            if (written) {
                writer->LogText(L"kept");
            }

            // Stays unconfigured when the next event is a turn, as the first logger alone is
            // needed there.
            CRingLogger another;
            switch (then) {
            case Then::Turns:
                // It fits beside none of the records before it.
                writer->LogText(L"next" + std::wstring(2900, L'.'));
                break;
            case Then::StartsAgain:
                // Ending the writer first is the one difference from the next case; after that
                // both start another logger on the same files.
                writer.reset();
                [[fallthrough]];
            case Then::AnotherStarts:
                ASSERT_TRUE(another.Configure(configuration));
                break;
            }
            const std::string edited = folder.Read(L"log_1.txt");
            EXPECT_EQ(folder.Read(L"log.txt"), oldest);
            EXPECT_THAT(edited, StartsWith(left));
            // What the frame wrote after the edit, and then the next frame's first records.
            const std::size_t kept = written ? edited.find("\"kept\";") : left.size();
            // Without this check, a missing "kept" record would merely skip the comparison of the
            // header below.
            EXPECT_NE(kept, edited.npos);
            if (then == Then::Turns) {
                // The beginning alone is looked for: 2904 characters need at least 2958 bytes as a
                // record, which together with the 71 of the numbering record exceeds 3000, so the
                // end is cut.
                EXPECT_THAT(folder.Read(L"log_2.txt"), HasSubstr("\"next."));
            } else if (kept != edited.npos) {
                // The writer put its own header into log.txt, so a header in log_1 behind the edit
                // shows that the new logger went on in this file.
                EXPECT_THAT(edited.substr(kept), HasSubstr("<Configuration outFile="));
            }
        }
    }
}

/// Runs a program of the system that Wine runs on, with Windows paths as its arguments, as someone does in a shell
/// beside the frame: it keeps to none of the sharing rules by which Windows lets no program of its own delete or rename
/// a file that the ring holds. Wine gives no handle that tells when such a program has ended, so this waits until
/// `done` holds, at each change of the names in `folder`.
void RunBesideWine(std::wstring_view program, std::initializer_list<std::wstring> files, const std::wstring& folder,
                   const std::function<bool()>& done)
{
    using UnixName = char*(CDECL*)(const wchar_t*);
    // Wine's kernel32.dll exports this function and that of Windows does not, so on Windows the
    // assertion below fails. The step through `void*` avoids a compiler warning about a cast
    // between unlike function types.
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    ASSERT_NE(unixName, nullptr);
    // Wine maps its drive Z: to the root of the Unix file system, so this names a program in /bin.
    std::wstring command = L"Z:\\bin\\" + std::wstring(program);
    for (const std::wstring& file : files) {
        char* const name = unixName(file.c_str());
        ASSERT_NE(name, nullptr);
        command += L" \"" + text::FromUtf8(name) + L'"';
        // The name comes from the process heap, and the caller has to release it.
        HeapFree(GetProcessHeap(), 0, name);
    }
    // Opened before the program starts. If it were opened afterwards, the program could have
    // finished already, and the wait below, which has no time limit, might not end.
    const win::UniqueChangeNotification renames =
        win::AdoptChangeNotification(FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
    ASSERT_TRUE(renames);
    const ChildProcess child = StartChild(command);
    ASSERT_TRUE(child);
    // The condition is tested before the first wait, as the program may be done by then. The
    // notification is armed again before the next test, so a change that comes right after the
    // test still ends the following wait.
    while (!done()) {
        ASSERT_EQ(WaitForSingleObject(renames.get(), INFINITE), WAIT_OBJECT_0);
        FindNextChangeNotification(renames.get());
    }
}

// A handle opened before the replacement still leads to the old file, which no longer has a name,
// so records written through it would vanish from view. The logger has to notice that log_1 is now
// another file, or none, and write into what the name leads to.
TEST(RingLoggerReplaced, WritesIntoTheFileThatTheNameOfTheNewestLeadsTo)
{
    const std::string saved = "What an editor saved as a new file\r\n";
    const struct {
        const char* how;
        /// What the newest file holds then.
        std::function<std::string(const ScratchFolder&)> replace;
    } ways[] = {
        {"renamed over, as an editor saves",
         [&](const ScratchFolder& folder) {
             const std::wstring copy = folder.Write(L"saved.txt", saved);
             // The source disappears once the rename has taken place, so its absence tells that
             // log_1 is the new file.
             RunBesideWine(L"mv", {copy, folder.Path(L"log_1.txt")}, folder.Path(), [&] { return !FileExists(copy); });
             return saved;
         }},
        {"deleted and made again",
         [&](const ScratchFolder& folder) {
             const std::wstring newest = folder.Path(L"log_1.txt");
             // Waits for the deletion before the file is made again, as a late `rm` would remove
             // the new one.
             RunBesideWine(L"rm", {newest}, folder.Path(), [&] { return !FileExists(newest); });
             folder.Write(L"log_1.txt", saved);
             return saved;
         }},
        {"deleted",
         [&](const ScratchFolder& folder) {
             const std::wstring newest = folder.Path(L"log_1.txt");
             RunBesideWine(L"rm", {newest}, folder.Path(), [&] { return !FileExists(newest); });
             return std::string();
         }},
    };
    for (const auto& [how, replace] : ways) {
        SCOPED_TRACE(how);
        const ScratchFolder folder;
        CRingLogger logger;
        ASSERT_TRUE(logger.Configure(RingOfThree(folder, 3000)));
        // Into log.txt, and then log_1, numbered 2.
        logger.LogText(L"one" + std::wstring(1600, L'.'));
        logger.LogText(L"two" + std::wstring(1600, L'.'));
        ASSERT_THAT(folder.Read(L"log_1.txt"), HasSubstr("\"two."));
        const std::string left = replace(folder);

        // The short record fits into log_1, so this is no turn: the number stays 2 and log_2 must
        // not be created.
        logger.LogText(L"after");
        const std::string log = folder.Read(L"log_1.txt");
        EXPECT_THAT(log, StartsWith(left));
        // Numbered again, as what is there does not say it.
        EXPECT_THAT(log.substr(left.size()), AllOf(HasSubstr("\"Log file number 2\";"), HasSubstr("\"after\";")));
        EXPECT_FALSE(FileExists(folder.Path(L"log_2.txt")));
    }
}

TEST_F(RingLogger, TruncatesOnRequest)
{
    folder.Write(L"log.txt", "earlier");
    ASSERT_TRUE(Configure(L"truncate='1'"));
    EXPECT_THAT(folder.Read(L"log.txt"), Not(HasSubstr("earlier")));
}

// Each value falls back by itself. Level 6 lies above the highest, 5, and becomes `Error` rather
// than being lowered to 5; -1 must not wrap round to a huge size; and the level for communication
// keeps its own default, as it does not follow `logLevel`.
TEST(LogConfiguration, FallsBackOnWhatItCannotRead)
{
    const LogConfiguration configuration = LogConfiguration::Parse(
        L"<Configuration outFile='x' logLevel='6' logFormat='other' maxSizeInBytes='-1' numberOfMaxLogFiles='many'/>");
    EXPECT_EQ(configuration.logLevel, LogLevel::Error);
    EXPECT_EQ(configuration.logLevelCommunication, LogLevel::Warning);
    EXPECT_EQ(configuration.format, LogFormat::Csv);
    EXPECT_EQ(configuration.file->maxSizeInBytes, 0u);
    EXPECT_EQ(configuration.file->numberOfMaxLogFiles, 1u);
}

/// The second record of a layout, so that anything left from the first would show.
std::wstring FormatWith(const std::wstring& attributes)
{
    const auto layout = CRecordLayout::Create(LogConfiguration::Parse(L"<Configuration " + attributes + L"/>"));
    // Longer or other text from this record would show in the second if the layout kept its fields
    // between calls.
    layout->Format({{}, 1, LogLevel::Trace, L"old", L"old", L"old", L"old"});
    // The time is ordered as in a `SYSTEMTIME`, with the day of the week third, so 2024, 3, 0, 4
    // means 4 March.
    return layout->Format(
        {{2024, 3, 0, 4, 5, 6, 7, 8}, 42, LogLevel::Error, L"Default", L"F (f:1)", L"a<\"b\";", L"d&"});
}

// For this format the details give the separator. Quotes and the bracket inside the message stay
// as they are, and the record ends in a bare line feed, which becomes a carriage return and a line
// feed in the file.
TEST(RecordLayout, SeparatesFieldsWithoutEscaping)
{
    EXPECT_EQ(FormatWith(L"logFormatDetails='||'"),
              L"2024-03-04 05:06:07,008||[TID=42]||1||\"Default\"||\"F (f:1)\"||\"a<\"b\";\"||\"d&\"||\n");
}

TEST(RecordLayout, LeavesOutTheZerosThatFillADeviceText)
{
    const auto layout = CRecordLayout::Create({});
    // The length is given because a view made from the literal alone would end at the first zero
    // and leave nothing to strip.
    const std::wstring_view serialNumber(L"A7\0\0\0", 5);
    EXPECT_THAT(layout->Format({.message = L"Serial", .details = serialNumber}), EndsWith(L"\"Serial\";\"A7\";\n"));
}

TEST(RecordLayout, WritesALogEntryElement)
{
    const std::wstring record = FormatWith(L"logFormat='LOG_FORMAT_XML'");
    EXPECT_THAT(record, testing::AllOf(StartsWith(L"<LogEntry> \n"), EndsWith(L"</LogEntry> \n")));
    std::wstring fields;
    // Reading the record back through the parser shows that the bracket and the ampersand were
    // escaped: without that it would not parse or would give other text. The time has a point
    // before the milliseconds here, where CSV has a comma.
    for (const xml::Node& field : xml::Document::Parse(record).Root().Elements()) {
        fields += field.Name() + L"=" + field.Text() + L"|";
    }
    EXPECT_EQ(fields, L"TimeStamp=2024-03-04 05:06:07.008|Thread=42|Level=1|Logger=Default|Class=F (f:1)|"
                      L"Message=a<\"b\";|Details=d&|");
}

TEST(RecordLayout, WritesALog4NetEvent)
{
    const std::wstring record = FormatWith(L"logFormat='2' logFormatDetails='LOG4NET'");
    EXPECT_THAT(record, StartsWith(LR"(<log4net:event logger="Default" timestamp="2024-03-04T05:06:07.008+00:00")"));
    // The record uses the prefix `log4net` without declaring it, so it becomes well-formed only
    // inside an element that does.
    const xml::Document events = xml::Document::Parse(L"<all xmlns:log4net='urn:log'>" + record + L"</all>");
    EXPECT_EQ(events.ValueAt(L"//@thread") + L" " + events.ValueAt(L"//@level"), L"42 1");
    EXPECT_EQ(events.Select(L"//log4net:message").Text(), L"a<\"b\";");
    EXPECT_EQ(events.ValueAt(L"//log4net:properties/log4net:data[@name='Details']/@value"), L"d&");
    EXPECT_EQ(events.ValueAt(L"//log4net:locationInfo/@class"), L"F (f:1)");
}

// The system is passed in as data, so the names do not depend on the machine that runs the test.
// Version 6.1 as a workstation with edition 1 gives Windows 7, then Ultimate Edition, then 64-bit
// from the processor and SP 1 from the service pack text.
TEST(WinOSInfo, NamesTheSystem)
{
    struct Case {
        DWORD major;
        DWORD minor;
        BYTE productType;
        DWORD edition;
        std::wstring name;
    };
    const std::wstring other = L"Microsoft OS other than Windows 2000, XP, 2003 Server, 2008 Server, Vista, 7";
    const Case cases[] = {
        {4, 0, VER_NT_WORKSTATION, 0, other},
        {5, 0, VER_NT_SERVER, 0, L"Microsoft Windows 2000 Server,SP 1"},
        {5, 1, VER_NT_WORKSTATION, 0, L"Microsoft Windows XP Professional, 64-bit,SP 1"},
        {5, 2, VER_NT_SERVER, 0, L"Microsoft Windows Server 2003, 64-bit,SP 1"},
        {6, 0, VER_NT_SERVER, 26, L"Microsoft Windows Server 2008, 64-bit,SP 1"},
        {6, 1, VER_NT_WORKSTATION, 1, L"Microsoft Windows 7 Ultimate Edition, 64-bit,SP 1"},
        {6, 2, VER_NT_WORKSTATION, 4, other + L" Enterprise Edition, 64-bit,SP 1"},
        {10, 0, VER_NT_WORKSTATION, 1, L"Microsoft ,SP 1"},
    };
    for (const Case& system : cases) {
        // The characters of the service pack that are not given are zero, which ends the text
        // after "SP 1".
        const OSVERSIONINFOEXW version{.dwMajorVersion = system.major,
                                       .dwMinorVersion = system.minor,
                                       .dwBuildNumber = 7601,
                                       .dwPlatformId = VER_PLATFORM_WIN32_NT,
                                       .szCSDVersion = {L'S', L'P', L' ', L'1'},
                                       .wProductType = system.productType};
        const CWinOSInfo info({version, PROCESSOR_ARCHITECTURE_AMD64, system.edition, false});
        EXPECT_EQ(info.GetOSName(), system.name);
        EXPECT_THAT(info.GetVersionString(), EndsWith(L".7601 build 7601"));
    }
}

// A reader can be loaded repeatedly, and a failed load must also clear what the last one found.
// Otherwise the product of kernel32.dll would be reported for a class that has none.
TEST(FileVersionReader, ForgetsAFileWhenTheNextHasNoVersion)
{
    const auto reader = CFileVersionReader::Create();
    CLSID document{};
    ASSERT_EQ(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &document), S_OK);
    EXPECT_TRUE(reader->LoadFromClassId(document));
    ASSERT_TRUE(reader->LoadFromModule(GetModuleHandleW(L"kernel32.dll")));
    EXPECT_NE(reader->GetProductName(), L"");
    EXPECT_THAT(reader->GetFileVersion(), HasSubstr(L"."));

    EXPECT_FALSE(reader->LoadFromClassId(CLSID{}));
    // The joined text is empty only if both parts are, so one comparison covers the two.
    EXPECT_EQ(reader->GetProductName() + reader->GetProductVersion(), L"");
}

// An empty folder becomes the current one, `.\`, and a backslash already at the end of the folder
// is not doubled.
TEST(Paths, JoinWithOneBackslash)
{
    EXPECT_EQ(CombinePath(L"", L"a.xml"), L".\\a.xml");
    EXPECT_EQ(CombinePath(L"C:\\d", L"a.xml"), L"C:\\d\\a.xml");
    EXPECT_EQ(CombinePath(L"C:\\d\\", L"a.xml"), L"C:\\d\\a.xml");
}

} // namespace
