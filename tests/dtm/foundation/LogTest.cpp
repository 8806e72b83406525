#include "dtm/foundation/log/RingLogger.h"
#include "platform/system/FileVersionReader.h"
#include "platform/system/Paths.h"
#include "platform/system/WinOSInfo.h"
#include "platform/xml/Document.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class RingLogger : public testing::Test {
protected:
    bool Configure(const std::wstring& attributes, std::wstring_view file = L"log.txt")
    {
        return logger.Configure(L"<Configuration outFile='" + xml::Escape(folder.Path(file)) + L"' " + attributes +
                                L"/>");
    }

    ScratchFolder folder;
    CRingLogger logger;
};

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

TEST_F(RingLogger, FiltersEachCategoryByItsOwnLevel)
{
    ASSERT_TRUE(Configure(L"logLevel='LOG_LEVEL_INFO' logLevelCommunication='4'"));
    for (const auto& [category, highest] :
         {std::pair{LogCategory::Default, 3}, {LogCategory::Communication, 4}, {LogCategory::Direct, 5}}) {
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(logger.Write(category, LogLevel{level}, L"", L"", L"text"), level <= highest);
        }
    }
    logger.Write(LogCategory::Communication, LogLevel::Error, L"Model", L"F (f:1)", L"two\nlines");
    EXPECT_THAT(folder.Read(L"log.txt"), EndsWith(";1;\"Model.Communication\";\"F (f:1)\";\"two\r\nlines\";\"\";\r\n"));
}

TEST_F(RingLogger, TurnsOverAndEmptiesEachFileInItsTurn)
{
    folder.Write(L"v1.2\\log", "");
    // The first record fits beside the header, and no two fit into one file.
    ASSERT_TRUE(Configure(L"maxSizeInBytes='3000' numberOfMaxLogFiles='3'", L"v1.2\\log"));
    for (const wchar_t* mark : {L"first", L"second", L"third", L"fourth"}) {
        logger.LogText(mark + std::wstring(1600, L'.'));
    }
    EXPECT_THAT(folder.Read(L"v1.2\\log"), testing::AllOf(HasSubstr("fourth"), Not(HasSubstr("first"))));
    EXPECT_THAT(folder.Read(L"v1.2\\log_1"), HasSubstr("second"));
    EXPECT_THAT(folder.Read(L"v1.2\\log_2"), HasSubstr("third"));
    EXPECT_FALSE(FileExists(folder.Path(L"v1.2\\log_3")));
}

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
    const std::string cut = folder.Read(L"log_2.txt");
    EXPECT_EQ(cut.size(), kLimit);
    EXPECT_THAT(cut, EndsWith(std::string(20, '.') + "\r\n"));
    EXPECT_THAT(folder.Read(L"log.txt"), AllOf(EndsWith("\"record..........\";\"\";\r\n"), Not(HasSubstr("OS Name"))));
}

TEST(RingLoggerRestart, GoesOnInTheNewestFileOrEmptiesTheOneAfterIt)
{
    constexpr std::size_t kLimit = 5000;
    struct File {
        std::string bytes;
        /// In hours; nothing for a file that is not there.
        std::optional<int> age;
    };
    const std::string full(kLimit, 'f');
    const std::string almostFull(kLimit - 10, 'a');
    const struct {
        const char* ring;
        std::vector<File> files;
        std::size_t continued;
        bool emptied;
    } cases[] = {
        {"the newest full", {{full, 3}, {full, 1}, {full, 2}}, 2, true},
        {"the newest beyond its limit", {{full, 2}, {full + "f", 1}, {full, 3}}, 2, true},
        {"the last full", {{full, 3}, {full, 2}, {full, 1}}, 0, true},
        {"the newest with room", {{full, 2}, {"earlier", 1}, {}}, 1, false},
        {"an older one almost full", {{almostFull, 2}, {"earlier", 1}, {full, 3}}, 1, false},
        {"no files", {{}, {}, {}}, 0, false},
    };
    for (const auto& [ring, files, continued, emptied] : cases) {
        const ScratchFolder folder;
        const auto name = [](std::size_t index) {
            return L"log" + (index ? L"_" + std::to_wstring(index) : L"") + L".txt";
        };
        for (std::size_t index = 0; index < files.size(); ++index) {
            if (const File& file = files[index]; file.age) {
                std::filesystem::last_write_time(folder.Write(name(index), file.bytes),
                                                 std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::hours(*file.age));
            }
        }
        CRingLogger logger;
        ASSERT_TRUE(logger.Configure(L"<Configuration outFile='" + xml::Escape(folder.Path(L"log.txt")) +
                                     L"' maxSizeInBytes='5000' numberOfMaxLogFiles='3'/>"));
        for (std::size_t index = 0; index < files.size(); ++index) {
            const std::string log = folder.Read(name(index));
            if (index != continued) {
                EXPECT_EQ(log, files[index].bytes) << ring << ": " << index;
            } else if (emptied) {
                EXPECT_THAT(log, AllOf(Not(HasSubstr(files[index].bytes)), HasSubstr("OS Name"))) << ring;
            } else {
                EXPECT_THAT(log, AllOf(StartsWith(files[index].bytes), HasSubstr("OS Name"))) << ring;
            }
        }
    }
}

TEST_F(RingLogger, TruncatesOnRequest)
{
    folder.Write(L"log.txt", "earlier");
    ASSERT_TRUE(Configure(L"truncate='1'"));
    EXPECT_THAT(folder.Read(L"log.txt"), Not(HasSubstr("earlier")));
}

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
    layout->Format({{}, 1, LogLevel::Trace, L"old", L"old", L"old", L"old"});
    return layout->Format(
        {{2024, 3, 0, 4, 5, 6, 7, 8}, 42, LogLevel::Error, L"Default", L"F (f:1)", L"a<\"b\";", L"d&"});
}

TEST(RecordLayout, SeparatesFieldsWithoutEscaping)
{
    EXPECT_EQ(FormatWith(L"logFormatDetails='||'"),
              L"2024-03-04 05:06:07,008||[TID=42]||1||\"Default\"||\"F (f:1)\"||\"a<\"b\";\"||\"d&\"||\n");
}

TEST(RecordLayout, LeavesOutTheZerosThatFillADeviceText)
{
    const auto layout = CRecordLayout::Create({});
    const std::wstring_view serialNumber(L"A7\0\0\0", 5);
    EXPECT_THAT(layout->Format({.message = L"Serial", .details = serialNumber}), EndsWith(L"\"Serial\";\"A7\";\n"));
}

TEST(RecordLayout, WritesALogEntryElement)
{
    const std::wstring record = FormatWith(L"logFormat='LOG_FORMAT_XML'");
    EXPECT_THAT(record, testing::AllOf(StartsWith(L"<LogEntry> \n"), EndsWith(L"</LogEntry> \n")));
    std::wstring fields;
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
    const xml::Document events = xml::Document::Parse(L"<all xmlns:log4net='urn:log'>" + record + L"</all>");
    EXPECT_EQ(events.ValueAt(L"//@thread") + L" " + events.ValueAt(L"//@level"), L"42 1");
    EXPECT_EQ(events.Select(L"//log4net:message").Text(), L"a<\"b\";");
    EXPECT_EQ(events.ValueAt(L"//log4net:properties/log4net:data[@name='Details']/@value"), L"d&");
    EXPECT_EQ(events.ValueAt(L"//log4net:locationInfo/@class"), L"F (f:1)");
}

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
    EXPECT_EQ(reader->GetProductName() + reader->GetProductVersion(), L"");
}

TEST(Paths, JoinWithOneBackslash)
{
    EXPECT_EQ(CombinePath(L"", L"a.xml"), L".\\a.xml");
    EXPECT_EQ(CombinePath(L"C:\\d", L"a.xml"), L"C:\\d\\a.xml");
    EXPECT_EQ(CombinePath(L"C:\\d\\", L"a.xml"), L"C:\\d\\a.xml");
}

} // namespace
