/*
 * Checks the satellite servers in use: calls through their marshalling, the type library they
 * describe themselves with, and the channel dictionary. The base fixture registers both servers
 * before a test and unregisters them afterwards, and the dictionary fixture builds on that with a
 * collection of two channels. Calls across apartments go through one helper, which runs the caller
 * on a second thread while the test's own thread serves the object. The recorded calls then show
 * what arrived and in which order.
 */
#include "rig/common/Ask.h"
#include "rig/common/Servers.h"
#include "rig/frame/Frame.h"
#include "rig/frame/Listener.h"

#include "platform/com/Apartment.h"
#include "platform/com/Module.h"
#include "platform/com/Registration.h"
#include "platform/thread/Thread.h"

#include <gmock/gmock.h>

using rig::Ask;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Satellites : public testing::Test {
protected:
    static constexpr std::wstring_view kServers[] = {rig::kStandInServer, rig::kSatelliteServer};

    void SetUp() override { std::ranges::for_each(kServers, rig::RegisterServer); }
    void TearDown() override { std::ranges::for_each(kServers, rig::UnregisterServer); }
};

/// Passes `object` through the Global Interface Table to `use` on another apartment, and serves calls meanwhile.
template <class Interface>
void FromAnotherApartment(Interface* object, const std::function<void(const com::Ptr<Interface>&)>& use)
{
    // The table may be used from any apartment of the process, so the worker can share this
    // pointer. The object itself may not be passed like that; only the cookie stands for it.
    const auto table = com::CreateInstance<IGlobalInterfaceTable>(CLSID_StdGlobalInterfaceTable);
    DWORD cookie = 0;
    ASSERT_EQ(table->RegisterInterfaceInGlobal(object, __uuidof(Interface), &cookie), S_OK);

    const Threading::ThreadInfo thread = Threading::StartThread([&] {
        const com::Apartment apartment;
        com::Ptr<Interface> proxy;
        ASSERT_EQ(table->GetInterfaceFromGlobal(cookie, __uuidof(Interface), proxy.PutVoid()), S_OK);
        ASSERT_TRUE(proxy);
        // A different pointer proves that the calls go through a proxy. The same one would mean a
        // direct call, and the test would say nothing about marshalling.
        EXPECT_NE(proxy.Get(), object);
        EXPECT_NO_THROW(use(proxy));
    });
    // The worker's calls arrive as messages on this thread. A blocking wait would leave both
    // threads waiting for each other, so the handle is polled with a timeout of 0 between pumping.
    ASSERT_TRUE(rig::PumpUntil([&] { return WaitForSingleObject(thread.GetHandle(), 0) == WAIT_OBJECT_0; }));
    // The table holds a reference to the object until the cookie is revoked.
    table->RevokeInterfaceFromGlobal(cookie);
}

TEST_F(Satellites, FdtCallsCrossApartments)
{
    const auto frame = com::Make<rig::Frame>();
    frame->SetSchemaPath(L"C:\\Schémas");
    DWORD servingThread = 0;
    // The hook runs inside LockDataSet and notes the thread that executes it. It must turn out to
    // be the test's thread and not the worker that made the call.
    frame->During("LockDataSet", [&] { servingThread = GetCurrentThreadId(); });

    FromAnotherApartment<IFdtContainer>(frame.Get(), [](const auto& container) {
        EXPECT_TRUE(Ask(container, &IFdtContainer::LockDataSet, L"ST1"));
        EXPECT_EQ(Ask(container, &IFdtContainer::GetXMLSchemaPath), L"C:\\Schémas");
        // These lie behind reserved places of their tables.
        Ask(container, &IDtmEvents::OnOnlineStateChanged, L"ST1", true);
        EXPECT_FALSE(Ask(container, &IFdtTopology::ReleaseDtmForSystemTag, L"ST2"));
    });

    EXPECT_EQ(servingThread, GetCurrentThreadId());
    EXPECT_THAT(frame->Calls().Texts(), ElementsAre("LockDataSet ST1", "GetXMLSchemaPath",
                                                    "OnOnlineStateChanged ST1 true", "ReleaseDtmForSystemTag ST2"));
}

TEST_F(Satellites, NotificationsCrossApartments)
{
    const auto listener = com::Make<rig::Listener>();
    FromAnotherApartment<IUpdateUI>(listener.Get(),
                                    [](const auto& control) { Ask(control, &IUpdateUI::UpdateUI, 503, L"Success"); });
    EXPECT_THAT(listener->Notifications().Texts(), ElementsAre("503 Success"));
}

TEST_F(Satellites, OrbanyteSatelliteDescribesItsInterfacesAndServesNoClass)
{
    const struct {
        IID iid;
        std::wstring lastMethod;
        MEMBERID id;
        bool extensible;
    } interfaces[] = {
        {IID_IParameterAccess, L"GetViewLayout", 12, false},
        {IID_IUserInteraction, L"ShowDialogEx", 2, true},
        {IID_IMethodInteraction, L"SetUserInput", 3, true},
    };
    // The row is copied because GetIDsOfNames takes a pointer to writable text, which the constant
    // table cannot give.
    for (auto row : interfaces) {
        SCOPED_TRACE(row.lastMethod);
        const com::Ptr<ITypeInfo> type = com::LoadTypeInfo(kSatelliteLibrary, row.iid);
        wchar_t* name = row.lastMethod.data();
        MEMBERID id = 0;
        EXPECT_EQ(type->GetIDsOfNames(&name, 1, &id), S_OK);
        EXPECT_EQ(id, row.id);
        // The type library records the opposite property, so a cleared flag means that the
        // interface is extensible.
        EXPECT_EQ((com::AttributesOf(*type).wTypeFlags & TYPEFLAG_FNONEXTENSIBLE) == 0, row.extensible);
    }

    const win::UniqueLibrary server(LoadLibraryW((com::Module::Folder() / rig::kSatelliteServer).c_str()));
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(
        reinterpret_cast<void*>(GetProcAddress(server.get(), "DllGetClassObject")));
    // Starts as a pointer that is not null, so the check for null below proves that the server
    // cleared it on failure.
    void* factory = server.get();
    EXPECT_EQ(getClassObject(CLSID_OrbanyteSatellite_02_dummy, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
}

TEST_F(Satellites, OrbanyteSatelliteListsItsClassBeforeItsInterfaces)
{
    constexpr LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    com::Ptr<ITypeLib> library;
    ASSERT_EQ(LoadRegTypeLib(kSatelliteLibrary.id, 1, 0, kEnglish, library.Put()), S_OK);
    const TLIBATTR attributes = com::AttributesOf(*library);
    // LoadRegTypeLib may settle for a library of another language than the one asked for, so the
    // language is read back from the library itself.
    EXPECT_EQ(attributes.lcid, kEnglish);
    EXPECT_EQ(attributes.wMajorVerNum, 1);
    EXPECT_EQ(attributes.wMinorVerNum, 0);

    // Dual interfaces are listed by their dispatch part.
    const std::pair<TYPEKIND, std::wstring> expected[] = {
        {TKIND_COCLASS, L"OrbanyteSatellite_02_dummy"},
        {TKIND_DISPATCH, L"IParameterAccess"},
        {TKIND_DISPATCH, L"IUserInteraction"},
        {TKIND_DISPATCH, L"IMethodInteraction"},
    };
    // A fatal check, as the loop below reads one type for each expected row.
    ASSERT_EQ(library->GetTypeInfoCount(), std::size(expected));
    for (UINT index = 0; index < std::size(expected); ++index) {
        TYPEKIND kind{};
        com::Bstr name;
        EXPECT_EQ(library->GetTypeInfoType(index, &kind), S_OK);
        EXPECT_EQ(library->GetDocumentation(static_cast<INT>(index), name.Put(), nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(std::pair(kind, name.Text()), expected[index]) << index;
    }

    com::Ptr<ITypeInfo> dummy;
    ASSERT_EQ(library->GetTypeInfo(0, dummy.Put()), S_OK);
    const WORD flags = com::AttributesOf(*dummy).wTypeFlags;
    // The class is listed but hidden and marked as one that cannot be created, in keeping with a
    // server that hands out no class object for it.
    EXPECT_NE(flags & TYPEFLAG_FHIDDEN, 0);
    EXPECT_EQ(flags & TYPEFLAG_FCANCREATE, 0);
}

/// A channel that is known by its path.
class Channel : public com::Object<com::Dual<IFdtChannel, kFdtLibrary>> {
public:
    explicit Channel(std::wstring path) : m_path(std::move(path)) {}

    STDMETHODIMP GetChannelPath(BSTR* path) override
    {
        // Detach gives up the string without freeing it. It then belongs to the caller, as COM
        // requires of an out parameter.
        return com::Guard([&] { com::Out(path) = com::Bstr(m_path).Detach(); });
    }
    STDMETHODIMP GetChannelParameters(BSTR, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelParameters(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    std::wstring m_path;
};

class Dictionary : public Satellites {
protected:
    void SetUp() override
    {
        // The servers must be registered first, because the dictionary is created by its class id.
        Satellites::SetUp();
        channels = com::CreateInstance<IFdtChannelCollection>(CLSID_ChannelDictionary);
        Add(L"torque", L"ST1/torque");
        Add(L"position", L"ST1/position");
    }

    void Add(const wchar_t* name, const wchar_t* path)
    {
        // The temporary pointer from Make ends with this statement. From then on the channel lives
        // by the dictionary's own reference.
        Ask(channels, &IChannelDictionary::Add, name, com::Make<Channel>(path)->Unknown());
    }

    /// The path of the channel under a key, or "none".
    std::wstring PathAt(const auto& key)
    {
        // The type of the key decides the lookup: a number is taken as a position, a text as a
        // name. PathAt(1) gives the first channel, while PathAt(L"1") looks for a channel named
        // "1" and gives "none".
        const com::Variant value(key);
        VARIANT argument = value.Get();
        com::Ptr<IUnknown> channel;
        const HRESULT result = channels->get_Item(&argument, channel.Put());
        return result == DISP_E_BADINDEX ? L"none" : Ask(channel, &IFdtChannel::GetChannelPath);
    }

    // Tests that do not reset it hold the dictionary until the fixture is destroyed, which is
    // after TearDown has unregistered the servers.
    com::Ptr<IFdtChannelCollection> channels;
};

TEST_F(Dictionary, FindsChannelsByNameAndByPositionFromOne)
{
    EXPECT_EQ(PathAt(L"position"), L"ST1/position");
    EXPECT_EQ(PathAt(1), L"ST1/torque");
    EXPECT_EQ(PathAt(2), L"ST1/position");
    EXPECT_EQ(PathAt(0), L"none");
    EXPECT_EQ(PathAt(3), L"none");
    EXPECT_EQ(PathAt(L"1"), L"none");

    // Adding under a name in use replaces the channel and keeps its place: the count stays 2, and
    // position 1 now leads to ST1/other.
    Add(L"torque", L"ST1/other");
    EXPECT_EQ(Ask(channels, &IFdtChannelCollection::get_Count), 2);
    EXPECT_EQ(PathAt(1), L"ST1/other");
}

TEST_F(Dictionary, AWalkOutlastsRemoveAll)
{
    // The enumerator is taken while both channels are present. It has to hold them itself, since
    // the collection is empty by the time the walk begins.
    const auto walk = Ask(channels, &IFdtChannelCollection::get__NewEnum).As<IEnumVARIANT>();
    Ask(channels, &IChannelDictionary::RemoveAll);
    EXPECT_EQ(Ask(channels, &IFdtChannelCollection::get_Count), 0);

    std::vector<std::wstring> paths;
    // The count of fetched items may be null because one item is asked for at a time. The loop
    // ends with the first result other than S_OK.
    for (com::Variant item; walk->Next(1, item.Put(), nullptr) == S_OK;) {
        paths.push_back(Ask(com::Ptr(item.Get().pdispVal), &IFdtChannel::GetChannelPath));
    }
    EXPECT_THAT(paths, ElementsAre(L"ST1/torque", L"ST1/position"));
}

TEST_F(Dictionary, KeepsItsServerLoadedUntilReleased)
{
    EXPECT_THAT(rig::ServerLeftovers(), ElementsAre("HelmsgateSatellite_01.dll cannot be unloaded"));
    // Drops the last reference to the dictionary, which must in turn release its channels. Those
    // are objects of the test program, so a forgotten one shows as a lock on this module and not
    // on the server.
    channels.Reset();
    EXPECT_THAT(rig::ServerLeftovers(), IsEmpty());
    EXPECT_FALSE(com::Module::IsLocked()) << "A channel was not released";
}

} // namespace
