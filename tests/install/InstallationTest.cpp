// The two packages as the README installs and removes them, with regsvr32 of either bitness, in a prefix that has
// both views of the registry. tools/lib/installs.sh puts the packages beside this program, in win32\ and win64\, and
// runs it in both bitnesses: each looks at its own package as a frame of its bitness would.

#include "tests/support/ChildProcess.h"
#include "tests/support/TimeLimit.h"

#include "rig/common/Servers.h"

#include "platform/com/Guid.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/com/Registration.h"
#include "platform/com/Registry.h"
#include "platform/text/Encoding.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <ranges>
#include <set>

using namespace std::chrono_literals;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::StartsWith;

namespace {

constexpr std::wstring_view kServers[] = {rig::kStandInServer, rig::kSatelliteServer, rig::kDtmServer,
                                          rig::kOnlineServer, rig::kOfflineServer};
constexpr const wchar_t* kProgIds[] = {L"KestrovanePBDTM.DTMCore", L"KestrovanePBGUI.Diagnosticview",
                                       L"KestrovanePBGUIOffline.Diagnosticview"};
const std::wstring kClasses = L"Software\\Classes";
/// Five servers, each registered and removed in a process of its own, take a few seconds on a busy machine.
constexpr auto kLimit = 120s;

/// COM falls back from English to the neutral locale, so this finds libraries of either.
constexpr LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

enum class Package { Win32, Win64 };

constexpr Package kOwn = sizeof(void*) == sizeof(DWORD) ? Package::Win32 : Package::Win64;
constexpr Package kOther = kOwn == Package::Win32 ? Package::Win64 : Package::Win32;

std::filesystem::path Variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        throw std::runtime_error("The environment does not set " + text::ToUtf8(name));
    }
    return value;
}

/// Where the README would have it copied: the program folder of its bitness.
std::filesystem::path InstallFolder(Package package, const std::wstring& name = L"Kestrovane DTM")
{
    return Variable(package == Package::Win32 ? L"ProgramFiles(x86)" : L"ProgramW6432") / name;
}

/// As a batch file's `%~s` gives it: each part of the path by its short name.
std::filesystem::path ShortName(const std::filesystem::path& folder)
{
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(folder.c_str(), name, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH) << GetLastError();
    return name;
}

/// Through a drive letter that stands for C:\, as `subst` or a mapped drive makes one: tools/lib/installs.sh links it
/// in the prefix, and names it.
std::filesystem::path OnAnotherDrive(const std::filesystem::path& folder)
{
    return (Variable(L"KESTROVANE_MAPPED_DRIVE").wstring() + L'\\') / folder.relative_path();
}

/// How a folder is named to regsvr32, by a person or a script.
struct Spelling {
    const char* name;
    std::filesystem::path (*spell)(const std::filesystem::path& folder);
};

void PrintTo(const Spelling& spelling, std::ostream* out)
{
    *out << spelling.name;
}

constexpr Spelling kSpellings[] = {{"ShortName", ShortName}, {"AnotherDrive", OnAnotherDrive}};

std::filesystem::path Install(Package package, const std::filesystem::path& folder)
{
    if (!std::filesystem::exists(folder)) {
        const auto copied = com::Module::Folder() / (package == Package::Win32 ? L"win32" : L"win64");
        std::filesystem::copy(copied, folder, std::filesystem::copy_options::recursive);
    }
    return folder;
}

/// Where the system keeps the programs of the package's bitness.
std::filesystem::path SystemFolder(Package package)
{
    wchar_t folder[MAX_PATH] = {};
    if (package == Package::Win32) {
        EXPECT_GT(GetSystemWow64DirectoryW(folder, MAX_PATH), 0u);
        return folder;
    }
    EXPECT_GT(GetWindowsDirectoryW(folder, MAX_PATH), 0u);
    // A 32-bit program finds the 64-bit system folder by this name alone.
    return std::filesystem::path(folder) / (kOwn == Package::Win64 ? L"System32" : L"Sysnative");
}

/// What regsvr32 of the package's bitness and the server say; it must succeed.
std::string Regsvr32(Package package, const std::wstring& options, const std::filesystem::path& server)
{
    std::wstring command = L'"' + (SystemFolder(package) / L"regsvr32.exe").wstring() + L"\" /s " + options + L" \"" +
                           server.wstring() + L'"';

    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    EXPECT_TRUE(CreatePipe(&reading, &writing, &inherited, 0));
    win::UniqueHandle reader(reading);
    win::UniqueHandle writer(writing);
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdOutput = startup.hStdError = writing;
    const ChildProcess child = StartChild(command, startup);
    EXPECT_TRUE(child);
    writer.reset();

    std::string said;
    char buffer[4096];
    for (DWORD read = 0; ReadFile(reader.get(), buffer, sizeof buffer, &read, nullptr) && read > 0;) {
        said.append(buffer, read);
    }
    EXPECT_EQ(child.Wait(), 0u) << text::ToUtf8(command) << "\n" << said;
    return said;
}

void RegisterPackage(Package package, const std::filesystem::path& folder)
{
    for (const std::wstring_view server : kServers) {
        Regsvr32(package, {}, folder / server);
    }
}

/// As the README says: from the last to the first. What each server said.
std::vector<std::string> UnregisterPackage(Package package, const std::filesystem::path& folder)
{
    std::vector<std::string> said;
    for (const std::wstring_view server : std::views::reverse(kServers)) {
        said.push_back(Regsvr32(package, L"/u", folder / server));
    }
    return said;
}

/// The machine's ProgIDs, and its classes, interfaces, libraries and AppIDs, in both views.
std::set<std::wstring> RegisteredNames()
{
    std::set<std::wstring> names;
    for (const win::RegistryView view : {win::RegistryView::Own, win::RegistryView::Other}) {
        for (const std::wstring& key : win::RegistrySubkeys(HKEY_LOCAL_MACHINE, kClasses, view)) {
            names.insert(key);
            for (const std::wstring& child : win::RegistrySubkeys(HKEY_LOCAL_MACHINE, kClasses + L'\\' + key, view)) {
                names.insert(key + L'\\' + child);
            }
        }
    }
    return names;
}

std::vector<std::wstring> Difference(const std::set<std::wstring>& before, const std::set<std::wstring>& after)
{
    std::vector<std::wstring> changed;
    std::ranges::set_symmetric_difference(before, after, std::back_inserter(changed));
    return changed;
}

/// The dual interfaces of a library, as the registry of interfaces names them.
std::vector<GUID> DualInterfaces(ITypeLib& library)
{
    std::vector<GUID> found;
    for (UINT index = 0; index < library.GetTypeInfoCount(); ++index) {
        com::Ptr<ITypeInfo> type;
        if (SUCCEEDED(library.GetTypeInfo(index, type.Put()))) {
            if (const TYPEATTR facts = com::AttributesOf(*type); (facts.wTypeFlags & TYPEFLAG_FDUAL) != 0) {
                found.push_back(facts.guid);
            }
        }
    }
    return found;
}

/// Every dual interface of our libraries, for what this program finds registered.
std::vector<GUID> OurInterfaces()
{
    std::vector<com::Ptr<ITypeLib>> libraries = rig::InterfaceLibraries();
    for (const wchar_t* progId : kProgIds) {
        CLSID id{};
        com::Ptr<ITypeLib> library;
        if (SUCCEEDED(CLSIDFromProgID(progId, &id))) {
            const std::optional<std::wstring> libraryId =
                win::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + com::GuidText(id) + L"\\TypeLib");
            GUID guid{};
            if (libraryId && SUCCEEDED(IIDFromString(libraryId->c_str(), &guid)) &&
                SUCCEEDED(LoadRegTypeLib(guid, 1, 0, kEnglish, library.Put()))) {
                libraries.push_back(std::move(library));
            }
        }
    }
    std::vector<GUID> interfaces;
    for (const com::Ptr<ITypeLib>& library : libraries) {
        std::ranges::copy(DualInterfaces(*library), std::back_inserter(interfaces));
    }
    return interfaces;
}

/// What a frame can do: create each class by its ProgID, and hand each interface of ours that it answers to another
/// apartment. One line for each of these.
std::set<std::string> WhatAFrameCanUse()
{
    const std::vector<GUID> interfaces = OurInterfaces();
    std::set<std::string> usable;
    for (const wchar_t* progId : kProgIds) {
        CLSID id{};
        com::Ptr<IUnknown> object;
        if (FAILED(CLSIDFromProgID(progId, &id)) ||
            FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()))) {
            continue;
        }
        usable.insert(text::ToUtf8(progId));
        for (const GUID& iid : interfaces) {
            com::Ptr<IUnknown> part;
            com::Ptr<IStream> stream;
            if (SUCCEEDED(object->QueryInterface(iid, part.PutVoid())) &&
                SUCCEEDED(CoMarshalInterThreadInterfaceInStream(iid, part.Get(), stream.Put()))) {
                CoReleaseMarshalData(stream.Get());
                usable.insert(text::ToUtf8(std::wstring(progId) + L" as " + com::GuidText(iid)));
            }
        }
    }
    CoFreeUnusedLibraries();
    return usable;
}

/// The registry's entries of our interfaces, each in both views. A frame needs them to marshal an interface; under
/// Wine those of the libraries registered for English do not marshal even when whole, so only these show their loss.
std::map<std::wstring, std::optional<win::RegistryTree>> InterfaceEntries(const std::vector<GUID>& interfaces)
{
    std::map<std::wstring, std::optional<win::RegistryTree>> entries;
    for (const GUID& iid : interfaces) {
        const std::wstring key = kClasses + L"\\Interface\\" + com::GuidText(iid);
        entries[key] = win::ReadRegistryTree(HKEY_LOCAL_MACHINE, key, win::RegistryView::Own);
        entries[key + L" (other view)"] = win::ReadRegistryTree(HKEY_LOCAL_MACHINE, key, win::RegistryView::Other);
    }
    return entries;
}

/// The entries that were there before and are gone or differ now, one line each. A removal leaves its own view's
/// entries where another platform's registration of the library is left.
std::string Lost(const std::map<std::wstring, std::optional<win::RegistryTree>>& before,
                 const std::map<std::wstring, std::optional<win::RegistryTree>>& after)
{
    std::string lost;
    for (const auto& [key, entry] : before) {
        if (const std::optional<win::RegistryTree>& now = after.at(key); entry && now != entry) {
            lost += text::ToUtf8(key) + (now ? " changed\n" : " gone\n");
        }
    }
    return lost;
}

class Installation : public testing::Test {
protected:
    void SetUp() override
    {
        SetTimeLimit(kLimit);
        m_before = RegisteredNames();
    }

    /// Removing what is left of both packages leaves no key of ours. What each server said.
    std::vector<std::string> ExpectNothingLeftAfter(Package package, const std::filesystem::path& folder)
    {
        std::vector<std::string> said = UnregisterPackage(package, folder);
        EXPECT_THAT(Difference(m_before, RegisteredNames()), IsEmpty()) << testing::PrintToString(said);
        return said;
    }

private:
    std::set<std::wstring> m_before;
};

TEST_F(Installation, RemovingThePackageOfTheOtherBitnessLeavesThisOneWhole)
{
    const auto own = Install(kOwn, InstallFolder(kOwn));
    const auto other = Install(kOther, InstallFolder(kOther));
    RegisterPackage(kOwn, own);
    const std::set<std::string> usable = WhatAFrameCanUse();
    // The three classes, and at least the DTM's own interface and those of the frame's libraries that it serves.
    ASSERT_GT(usable.size(), 10u);
    const std::vector<GUID> interfaces = OurInterfaces();
    const auto entries = InterfaceEntries(interfaces);

    RegisterPackage(kOther, other);
    UnregisterPackage(kOther, other);
    EXPECT_EQ(WhatAFrameCanUse(), usable);
    EXPECT_THAT(Lost(entries, InterfaceEntries(interfaces)), IsEmpty());
    ExpectNothingLeftAfter(kOwn, own);
}

TEST_F(Installation, RemovingFromAnOldFolderLeavesTheRegistrationOfTheNewOne)
{
    const auto old = Install(kOwn, InstallFolder(kOwn));
    const auto upgraded = Install(kOwn, InstallFolder(kOwn, L"Kestrovane DTM 1.2"));
    RegisterPackage(kOwn, old);
    const std::set<std::string> usable = WhatAFrameCanUse();
    RegisterPackage(kOwn, upgraded);

    // Each names what it leaves: the new copy of itself.
    const std::vector<std::string> said = UnregisterPackage(kOwn, old);
    ASSERT_EQ(said.size(), std::size(kServers));
    for (size_t index = 0; index < said.size(); ++index) {
        const std::wstring_view server = kServers[std::size(kServers) - 1 - index];
        EXPECT_THAT(said[index], HasSubstr(text::ToUtf8((upgraded / server).wstring()))) << text::ToUtf8(server);
    }
    EXPECT_EQ(WhatAFrameCanUse(), usable);
    for (const wchar_t* progId : kProgIds) {
        CLSID id{};
        ASSERT_EQ(CLSIDFromProgID(progId, &id), S_OK);
        const std::optional<std::wstring> server =
            win::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + com::GuidText(id) + L"\\InprocServer32");
        EXPECT_THAT(server, Optional(testing::StartsWith(upgraded.wstring())));
    }
    ExpectNothingLeftAfter(kOwn, upgraded);
}

class SpeltInstallation : public Installation, public testing::WithParamInterface<Spelling> {};

TEST_P(SpeltInstallation, IsRemovedFromTheFolderByItsOwnName)
{
    const auto folder = Install(kOwn, InstallFolder(kOwn));
    const std::filesystem::path spelt = GetParam().spell(folder);
    ASSERT_NE(spelt, folder);
    RegisterPackage(kOwn, spelt);
    CLSID id{};
    ASSERT_EQ(CLSIDFromProgID(kProgIds[0], &id), S_OK);
    ASSERT_THAT(win::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + com::GuidText(id) + L"\\InprocServer32"),
                Optional(StartsWith(spelt.wstring())));

    EXPECT_THAT(ExpectNothingLeftAfter(kOwn, folder), Each(Not(HasSubstr("stays"))));
}

INSTANTIATE_TEST_SUITE_P(Spellings, SpeltInstallation, testing::ValuesIn(kSpellings),
                         [](const auto& spelling) { return spelling.param.name; });

TEST_F(Installation, RemovingAFreshCopyTakesAwayWhatADeletedFolderLeft)
{
    const auto deleted = Install(kOwn, InstallFolder(kOwn, L"Kestrovane DTM deleted"));
    RegisterPackage(kOwn, deleted);
    std::filesystem::remove_all(deleted);
    const auto fresh = Install(kOwn, InstallFolder(kOwn, L"Kestrovane DTM fresh"));

    // Each says what it took away, and why.
    const std::vector<std::string> said = ExpectNothingLeftAfter(kOwn, fresh);
    ASSERT_EQ(said.size(), std::size(kServers));
    for (size_t index = 0; index < said.size(); ++index) {
        const std::wstring_view server = kServers[std::size(kServers) - 1 - index];
        EXPECT_THAT(said[index], HasSubstr(text::ToUtf8((deleted / server).wstring()) + "\", which is gone"))
            << text::ToUtf8(server);
    }
}

} // namespace
