/*
 * Checks number files as text first, then on disk, and after that the names and indexes used for
 * recordings. Format and Parse work on strings alone, while Write and Read go through a scratch
 * folder that each test creates for itself. The recording tests turn stored doubles into indexes
 * and expect a marker for those that fit none.
 */
#include "platform/com/Error.h"
#include "tests/support/ScratchFolder.h"
#include "ui/views/common/files/NumberFile.h"
#include "ui/views/common/files/RecordingFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

TEST(NumberFileTest, WritesSixDigitsToALine)
{
    // Six significant digits, not six decimals: 100 / 3 becomes 33.3333 and 50457600 becomes
    // 5.04576e+07.
    const double numbers[] = {12.5, 0, 100.0 / 3, 50457600, -1};
    EXPECT_EQ(NumberFile::Format(numbers), "12.5\r\n0\r\n33.3333\r\n5.04576e+07\r\n-1\r\n");
}

TEST(NumberFileTest, FillsUpWithZerosFromTheFirstNumberThatCannotBeRead)
{
    // Three numbers are asked for each time. In "1 2,5 3" the 2 still counts, the comma ends the
    // reading, and the 3 behind it is lost. 1e39 is too large for a float.
    const std::pair<std::string_view, std::vector<float>> cases[] = {
        {" 1\t2.5\n\r\n5e+07 4", {1, 2.5, 5e7}},
        {"1\r\n", {1, 0, 0}},
        {"", {0, 0, 0}},
        {"1 2,5 3", {1, 2, 0}},
        {"1 nan 3", {1, 0, 0}},
        {"1 1e39 3", {1, 0, 0}},
        {"\xFF\xFE 1", {0, 0, 0}},
        {"\xEF\xBB\xBF"
         "1\r\n2",
         {1, 2, 0}},
    };
    for (const auto& [text, numbers] : cases) {
        EXPECT_EQ(NumberFile::Parse(text, 3), numbers) << text;
    }
}

TEST(NumberFileTest, MayRefuseATextInWhichNotOneNumberCanBeRead)
{
    using enum NumberFile::Empty;
    for (const std::string_view text : {"", "\r\n", "x 1",
                                        "\xFF\xFE"
                                        "1\0",
                                        "Kestrovane plot 1\r\n"}) {
        EXPECT_THROW(NumberFile::Parse(text, 3, Refused), std::runtime_error) << text;
    }
    EXPECT_EQ(NumberFile::Parse("\xEF\xBB\xBF"
                                "1 x",
                                3, Refused),
              (std::vector<float>{1, 0, 0}));
}

TEST(NumberFileTest, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const ScratchFolder folder;
    const std::filesystem::path path = folder.Write(L"old.thg", "7\r\n");
    const double numbers[] = {8};
    {
        // The open stream makes the write fail. It has to be closed again before the write further
        // down can succeed.
        const std::ifstream inUse(path);
        EXPECT_THROW(NumberFile::Write(path, numbers), com::Error);
    }
    EXPECT_EQ(NumberFile::Read(path, 1), std::vector{7.0F});
    // One entry means that the failed write left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    NumberFile::Write(path, numbers);
    EXPECT_EQ(ReadBytes(path), "8\r\n");
    EXPECT_THROW(NumberFile::Read(folder.Path(L"missing.thg"), 1), com::Error);
}

TEST(RecordingFileTest, ProposesANameWithoutLeadingZeros)
{
    // The third field is the day of the week, so the day of the month is 7.
    const SYSTEMTIME time{2022, 3, 1, 7, 9, 5, 0, 0};
    EXPECT_EQ(ProposedFileName(L"Log", time, L'-'), L"Log_2022-3-7_9h-5m");
    EXPECT_EQ(ProposedFileName(L"Test", time, L'_'), L"Test_2022_3_7_9h_5m");
}

TEST(RecordingFileTest, TakesNoWildNumberForAnIndex)
{
    EXPECT_EQ(StoredIndex(2.9), 2);
    EXPECT_EQ(StoredIndex(-0.5), 0);
    for (const double wild : {-7.0, 1e300, std::nan("")}) {
        EXPECT_EQ(StoredIndex(wild), -1);
    }
}

TEST(RecordingFileTest, TakesAPositionOnlyWithinItsList)
{
    EXPECT_EQ(StoredPosition(4.5, 5), 4);
    for (const double outside : {5.0, -1.0, std::nan("")}) {
        EXPECT_EQ(StoredPosition(outside, 5), std::nullopt) << outside;
    }
}

} // namespace
