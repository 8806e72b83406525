/*
 * Overwrites an existing file with WriteWholeFile, then checks that the new text has replaced the
 * old one and that the folder holds that one file and nothing beside it.
 */
#include "platform/com/File.h"

#include "platform/com/Error.h"

#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

TEST(File, IsReplacedWholeAndLeavesNoDraft)
{
    const ScratchFolder folder;
    const fs::path file = folder.Write(L"Pump 4.2.lgr", "an earlier recording");

    win::WriteWholeFile(file, "a later one");

    EXPECT_EQ(win::ReadWholeFile(file), "a later one");
    EXPECT_THAT(FilesIn(folder.Path()), testing::ElementsAre(file));
}

} // namespace
