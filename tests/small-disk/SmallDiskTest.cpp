#include "platform/com/File.h"

#include "platform/com/Error.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

/// The folder of a file system of a megabyte, which holds nothing else.
fs::path SmallDisk()
{
    const wchar_t* const disk = _wgetenv(L"KESTROVANE_SMALL_DISK");
    if (!disk) {
        throw std::runtime_error("KESTROVANE_SMALL_DISK names no small file system");
    }
    return disk;
}

TEST(SmallDisk, AWriteThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    const fs::path file = SmallDisk() / L"recording.lgr";
    const std::string earlier(100'000, 'e');
    win::WriteWholeFile(file, earlier);

    try {
        win::WriteWholeFile(file, std::string(2'000'000, 'l'));
        ADD_FAILURE() << "A write that did not fit succeeded";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Code(), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    }
    // Compared as a whole, but not printed.
    const std::string kept = win::ReadWholeFile(file);
    EXPECT_EQ(kept.size(), earlier.size());
    EXPECT_TRUE(kept == earlier);
    EXPECT_THAT(std::vector(fs::directory_iterator(SmallDisk()), {}), testing::ElementsAre(file));

    // The room that the draft took is free again.
    win::WriteWholeFile(file, "a later one");
    EXPECT_EQ(win::ReadWholeFile(file), "a later one");
    fs::remove(file);
}

} // namespace
