/*
 * Registers and removes the COM servers against the live Windows registry and checks that entries
 * belonging to others come through unchanged. A typical test plants what a frame or another
 * package would have written, takes a snapshot, runs registration or removal, and compares a
 * second snapshot with the first. There are two kinds of snapshot: a broad set of key names, and a
 * narrow tree of default values for a few shared keys. The fixture clears those shared FDT keys
 * after a test; what a test plants beyond them it has to clear itself.
 */
#include "rig/actuator/BusMaster.h"
#include "rig/common/Pump.h"
#include "rig/common/Servers.h"
#include "rig/frame/Device.h"

#include "interfaces/TypeLibraries.h"
#include "platform/com/Guid.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/com/Registration.h"
#include "platform/com/Registry.h"
#include "platform/com/Variant.h"
#include "tests/support/ChildProcess.h"

#include <gmock/gmock.h>

#include <ranges>
#include <set>

#include <sddl.h>

using testing::Each;
using testing::EndsWith;
using testing::Eq;
using testing::IsEmpty;
using testing::Optional;
using testing::StartsWith;

namespace {

// This key and the next two are relative to HKEY_CLASSES_ROOT. To reach the same entries under
// HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, kClasses goes in front.
const std::wstring kFdtLibraryKey = L"TypeLib\\{036D1471-387B-11D4-86E1-00E0987270B9}";
const std::wstring kDtmInterfaceKey = L"Interface\\{036D1481-387B-11D4-86E1-00E0987270B9}";
const std::wstring kDictionaryKey = L"CLSID\\{1F876E6A-6836-4A46-A725-71C7CC9E8772}";
// The subkey that holds a type library's path for the bitness of this build: a 64-bit build uses
// "TypeLib\{...}\1.0\0\win64". Both bitnesses can therefore sit side by side under one version.
const std::wstring kPlatform = sizeof(void*) == 4 ? L"win32" : L"win64";
const std::wstring kOtherPlatform = sizeof(void*) == 4 ? L"win64" : L"win32";
const std::wstring kClasses = L"Software\\Classes\\";
// The system's type library marshaller. An interface that names it as its proxy is marshalled from
// the library that its TypeLib key and Version value lead to, so these entries belong together.
const std::wstring kAutomationMarshaller = L"{00020424-0000-0000-C000-000000000046}";
/// Where the stand-in carries the FDT library.
constexpr int kFdtResource = 2;

// Runs the system's registration tool in a process of its own. /s suppresses its message boxes,
// which would otherwise hold up the wait until somebody answered them, so a failure shows only as
// an exit code other than 0. The quotes keep a folder with spaces in one argument.
void Regsvr32(const std::wstring& options, std::wstring_view server)
{
    std::wstring command = L"regsvr32 /s " + options + L" \"" + (com::Module::Folder() / server).wstring() + L'"';
    const ChildProcess regsvr32 = StartChild(command);
    ASSERT_TRUE(regsvr32) << command;
    EXPECT_EQ(regsvr32.Wait(), 0u) << command;
}

/// Every ProgID, class, interface, library and AppID of the machine and of the user. Keys are named in any case, such
/// as "Typelib", so they are listed by the container's usual spelling.
std::set<std::wstring> RegisteredNames()
{
    const std::wstring classes = L"Software\\Classes";
    const std::wstring containers[] = {L"AppID", L"CLSID", L"Interface", L"TypeLib"};
    // The set is sorted, which the set_difference and set_symmetric_difference calls of the tests
    // require. The label in front keeps a machine key apart from a user key of the same name.
    std::set<std::wstring> names;
    for (const auto& [root, label] : {std::pair(HKEY_LOCAL_MACHINE, L"HKLM\\"), {HKEY_CURRENT_USER, L"HKCU\\"}}) {
        for (const std::wstring& key : win::RegistrySubkeys(root, classes)) {
            const auto container = std::ranges::find_if(containers, [&](const std::wstring& name) {
                return CompareStringOrdinal(name.c_str(), -1, key.c_str(), -1, TRUE) == CSTR_EQUAL;
            });
            if (container == std::end(containers)) {
                names.insert(label + key);
                continue;
            }
            // Containers are listed one level deep. "Typelib\{A}" becomes "HKLM\TypeLib\{A}", but
            // a version added below an existing {A} does not change the result; ReadTree is the
            // one to see that.
            for (const std::wstring& child : win::RegistrySubkeys(root, classes + L'\\' + key)) {
                names.insert(label + *container + L'\\' + child);
            }
        }
    }
    return names;
}

using Tree = std::map<std::wstring, std::wstring>;

/// The default values of a key and of all below it.
Tree ReadTree(const std::wstring& key)
{
    Tree tree;
    if (win::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) {
        // A key without a default value is entered with an empty text, so it still counts as
        // present, while a missing key has no entry. Two trees are thus equal only if the same
        // keys exist with the same default texts. Named values, such as Version, are not part of
        // it.
        tree[key] = win::ReadRegistryText(HKEY_CLASSES_ROOT, key).value_or(L"");
    }
    for (const std::wstring& child : win::RegistrySubkeys(HKEY_CLASSES_ROOT, key)) {
        // Paths below different children never coincide, so merge has no duplicates to leave
        // behind.
        tree.merge(ReadTree(key + L'\\' + child));
    }
    return tree;
}

/// The package of the other bitness has its own view of the classes; a 32-bit system has only one.
bool HasOtherView()
{
    BOOL emulated = FALSE;
    // A 64-bit build needs no check, as 64-bit Windows has the 32-bit view too. A 32-bit build has
    // a second view only when it runs emulated on a 64-bit system.
    return sizeof(void*) == 8 || (IsWow64Process(GetCurrentProcess(), &emulated) && emulated);
}

constexpr REGSAM kOtherView = sizeof(void*) == 4 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;

/// What the package of the other bitness registers of a class: a key in its own view.
void RegisterInOtherView(const std::wstring& classKey)
{
    HKEY key = nullptr;
    // The path goes through HKEY_LOCAL_MACHINE because the view flag picks between the two
    // machine-wide copies of CLSID. ProgIDs, AppIDs and type libraries are shared by both views
    // and need no such flag.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kClasses + classKey).c_str(), 0, nullptr, 0, KEY_WRITE | kOtherView,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void UnregisterInOtherView(const std::wstring& classKey)
{
    // RegDeleteKeyExW refuses a key that has subkeys. It is enough here, since RegisterInOtherView
    // creates the bare class key and nothing below it.
    EXPECT_EQ(RegDeleteKeyExW(HKEY_LOCAL_MACHINE, (kClasses + classKey).c_str(), kOtherView, 0), ERROR_SUCCESS);
}

class Registration : public testing::Test {
protected:
    // Tests also call this halfway, to play the frame's departure, and the framework then calls it
    // once more. It therefore has to cope with keys that are already gone.
    void TearDown() override
    {
        for (const std::wstring& key : {kFdtLibraryKey, kDtmInterfaceKey, kDictionaryKey}) {
            win::DeleteRegistryTree(HKEY_CLASSES_ROOT, key);
            // HKEY_CLASSES_ROOT is a merged view of the user's and the machine's classes, and one
            // deletion there need not reach both. The user's copy is deleted by its own path.
            win::DeleteRegistryTree(HKEY_CURRENT_USER, kClasses + key);
        }
        // The exchange leaves the member empty, so a second call does not go through the same
        // interfaces again.
        for (const std::wstring& key : std::exchange(m_frameInterfaces, {})) {
            win::DeleteRegistryTree(HKEY_CLASSES_ROOT, key);
        }
    }

    /// What the set-up of a frame that brings the FDT library and the framework would write.
    static void InstallFrame(const std::wstring& version)
    {
        // The texts and paths are deliberately unlike anything the servers would write, such as
        // "C:\Frame\Fdt.dll", so an overwritten entry shows in the comparison. No file has to
        // exist there, as the tests that use these entries only read them back.
        const Tree entries = {
            {kFdtLibraryKey + L'\\' + version, L"The frame's FDT library"},
            {kFdtLibraryKey + L'\\' + version + L"\\0\\" + kPlatform, L"C:\\Frame\\Fdt.dll"},
            {kDtmInterfaceKey, L"IDtm"},
            {kDtmInterfaceKey + L"\\ProxyStubClsid32", kAutomationMarshaller},
            {kDtmInterfaceKey + L"\\TypeLib", L"{036D1471-387B-11D4-86E1-00E0987270B9}"},
            {kDictionaryKey, L"CChannelDictionary Class"},
            {kDictionaryKey + L"\\InprocServer32", L"C:\\Frame\\Satellite.dll"},
        };
        for (const auto& [key, text] : entries) {
            win::WriteRegistryText(HKEY_CLASSES_ROOT, key, {}, text);
        }
        // Version is a named value, which a Tree cannot express, so it is written apart from the
        // default values.
        win::WriteRegistryText(HKEY_CLASSES_ROOT, kDtmInterfaceKey + L"\\TypeLib", L"Version", version);
    }

    /// A frame that brings a working FDT library of its own version, with all its interfaces, as its set-up would.
    void InstallFrameLibrary(const std::wstring& version)
    {
        // A number after the file name selects a type library among the resources of the file,
        // here "...\2". The same text serves as the registered path and as the argument of
        // LoadTypeLibEx.
        const std::wstring path =
            (com::Module::Folder() / rig::kStandInServer).wstring() + L'\\' + std::to_wstring(kFdtResource);
        win::WriteRegistryText(HKEY_CLASSES_ROOT, kFdtLibraryKey + L'\\' + version, {}, L"The frame's FDT library");
        win::WriteRegistryText(HKEY_CLASSES_ROOT, kFdtLibraryKey + L'\\' + version + L"\\0\\" + kPlatform, {}, path);

        com::Ptr<ITypeLib> library;
        // REGKIND_NONE loads the library without registering it, so the registry gets just the
        // entries written here. A fatal assertion in this helper ends the helper, not the test
        // that called it.
        ASSERT_EQ(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()), S_OK);
        for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
            com::Ptr<ITypeInfo> type;
            ASSERT_EQ(library->GetTypeInfo(index, type.Put()), S_OK);
            // Only dual interfaces are entered. Each key is remembered for TearDown, because these
            // interfaces are not among the fixed keys cleared there.
            if (const TYPEATTR facts = com::AttributesOf(*type); (facts.wTypeFlags & TYPEFLAG_FDUAL) != 0) {
                const std::wstring key = L"Interface\\" + com::GuidText(facts.guid);
                m_frameInterfaces.push_back(key);
                win::WriteRegistryText(HKEY_CLASSES_ROOT, key + L"\\ProxyStubClsid32", {}, kAutomationMarshaller);
                win::WriteRegistryText(HKEY_CLASSES_ROOT, key + L"\\TypeLib", {}, com::GuidText(LIBID_Fdt100));
                win::WriteRegistryText(HKEY_CLASSES_ROOT, key + L"\\TypeLib", L"Version", version);
            }
        }
    }

    static std::vector<Tree> SharedEntries()
    {
        return {ReadTree(kFdtLibraryKey), ReadTree(kDtmInterfaceKey), ReadTree(kDictionaryKey)};
    }

private:
    std::vector<std::wstring> m_frameInterfaces;
};

/// What a late-bound caller of the dual interface `Dual` of `object` learns of the name of one of its methods.
template <class Dual>
std::pair<HRESULT, DISPID> DispatchIdOf(const com::Ptr<IUnknown>& object, std::wstring name)
{
    // GetIDsOfNames takes pointers to writable text, which is why the name is passed by value:
    // data() then points into a copy of its own.
    wchar_t* names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = object.As<Dual>()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return {result, id};
}

TEST_F(Registration, Regsvr32InstallsEveryServerAndLeavesNoKeyBehind)
{
    const std::vector<std::wstring_view> servers = rig::PresentServers();
    const std::set<std::wstring> before = RegisteredNames();
    ASSERT_FALSE(before.contains(L"HKLM\\" + kFdtLibraryKey));

    for (const std::wstring_view server : servers) {
        Regsvr32(L"", server);
    }
    for (const com::TypeLibrary& library :
         {kFdtLibrary, kHelmsgateLibrary, kSatelliteLibrary, kObserveLibrary, kProfibusLibrary}) {
        com::Ptr<ITypeLib> types;
        EXPECT_EQ(LoadRegTypeLib(library.id, library.major, library.minor, 0x0409, types.Put()), S_OK);
    }
    EXPECT_THAT(win::ReadRegistryText(HKEY_CLASSES_ROOT, kDictionaryKey + L"\\InprocServer32"),
                Optional(EndsWith(L"\\HelmsgateSatellite_01.dll")));

    const std::set<std::wstring> once = RegisteredNames();
    std::vector<std::wstring> added;
    std::ranges::set_difference(once, before, std::back_inserter(added));
    // A key under HKCU would mean that a server had registered for the current user alone.
    EXPECT_THAT(added, Each(StartsWith(L"HKLM\\")));
    // Registering a second time, now within this process, must add no name and remove none.
    std::ranges::for_each(servers, rig::RegisterServer);
    EXPECT_TRUE(RegisteredNames() == once);

    for (const std::wstring_view server : std::views::reverse(servers)) {
        Regsvr32(L"/u", server);
    }
    std::vector<std::wstring> changed;
    // The symmetric difference catches both kinds of damage: keys left behind by a server, and
    // keys that were there before and went with it.
    std::ranges::set_symmetric_difference(before, RegisteredNames(), std::back_inserter(changed));
    EXPECT_THAT(changed, IsEmpty());
}

TEST_F(Registration, ARegistrationThatFailsPartOfTheWayPutsBackWhatWasThere)
{
    // Another copy's class, which the new one would overwrite.
    const std::wstring classKey = L"CLSID\\{9B935169-CEB1-47AC-8603-4342A324E400}";
    win::WriteRegistryText(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", {}, L"C:\\Old\\KestrovanePBDTM.dll");
    // The type library comes last, and may not be written.
    const std::wstring denied = L"TypeLib\\{3E5CDB9F-2375-42F2-9873-C7475ABBBB95}\\1.0";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kClasses + denied).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // Closes the key at the end of the test. The handle keeps the access it was opened with, so it
    // can still be used to set the security below.
    const win::UniqueKey created(key);
    PSECURITY_DESCRIPTOR security = nullptr;
    // The deny entry stands before the allow entry, and access checks take them in order. Writing
    // is thus refused to everyone, while the remaining access still lets the snapshots list the
    // key.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;0x6;;;WD)(A;;KA;;;WD)", SDDL_REVISION_1,
                                                                     &security, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, security), ERROR_SUCCESS);
    LocalFree(security);
    // Both snapshots are taken after the planted keys are in place, so these count as what was
    // there before.
    const std::set<std::wstring> before = RegisteredNames();
    const Tree theirs = ReadTree(classKey);

    EXPECT_THROW(rig::RegisterServer(rig::kDtmServer), com::Error);
    EXPECT_TRUE(RegisteredNames() == before);
    // The names alone would not show an overwritten server path, as the class key existed already.
    // The tree does: its InprocServer32 must again read "C:\Old\KestrovanePBDTM.dll".
    EXPECT_THAT(ReadTree(classKey), Eq(theirs));

    // TearDown does not know these keys. Cutting the path at its last backslash removes the whole
    // library key and not just its version 1.0.
    for (const std::wstring& made : {classKey, denied.substr(0, denied.rfind(L'\\'))}) {
        win::DeleteRegistryTree(HKEY_CLASSES_ROOT, made);
    }
}

TEST_F(Registration, WhatAFrameRegisteredBeforeSurvivesInstallationAndRemoval)
{
    // The stand-in's own version, and an older one.
    for (const wchar_t* version : {L"1.4e84", L"1.0"}) {
        SCOPED_TRACE(version);
        InstallFrame(version);
        const std::vector<Tree> theirs = SharedEntries();

        std::ranges::for_each(rig::PresentServers(), rig::RegisterServer);
        EXPECT_EQ(SharedEntries(), theirs);
        std::ranges::for_each(rig::PresentServers(), rig::UnregisterServer);
        EXPECT_EQ(SharedEntries(), theirs);
        // Clears the first version before the next round; otherwise the library key would hold
        // both versions and the second round would start from a mixture.
        TearDown();
    }
}

TEST_F(Registration, WhatAFrameRegisteredAfterwardsSurvivesRemoval)
{
    const std::set<std::wstring> before = RegisteredNames();
    rig::RegisterServer(rig::kStandInServer);
    InstallFrame(L"1.4e84");
    const std::vector<Tree> theirs = SharedEntries();

    rig::UnregisterServer(rig::kStandInServer);
    EXPECT_EQ(SharedEntries(), theirs);

    // The frame leaves too, and the interfaces that went with its library are the stand-in's to clear again.
    TearDown();
    rig::RegisterServer(rig::kStandInServer);
    rig::UnregisterServer(rig::kStandInServer);
    EXPECT_TRUE(RegisteredNames() == before);
}

TEST_F(Registration, WhatAFrameRegisteredForTheUserAloneSurvivesInstallationAndRemoval)
{
    // Windows lays the user's classes over the machine's, so the frame's would be found in place of the stand-in's.
    win::WriteRegistryText(HKEY_CURRENT_USER, kClasses + kFdtLibraryKey + L"\\1.0", {}, L"The frame's FDT library");
    win::WriteRegistryText(HKEY_CURRENT_USER, kClasses + kDictionaryKey, {}, L"CChannelDictionary Class");
    const std::set<std::wstring> before = RegisteredNames();

    rig::RegisterServer(rig::kStandInServer);
    const std::set<std::wstring> installed = RegisteredNames();
    // These names carry the HKLM label, so the user's own entries, listed under HKCU, do not
    // satisfy or disturb the checks.
    EXPECT_FALSE(installed.contains(L"HKLM\\" + kFdtLibraryKey));
    EXPECT_FALSE(installed.contains(L"HKLM\\" + kDictionaryKey));
    // Shows that registration did run and skipped only what the frame already provides.
    EXPECT_TRUE(installed.contains(L"HKLM\\TypeLib\\{DD211953-899F-40E4-AD06-8E63E0C6F43E}")) << "The framework's own";

    rig::UnregisterServer(rig::kStandInServer);
    EXPECT_TRUE(RegisteredNames() == before);
}

TEST_F(Registration, LateBoundCallersFindTheirNamesInAFramesOlderLibrary)
{
    InstallFrameLibrary(L"1.0");
    std::ranges::for_each(rig::PresentServers(), rig::RegisterServer);
    {
        // The inner scope releases the bus, the channel and the device before the servers are
        // checked for leftovers; a reference still held here would keep a server loaded.
        const auto bus = com::Make<rig::BusMaster>();
        rig::Device device(com::Make<rig::Frame>());
        device.InitNew();
        device.Config();
        ASSERT_TRUE(device.SetTagAndAddress(L"FV-101", L"17"));
        device.SetCommunication(bus.Get());
        // The first read connects, and so hands the bus the DTM's event sink.
        device.Session(ViewType::Online, SessionCommand::Read, L"157");
        bus->Requests().Await("read 61");

        // The exact count comes first, as front() needs a sink to return.
        ASSERT_EQ(bus->Sinks().size(), 1u);
        EXPECT_EQ(DispatchIdOf<IFdtCommunicationEvents>(bus->Sinks().front(), L"OnTransactionResponse"),
                  std::pair(S_OK, DISPID{4}));
        const com::Variant first(1);
        // get_Item wants a pointer to a VARIANT it may write to, so it gets a plain copy. The
        // number 1 asks for the first channel, since positions count from one.
        VARIANT key = first.Get();
        const auto channel =
            rig::Ask(rig::Ask(device.Dtm(), &IDtmChannel::GetChannels), &IFdtChannelCollection::get_Item, &key);
        EXPECT_EQ(DispatchIdOf<IFdtChannel>(channel, L"GetChannelPath"), std::pair(S_OK, DISPID{1}));
        device.Close();
    }
    // Releases may still be on their way as messages, so the wait has to pump them. Only when no
    // server has leftovers are the registrations removed.
    EXPECT_TRUE(rig::PumpUntil([] { return rig::ServerLeftovers().empty(); }));
    std::ranges::for_each(rig::PresentServers(), rig::UnregisterServer);
}

TEST_F(Registration, WhatBothBitnessesShareStaysUntilTheLastOfThemIsRemoved)
{
    // A 32-bit system has one view, in which removal takes all: the test that installs every server shows that.
    if (!HasOtherView()) {
        return;
    }
    const std::vector<std::wstring_view> servers = rig::PresentServers();
    std::ranges::for_each(servers, rig::RegisterServer);

    // Each class as the frames of either bitness find it, by its ProgID, and what the other package adds to it.
    std::vector<std::wstring> classes;
    std::vector<std::wstring> shared;
    std::vector<std::wstring> otherLibraries;
    for (const std::wstring progId :
         {L"KestrovanePBDTM.DTMCore", L"KestrovanePBGUI.Diagnosticview", L"KestrovanePBGUIOffline.Diagnosticview"}) {
        // value() throws if an entry is missing, which ends the test at once instead of building
        // paths from an empty text.
        const std::wstring key = L"CLSID\\" + win::ReadRegistryText(HKEY_CLASSES_ROOT, progId + L"\\CLSID").value();
        const std::wstring appId = win::ReadRegistryText(HKEY_CLASSES_ROOT, key, L"AppID").value();
        const std::wstring library = win::ReadRegistryText(HKEY_CLASSES_ROOT, key + L"\\TypeLib").value();
        classes.push_back(key);
        shared.insert(shared.end(), {progId, progId + L".1", L"AppID\\" + appId});
        // The other package's path sits in the same library version under the other platform name.
        // A 64-bit build thus plants "...\1.0\0\win32" beside its own win64 entry.
        otherLibraries.push_back(L"TypeLib\\" + library + L"\\1.0\\0\\" + kOtherPlatform);

        RegisterInOtherView(key);
        win::WriteRegistryText(HKEY_CLASSES_ROOT, otherLibraries.back(), {}, L"C:\\Other\\Server.dll");
    }

    // First removal: the class keys go from this view, but the ProgIDs, AppIDs and library entries
    // stay, because the other view still holds the classes.
    std::ranges::for_each(servers, rig::UnregisterServer);
    for (const std::wstring& key : classes) {
        EXPECT_FALSE(win::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) << key;
    }
    for (const std::wstring& key : shared) {
        EXPECT_TRUE(win::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) << key;
    }
    for (const std::wstring& key : otherLibraries) {
        EXPECT_TRUE(win::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) << key;
        // Deletes the library from its root key, since the planted platform entry would otherwise
        // remain. Deleting inside the loop relies on the three classes having different libraries;
        // a shared one would be gone at its second check.
        win::DeleteRegistryTree(HKEY_CLASSES_ROOT, key.substr(0, key.find(L"\\1.0")));
    }

    // The other package's removal runs the same code in its own view.
    std::ranges::for_each(classes, UnregisterInOtherView);
    // Second removal: this view's classes went the first time, so it also has to work on entries
    // that are missing. With no class left in either view, the shared keys must go now.
    std::ranges::for_each(servers, rig::UnregisterServer);
    for (const std::wstring& key : shared) {
        EXPECT_FALSE(win::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) << key;
    }
}

} // namespace
