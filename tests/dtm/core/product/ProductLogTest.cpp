/*
 * Checks where the product log ends up and how much of it is kept. ConfigureProductLog points a
 * CRingLogger at the DTM's own folder if files can be created there and otherwise at the user's,
 * and the tests find out which by logging a record and reading the file back. The last test logs
 * well past the size limit and examines the set of files left on disk.
 */
#include "dtm/core/product/ProductLog.h"

#include "dtm/foundation/log/RingLogger.h"
#include "platform/system/Paths.h"
#include "platform/text/Numbers.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace {

std::vector<std::wstring> NamesIn(const std::wstring& directory)
{
    std::vector<std::wstring> names;
    std::error_code missing;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception. The order of a listing is unspecified, which is why the callers compare without
    // order.
    for (const auto& file : std::filesystem::directory_iterator(directory, missing)) {
        names.push_back(file.path().filename().native());
    }
    return names;
}

TEST(ProductLog, GoesToTheUsersFolderOnlyWhereTheDtmsFolderTakesNoFiles)
{
    // Wine lets its administrator write anywhere, so folders that cannot hold a file stand in for a protected one.
    const struct {
        const wchar_t* dtmFolder;
        bool takesFiles;
    } cases[] = {{L"dtm\\", true}, {L"missing\\", false}, {L"file\\", false}};
    for (const auto& [dtmFolder, takesFiles] : cases) {
        const ScratchFolder folder;
        // This makes dtm a folder and the next line makes file a plain file, while missing is
        // never created.
        folder.Write(L"dtm\\DRVT0F4C.gsd", "");
        folder.Write(L"file", "");
        const std::wstring dtm = folder.Path(dtmFolder);
        const std::wstring user = folder.Path(L"profile\\Kestrovane\\KestrovanePBDTM\\");
        CRingLogger logger;
        ASSERT_TRUE(ConfigureProductLog(logger, dtm, user)) << dtmFolder;
        logger.LogText(L"Where am I?");

        const std::wstring log = CombinePath(takesFiles ? dtm : user, L"log.txt");
        EXPECT_THAT(ReadBytes(log), testing::HasSubstr("Where am I?")) << dtmFolder;
        EXPECT_EQ(CanCreateFilesIn(dtm), takesFiles) << dtmFolder;
        if (takesFiles) {
            // The user's folder is not even created when it is not needed.
            EXPECT_FALSE(FileExists(user));
            // CanCreateFilesIn has run by now, so the exact list also shows that asking it leaves
            // no file behind.
            EXPECT_THAT(NamesIn(dtm), testing::UnorderedElementsAre(L"DRVT0F4C.gsd", L"log.txt"));
        }
    }
}

TEST(ProductLog, KeepsItsUserFolderUnderLocalAppData)
{
    const std::wstring data = GetLocalAppDataDirectory();
    ASSERT_TRUE(FileExists(data));
    // The rest is appended directly, so the directory has to end with a backslash.
    EXPECT_EQ(GetUserLogDirectory(), data + L"Kestrovane\\KestrovanePBDTM\\");
    CRingLogger logger;
    EXPECT_FALSE(ConfigureProductLog(logger, L"missing\\", L""));
}

TEST(ProductLog, KeepsTheNewestRecordsOfEveryExchangeWithinFiftyMegabytes)
{
    constexpr std::uintmax_t kBudget = 50'000'000;
    // Each more than the budget in all: records larger than any of a real session, documents of a megabyte and more,
    // and one larger than a file.
    const std::vector<std::size_t> exchanges(600, 100'000);
    std::vector<std::size_t> documents;
    for (int cycle = 0; cycle < 6; ++cycle) {
        // One cycle is 9.8 million characters and six make 58.8 million; the 600 exchanges make 60
        // million.
        documents.insert(documents.end(), {1'000'000, 2'500'000, 6'000'000, 300'000});
    }
    for (const std::vector<std::size_t>& lengths : {exchanges, documents}) {
        const ScratchFolder folder;
        CRingLogger logger;
        ASSERT_TRUE(logger.Configure(BuildLogConfiguration(folder.Path())));
        for (std::size_t record = 0; record < lengths.size(); ++record) {
            ASSERT_TRUE(logger.Log(LogLevel::LibraryTrace, L"Tag", L"", L"Record " + text::ToString(record),
                                   std::wstring(lengths[record], L'.')));
        }

        std::uintmax_t size = 0;
        std::vector<std::wstring> names;
        for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
            size += file.file_size();
            names.push_back(file.path().filename().native());
        }
        EXPECT_LE(size, kBudget) << lengths.size() << " records";
        EXPECT_THAT(names, testing::UnorderedElementsAre(L"log.txt", L"log_1.txt", L"log_2.txt", L"log_3.txt",
                                                         L"log_4.txt", L"log_5.txt", L"log_6.txt", L"log_7.txt",
                                                         L"log_8.txt", L"log_9.txt"));
        // The files are joined in the order of the listing, not by age, which is enough to look
        // for single records.
        std::string all;
        for (const std::wstring& name : names) {
            all += folder.Read(name);
        }
        // Not with a matcher, which would print all of it.
        EXPECT_NE(all.find("\"Record " + std::to_string(lengths.size() - 1) + "\""), all.npos);
        // More was logged than the budget holds, so if the oldest record were still there,
        // something newer would have been dropped in its place.
        EXPECT_EQ(all.find("\"Record 0\""), all.npos);
    }
}

} // namespace
