#include "dtm/core/product/ProductLog.h"

#include "dtm/foundation/log/RingLogger.h"
#include "platform/text/Numbers.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace {

TEST(ProductLog, KeepsTheNewestRecordsOfEveryExchangeWithinFiftyMegabytes)
{
    constexpr std::uintmax_t kBudget = 50'000'000;
    // Larger than any record of a real session, and together more than the budget.
    constexpr int kRecords = 600;
    const std::wstring exchange(100'000, L'.');
    const ScratchFolder folder;
    CRingLogger logger;
    ASSERT_TRUE(logger.Configure(BuildLogConfiguration(folder.Path())));
    for (int record = 0; record < kRecords; ++record) {
        ASSERT_TRUE(logger.Log(LogLevel::LibraryTrace, L"Tag", L"", L"Record " + text::ToString(record), exchange));
    }

    std::uintmax_t size = 0;
    std::vector<std::wstring> names;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
        size += file.file_size();
        names.push_back(file.path().filename().native());
    }
    EXPECT_LE(size, kBudget);
    EXPECT_THAT(names,
                testing::UnorderedElementsAre(L"log.txt", L"log_1.txt", L"log_2.txt", L"log_3.txt", L"log_4.txt",
                                              L"log_5.txt", L"log_6.txt", L"log_7.txt", L"log_8.txt", L"log_9.txt"));
    std::string all;
    for (const std::wstring& name : names) {
        all += folder.Read(name);
    }
    // Not with a matcher, which would print all of it.
    EXPECT_NE(all.find("\"Record " + std::to_string(kRecords - 1) + "\""), all.npos);
    EXPECT_EQ(all.find("\"Record 0\""), all.npos);
}

} // namespace
