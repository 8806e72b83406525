/*
 * Checks that unregistering a class leaves a per-user registration alone when it names a DLL on a
 * path that cannot be reached. The test registers the class, points its InprocServer32 key at such
 * a path, unregisters it, and then looks at the registry and at the text on standard error. The
 * fixture deletes the class key and both ProgID keys before and after.
 */
#include "platform/com/File.h"
#include "platform/com/Guid.h"
#include "platform/com/Handles.h"
#include "platform/com/Registration.h"
#include "tests/platform/com/Unreachable.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Optional;

namespace {

namespace fs = std::filesystem;

// {5B0E4C1A-7D2E-4F3B-9C61-2A8D0E47B913}
constexpr CLSID kClass = {0x5b0e4c1a, 0x7d2e, 0x4f3b, {0x9c, 0x61, 0x2a, 0x8d, 0x0e, 0x47, 0xb9, 0x13}};
const com::ClassInfo kInfo{kClass, L"Kestrovane registration test", L"Kestrovane.RegistrationTest"};
const com::ClassesKey kClassKey = com::ClassesKey(com::Scope::User, L"CLSID") / com::GuidText(kClass);

/// What the process writes on its standard error while `work` runs.
template <class Work>
std::string StandardErrorOf(Work work)
{
    const fs::path file = fs::temp_directory_path() / L"Kestrovane registration test.txt";
    {
        // The inner block closes this handle before the file is removed: it does not share
        // deletion, so the removal would fail while it is open.
        const win::UniqueHandle into = win::AdoptFile(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(into) << GetLastError();
        const HANDLE before = GetStdHandle(STD_ERROR_HANDLE);
        SetStdHandle(STD_ERROR_HANDLE, into.get());
        work();
        // Put back before the handle closes, or the process would keep a closed handle as its
        // standard error.
        SetStdHandle(STD_ERROR_HANDLE, before);
    }
    std::string said = win::ReadWholeFile(file);
    fs::remove(file);
    return said;
}

class Registration : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        kClassKey.Delete();
        com::ClassesKey(com::Scope::User, kInfo.progId).Delete();
        com::ClassesKey(com::Scope::User, std::wstring(kInfo.progId) + L".1").Delete();
    }
};

TEST_F(Registration, OfACopyOnADriveThatCannotBeReachedStaysThroughARemovalFromAnotherFolder)
{
    const struct {
        const char* name;
        fs::path folder;
    } cases[] = {
        {"a drive that is not connected", unreachable::UnconnectedDrive()},
        {"a server that is not there", unreachable::kMissingServer},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // UnconnectedDrive gives an empty path when the letters D to Z are all in use, and the
        // DLL's path would then be a relative one.
        ASSERT_FALSE(each.folder.empty());
        const std::wstring elsewhere = (each.folder / L"Kestrovane DTM" / L"KestrovanePBDTM.dll").wstring();
        com::RegisterCoclass(kInfo, com::Scope::User);
        (kClassKey / L"InprocServer32").Set(elsewhere);

        const std::string said = StandardErrorOf([] { com::UnregisterCoclass(kInfo, com::Scope::User); });

        EXPECT_THAT((kClassKey / L"InprocServer32").Read(), Optional(elsewhere));
        EXPECT_TRUE(com::ClassesKey(com::Scope::User, kInfo.progId).Exists());
        EXPECT_THAT(said, HasSubstr("which cannot be told from this one"));
        Clear();
    }
}

} // namespace
