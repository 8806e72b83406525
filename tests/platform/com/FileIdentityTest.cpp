/*
 * Checks, case by case, where win::Follow says a path leads when held against a known file: to
 * that file, to another, to no file, or nowhere. Each case makes its path by a function that runs
 * only when its turn comes, so that some can change the folder first.
 */
#include "platform/com/File.h"
#include "platform/com/FileIdentity.h"
#include "tests/platform/com/Unreachable.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

/// A folder of this test's own, with a file in it, and a copy of that file beside it.
class Follow : public testing::Test {
protected:
    void SetUp() override
    {
        // A run that stopped before TearDown may have left the folder, and copy_file fails when
        // its target exists. A missing folder is no error here.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        win::WriteWholeFile(m_file, "the server");
        fs::copy_file(m_file, m_copy);
    }

    void TearDown() override { fs::remove_all(m_folder); }

    // Declared before the two paths that are built from it.
    const fs::path m_folder = fs::temp_directory_path() / L"Kestrovane follow test";
    const fs::path m_file = m_folder / L"KestrovanePBDTM.dll";
    const fs::path m_copy = m_folder / L"KestrovanePBDTM copy.dll";
};

// Gives an empty path when the call fails or the name does not fit, which the test's ASSERT_FALSE
// then reports.
fs::path ShortName(const fs::path& path)
{
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), name, MAX_PATH);
    return length > 0 && length < MAX_PATH ? name : fs::path();
}

fs::path Upper(const fs::path& path)
{
    std::wstring text = path.wstring();
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST_F(Follow, KnowsTheFileByWhatItIsAndAMissingOneByItsFolder)
{
    const struct {
        const char* name;
        std::function<fs::path()> path;
        win::Lead lead;
    } cases[] = {
        {"its own path", [&] { return m_file; }, win::Lead::ToTheFile},
        {"its short name", [&] { return ShortName(m_file); }, win::Lead::ToTheFile},
        {"other letters' case", [&] { return Upper(m_file); }, win::Lead::ToTheFile},
        {"a hard link",
         [&] {
             const fs::path link = m_folder / L"link.dll";
             fs::create_hard_link(m_file, link);
             return link;
         },
         win::Lead::ToTheFile},
        {"a copy", [&] { return m_copy; }, win::Lead::ToAnotherFile},
        {"a deleted file",
         [&] {
             // Deletes the file that the case "a copy" needs, so it has to come after that one.
             // The folder itself stays.
             fs::remove(m_copy);
             return m_copy;
         },
         win::Lead::ToNoFile},
        {"a deleted folder", [&] { return m_folder / L"Old" / L"KestrovanePBDTM.dll"; }, win::Lead::ToNoFile},
        {"a drive that is not connected",
         [] { return unreachable::UnconnectedDrive() / L"DTM" / L"KestrovanePBDTM.dll"; }, win::Lead::Nowhere},
        {"a server that is not there", [] { return unreachable::kMissingServer / L"DTM" / L"KestrovanePBDTM.dll"; },
         win::Lead::Nowhere},
        {"a folder link whose target is missing",
         [] { return unreachable::DanglingLink() / L"DTM" / L"KestrovanePBDTM.dll"; }, win::Lead::Nowhere},
        {"a relative path", [] { return fs::path(L"KestrovanePBDTM.dll"); }, win::Lead::Nowhere},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Called once for each case, as the call may change the folder: a second one could not
        // create the hard link again.
        const fs::path path = each.path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(win::Follow(path, m_file).lead, each.lead) << path.string();
    }
}

} // namespace
