/*
 * Checks that WholeOrNotAtAll undoes registry changes when its work throws and keeps them when it
 * succeeds. SetUp builds a scratch key and takes a snapshot of it, Change then adds, alters and
 * deletes below that key, and the tests compare the whole tree or look up single entries.
 */
#include "platform/com/ClassesKey.h"
#include "platform/com/Error.h"
#include "platform/com/RegistryJournal.h"

#include <gmock/gmock.h>

namespace {

const com::ClassesKey kScratch(com::Scope::User, L"Kestrovane.JournalTest");
// Names the same key as kScratch, for the functions that take a root and a path; the two must be
// changed together.
const std::wstring kScratchPath = L"Software\\Classes\\Kestrovane.JournalTest";

class Journal : public testing::Test {
protected:
    void SetUp() override
    {
        kScratch.Delete();
        (kScratch / L"Kept").Set(L"as it was");
        (kScratch / L"Kept").Set(L"Name", L"old");
        (kScratch / L"Gone" / L"Below").Set(L"deep");
        const DWORD number = 17;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (kScratchPath + L"\\Kept").c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        RegCloseKey(key);
        m_before = win::ReadRegistryTree(HKEY_CURRENT_USER, kScratchPath);
        ASSERT_TRUE(m_before);
    }

    void TearDown() override { kScratch.Delete(); }

    /// Every kind of change that a registration makes.
    static void Change()
    {
        (kScratch / L"Kept").Set(L"Name", L"new");
        (kScratch / L"Kept" / L"Added").Set(L"x");
        (kScratch / L"Gone").Delete();
        (kScratch / L"New" / L"Deeper" / L"Deepest").Create();
    }

    std::optional<win::RegistryTree> m_before;
};

TEST_F(Journal, PutsBackWhatAFailedRegistrationChanged)
{
    EXPECT_THROW(com::WholeOrNotAtAll([] {
                     Change();
                     throw com::Error(E_ACCESSDENIED);
                 }),
                 com::Error);
    // Equal trees mean that the value Name is old again, Gone has its Below back, and neither
    // Added nor New is left.
    EXPECT_EQ(win::ReadRegistryTree(HKEY_CURRENT_USER, kScratchPath), m_before);
}

TEST_F(Journal, KeepsWhatASuccessfulOneChanged)
{
    com::WholeOrNotAtAll(Change);
    EXPECT_THAT((kScratch / L"Kept").Read(L"Name"), testing::Optional(std::wstring(L"new")));
    EXPECT_TRUE((kScratch / L"New" / L"Deeper" / L"Deepest").Exists());
    EXPECT_FALSE((kScratch / L"Gone").Exists());
}

} // namespace
