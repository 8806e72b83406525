#include "platform/text/Encoding.h"
#include "platform/text/Format.h"
#include "rig/frame/ProjectStream.h"
#include "tests/support/Apartments.h"
#include "tests/system/core/CoreTest.h"

#include <cstring>
#include <functional>

namespace {

constexpr std::wstring_view kDpV0 = L"036D1497-387B-11D4-86E1-00E0987270B9";
constexpr std::wstring_view kDpV1 = L"036D1499-387B-11D4-86E1-00E0987270B9";
constexpr std::wstring_view kBmcp = L"//MasterSlaveBus/@busMasterConfigurationPart";

class DataSet : public CoreTest {
protected:
    /// The frame's requests to save the data set during the change, which the DTM has worked off when it is counted.
    std::size_t SaveRequests(const rig::Device& device, const std::function<void()>& change) const
    {
        frame->Calls().Clear();
        change();
        Settle(device);
        return frame->Calls().Count("SaveRequest " + text::ToUtf8(device.SystemTag()));
    }
};

/// Has another thread of the frame, in an apartment of its own, make the calls on the DTM, and serves calls while it
/// waits for them, as a frame does that waits inside one of its handlers. False when they have not ended within a
/// bound.
bool CallFromAnotherThread(const rig::Device& device, const std::function<void(const com::Ptr<IDtm>&)>& calls)
{
    constexpr DWORD kBoundMs = 5000;
    com::Ptr<IStream> marshalled;
    EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(__uuidof(IDtm), device.Dtm().Get(), marshalled.Put()), S_OK);
    const Threading::ThreadInfo thread = StartInApartment([&] {
        com::Ptr<IDtm> dtm;
        EXPECT_EQ(CoGetInterfaceAndReleaseStream(marshalled.Detach(), __uuidof(IDtm), dtm.PutVoid()), S_OK);
        calls(dtm);
    });
    if (Threading::WaitWithMessageLoop(thread.GetHandle(), kBoundMs)) {
        return true;
    }
    // Once the handler has returned, whatever held the call up lets go of it.
    Join(thread);
    return false;
}

/// The calls of the frame's other threads that take the data set's locks: its image and its lock.
void TouchTheDataSet(const com::Ptr<IDtm>& dtm)
{
    ULARGE_INTEGER size{};
    EXPECT_EQ(dtm.As<IPersistStreamInit>()->GetSizeMax(&size), S_OK);
    if (Ask(dtm, &IDTMBaseServices::LockDataSet)) {
        Ask(dtm, &IDTMBaseServices::UnlockDataSet);
    }
}

/// The frame tells every DTM of its project when another user takes or returns a data set.
void NoticeLock(const rig::Device& device, std::wstring_view systemTag, bool locked)
{
    const auto events = device.Dtm().As<IFdtEvents>();
    const com::Bstr tag(systemTag);
    const com::Bstr user(L"Colleague");
    VARIANT_BOOL answer = VARIANT_TRUE;
    EXPECT_EQ(locked ? events->OnLockDataSet(tag.Get(), user.Get())
                     : events->OnUnlockDataSet(tag.Get(), user.Get(), &answer),
              S_OK);
}

std::wstring AddressOf(const rig::Device& device)
{
    return device.Parameters().ValueAt(L"//MasterSlaveBus/@busAddress");
}

long ChannelCount(const rig::Device& device)
{
    return Ask(Ask(device.Dtm(), &IDtmChannel::GetChannels), &IFdtChannelCollection::get_Count);
}

constexpr std::wstring_view kTorque = L"PARAMETER_ACT_TORQUE";

com::Ptr<IFdtChannel> Channel(const rig::Device& device, std::wstring_view id = kTorque)
{
    const com::Variant name(id);
    VARIANT key = name.Get();
    return Ask(Ask(device.Dtm(), &IDtmChannel::GetChannels), &IFdtChannelCollection::get_Item, &key).As<IFdtChannel>();
}

xml::Document ChannelParameters(const rig::Device& device, std::wstring_view protocol, std::wstring_view id = kTorque)
{
    return xml::Document::Parse(Ask(Channel(device, id), &IFdtChannel::GetChannelParameters, L"FDT", protocol));
}

bool AssignTorqueChannel(const rig::Device& device, std::wstring_view frameApplicationTag, bool protect = false)
{
    const xml::Document assigned = ChannelParameters(device, kDpV0);
    assigned.SetValueAt(L"//@frameApplicationTag", frameApplicationTag);
    if (protect) {
        assigned.SetValueAt(L"//@protectedByChannelAssignment", L"1");
    }
    return Ask(Channel(device), &IFdtChannel::SetChannelParameters, L"FDT", kDpV0, assigned.Xml());
}

/// The frame hands the document back as it was given, with another tag.
bool Rename(const rig::Device& device, std::wstring_view tag)
{
    const xml::Document renamed = device.Parameters();
    renamed.Select(L"//DtmDevice").SetAttribute(L"fdt:tag", tag);
    return device.SetParameters(renamed);
}

/// The code units of a text, as the project stream holds them.
rig::Bytes Utf16(std::wstring_view text)
{
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return rig::Bytes(bytes, bytes + text.size() * sizeof(wchar_t));
}

/// The data set with the first `from` in it replaced by `to`.
rig::Bytes Replaced(rig::Bytes stored, const rig::Bytes& from, const rig::Bytes& to)
{
    const auto at = std::ranges::search(stored, from).begin();
    EXPECT_NE(at, stored.end()) << rig::ToHex(from) << " is not in the data set";
    if (at != stored.end()) {
        stored.insert(stored.erase(at, at + static_cast<std::ptrdiff_t>(from.size())), to.begin(), to.end());
    }
    return stored;
}

using TextEdit = std::function<std::wstring(const std::wstring&)>;

/// The text with the first `from` in it replaced by `to`.
TextEdit Replacing(std::wstring from, std::wstring to)
{
    return [=](std::wstring text) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::wstring::npos) << text::ToUtf8(from) << " is not in " << text::ToUtf8(text);
        return at == std::wstring::npos ? text : text.replace(at, from.size(), to);
    };
}

/// The edit that stores this bus address in place of the default one.
TextEdit StoredAddress(std::wstring_view address)
{
    return Replacing(L"busAddress=\"1\"", L"busAddress=\"" + std::wstring(address) + L"\"");
}

/// The data set with the text of one item changed by `edit`, which may make it longer or shorter. The item is the one
/// that holds `within`, and its text starts with `start`.
rig::Bytes WithItem(rig::Bytes stored, std::wstring_view start, std::wstring_view within, const TextEdit& edit)
{
    // An item is its length in bytes, then its code units.
    std::uint32_t length = 0;
    const rig::Bytes head = Utf16(start);
    const rig::Bytes marker = Utf16(within);
    const auto held = std::ranges::search(stored, marker).end();
    const auto at = std::ranges::find_end(stored.begin(), held, head.begin(), head.end()).begin();
    if (at == held || at - stored.begin() < static_cast<std::ptrdiff_t>(sizeof length)) {
        ADD_FAILURE() << "The data set holds no item with " << text::ToUtf8(within);
        return stored;
    }
    const auto item = at - sizeof length;
    std::memcpy(&length, &*item, sizeof length);
    std::wstring text(length / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), &*at, length);

    const std::wstring edited = edit(text);
    const auto editedLength = static_cast<std::uint32_t>(edited.size() * sizeof(wchar_t));
    rig::Bytes replacement(sizeof editedLength);
    std::memcpy(replacement.data(), &editedLength, sizeof editedLength);
    std::ranges::copy(Utf16(edited), std::back_inserter(replacement));
    const auto end = at + length;
    const auto first = stored.erase(item, end);
    stored.insert(first, replacement.begin(), replacement.end());
    return stored;
}

/// The data set with the text of its bus item changed by `edit`.
rig::Bytes WithBusItem(rig::Bytes stored, const TextEdit& edit)
{
    return WithItem(std::move(stored), L"<BusInformation", L"<BusInformation", edit);
}

/// A text as the repository holds it: its type, its length in bytes with the closing null, the text and the null.
rig::Bytes StoredText(std::wstring_view text)
{
    const auto length = static_cast<std::uint32_t>((text.size() + 1) * sizeof(wchar_t));
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(&length);
    return rig::Join({Hex("0800"), rig::Bytes(bytes, bytes + sizeof(length)), Utf16(text), Hex("0000")});
}

/// The data set with the torque channel's property of the protocol stored as `to`, where it was the text `from`.
rig::Bytes WithTorqueProperty(const rig::Bytes& stored, std::wstring_view protocol, std::wstring_view name,
                              std::wstring_view from, const rig::Bytes& to)
{
    const rig::Bytes key =
        Utf16(L"ChannelProperty::PARAMETER_ACT_TORQUE::" + std::wstring(protocol) + L"::" + std::wstring(name));
    return Replaced(stored, rig::Join({key, StoredText(from)}), rig::Join({key, to}));
}

/// The device model's item, the last of the data set, from its element on.
rig::Bytes DeviceModelItem(const rig::Bytes& stored)
{
    return rig::Bytes(std::ranges::search(stored, Utf16(L"<DeviceModel ")).begin(), stored.end());
}

TEST_F(DataSet, StoresAndRestoresTagAndAddress)
{
    const rig::Device& device = Start(Stage::Configured);
    EXPECT_EQ(device.Info(L"tag"), L"Kestrovane RV/JW Tandro");
    EXPECT_EQ(AddressOf(device), L"1");
    EXPECT_TRUE(device.SetParameters(device.Parameters()));
    EXPECT_EQ(device.Info(L"dataSetState"), L"default");

    frame->Calls().Clear();
    EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"17"));
    EXPECT_THAT(frame->Calls().Texts(),
                ElementsAre("LockDataSet ST1", "SaveRequest ST1", "OnParameterChanged ST1", "UnlockDataSet ST1"));
    EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"18"));

    const rig::Bytes stored = device.Node().dataSet;
    ASSERT_GT(stored.size(), 84u);
    EXPECT_EQ(rig::ToHex({stored.begin() + 76, stored.begin() + 84}), "0400000004000000");
    const rig::Device& restored = Load(stored);
    EXPECT_EQ(restored.Info(L"tag"), L"FV-101");
    EXPECT_EQ(AddressOf(restored), L"18");
    EXPECT_EQ(restored.Info(L"dataSetState"), L"validModified");
    EXPECT_EQ(restored.Save(), stored);
}

TEST_F(DataSet, KeepsATagInBracesAsTheUserWroteIt)
{
    for (const std::wstring_view tag : {L"{FV-101}", L"{Area}-FV-{01}"}) {
        const rig::Device& device = Start(Stage::Configured);
        ASSERT_TRUE(device.SetTagAndAddress(tag, L"17"));
        EXPECT_EQ(device.Parameters().ValueAt(L"//DtmDevice/@fdt:tag"), tag);
        EXPECT_EQ(Load(device.Save()).Info(L"tag"), tag);
    }
}

TEST_F(DataSet, ARefusedDocumentChangesNothing)
{
    const rig::Device& device = Start(Stage::Configured);
    device.Save();
    const std::wstring before = device.Parameters().Xml();
    const std::function<void(const xml::Node&)> spoilers[] = {
        [](const xml::Node& bus) { bus.SetAttribute(L"busAddress", L"127"); },
        [](const xml::Node& bus) { bus.SetAttribute(L"busAddress", L"255"); },
        [](const xml::Node& bus) { bus.SetAttribute(L"busAddress", L"256"); },
        [](const xml::Node& bus) { bus.SetAttribute(L"busAddress", L"x"); },
        [](const xml::Node& bus) { bus.RemoveAttribute(L"busAddress"); },
        [](const xml::Node& bus) { bus.Parent().Remove(); },
        [](const xml::Node& bus) {
            bus.SetAttributes({{L"busAddress", 9}, {L"busMasterConfigurationPart", L"0004"}});
        },
        [](const xml::Node& bus) {
            // Its flags, which no length word covers.
            const std::wstring part = bus.Attribute(L"busMasterConfigurationPart");
            bus.SetAttribute(L"busMasterConfigurationPart", part.substr(0, 4) + L"zz" + part.substr(6));
        },
    };
    for (const auto& spoil : spoilers) {
        const xml::Document offered = device.Parameters();
        offered.Select(L"//DtmDevice").SetAttribute(L"fdt:tag", L"Other");
        spoil(offered.Select(L"//MasterSlaveBus"));
        EXPECT_FALSE(device.SetParameters(offered));
        frame->Calls().Await("OnErrorMessage ST1 The parameter document was not accepted");
        EXPECT_EQ(device.Parameters().Xml(), before);
    }
    EXPECT_FALSE(Ask(device.Dtm(), &IDtmParameter::SetParameters, L"FDT", L""));
    EXPECT_FALSE(Ask(device.Dtm(), &IDtmParameter::SetParameters, L"FDT", L"<FDT/>"));
    EXPECT_EQ(frame->Calls().Count("SaveRequest"), 0u);
}

TEST_F(DataSet, LoadsAProjectWhoseAddressIsNoLongerTaken)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(device.SetTagAndAddress(L"FV-101", L"126"));

    // Projects stored before the DTM refused the broadcast address may hold it.
    const rig::Bytes stored = Replaced(device.Save(), Utf16(L"busAddress=\"126\""), Utf16(L"busAddress=\"127\""));
    EXPECT_EQ(AddressOf(Load(stored)), L"127");
}

TEST_F(DataSet, KeepsStoredParametersOfAnotherVersionUntilOneOfThemIsChanged)
{
    for (const std::wstring_view version : {L"2", L"0", L"abc"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(version)));
        const rig::Device& device = Start(Stage::Configured);
        frame->Calls().Clear();
        const std::wstring model = L"<DeviceModel version=\"1\"";
        const rig::Bytes stored =
            WithItem(device.Save(), L"<?xml", model,
                     Replacing(model, L"<DeviceModel version=\"" + std::wstring(version) + L"\""));
        rig::Device& restored = Load(stored);
        const std::string told = version == L"abc"
                                     ? "The stored parameters could not be loaded."
                                     : "The stored parameters are of another version and were not loaded.";
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), ElementsAre(testing::HasSubstr(told)));

        ASSERT_TRUE(restored.SetTagAndAddress(L"FV-101", L"17"));
        EXPECT_EQ(DeviceModelItem(restored.Save()), DeviceModelItem(stored));
        // What the device tells is none of the user's values.
        restored.SetCommunication(bus.Get());
        EXPECT_TRUE(Read(restored, L"10"));
        bus->Requests().Await("read 10");
        Settle(restored);
        ASSERT_TRUE(restored.SetTagAndAddress(L"FV-102", L"17"));
        EXPECT_EQ(DeviceModelItem(restored.Save()), DeviceModelItem(stored));

        ASSERT_TRUE(Ask(restored.Dtm(), &IDTMBaseServices::LockDataSet));
        EXPECT_EQ(restored.SetValue(ViewType::Offline, 77, L"45"), L"");
        restored.Session(ViewType::Offline, SessionCommand::Apply);
        EXPECT_TRUE(Ask(restored.Dtm(), &IDTMBaseServices::UnlockDataSet));
        EXPECT_EQ(Load(restored.Save()).Describe(ViewType::Offline, 77).Value(), L"45");
    }
}

TEST_F(DataSet, TellsTheStateOfTheSetThatItHoldsWhereTheStoredParametersAreOfAnotherVersion)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    actuator.Set(52, Hex("2D3C04"));
    EXPECT_TRUE(device.Upload(L"up-1"));
    frame->Calls().Await("OnUploadFinished up-1 true");
    Settle(device);
    const std::wstring model = L"<DeviceModel version=\"1\"";
    const std::wstring other = L"<DeviceModel version=\"2\"";
    const rig::Bytes stored = WithItem(device.Save(), L"<?xml", model, Replacing(model, other));

    // The DTM holds the defaults, which no device held, and says so; the project keeps its parameters.
    rig::Device& restored = Load(stored);
    EXPECT_EQ(restored.Info(L"dataSetState"), L"default");
    EXPECT_EQ(restored.Info(L"modifiedInDevice"), L"0");
    EXPECT_EQ(DeviceModelItem(restored.Save()), DeviceModelItem(stored));
    // A changed tag changes the data set, which then matches no device.
    ASSERT_TRUE(restored.SetTagAndAddress(L"FV-107", L"17"));
    const rig::Device& readable = Load(WithItem(restored.Save(), L"<?xml", other, Replacing(other, model)));
    EXPECT_EQ(readable.Info(L"dataSetState"), L"validModified");
    EXPECT_EQ(readable.Describe(ViewType::Offline, 77).Value(), L"45");

    // A download of the defaults makes the actuator hold them: from then on the project stores the DTM's own set.
    rig::Device& downloaded = Load(stored);
    downloaded.SetCommunication(bus.Get());
    downloaded.Download(L"down-1");
    frame->Calls().Await("OnDownloadFinished down-1 true");
    Settle(downloaded);
    EXPECT_EQ(downloaded.Info(L"dataSetState"), L"allDataLoaded");
    const rig::Device& reopened = Load(downloaded.Save());
    EXPECT_EQ(reopened.Info(L"dataSetState"), L"allDataLoaded");
    EXPECT_EQ(reopened.Describe(ViewType::Offline, 77).Value(), downloaded.Describe(ViewType::Offline, 77).Value())
        << "the project stores that the actuator holds values that it never got";
    // So it does when the download could not be published, for another user held the data set, and the state changed
    // again before anything was stored.
    rig::Device& unpublished = Load(stored);
    unpublished.SetCommunication(bus.Get());
    NoticeLock(unpublished, unpublished.SystemTag(), true);
    unpublished.Download(L"down-2");
    Settle(unpublished);
    EXPECT_EQ(unpublished.SetValue(ViewType::Online, 10, L"5"), L"");
    EXPECT_TRUE(unpublished.Session(ViewType::Online, SessionCommand::Write, L"10"));
    Settle(unpublished);
    EXPECT_EQ(unpublished.Info(L"modifiedInDevice"), L"1");
    NoticeLock(unpublished, unpublished.SystemTag(), false);
    EXPECT_NE(DeviceModelItem(unpublished.Save()), DeviceModelItem(stored))
        << "the project keeps parameters that the actuator no longer holds";
}

TEST_F(DataSet, ConnectsToNoAddressThatIsNoSlavesUntilTheFrameGivesOne)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(device.SetTagAndAddress(L"FV-101", L"126"));
    rig::Device& restored = Load(Replaced(device.Save(), Utf16(L"busAddress=\"126\""), Utf16(L"busAddress=\"300\"")));
    EXPECT_EQ(AddressOf(restored), L"300");

    restored.SetCommunication(bus.Get());
    EXPECT_TRUE(restored.Session(ViewType::Online, SessionCommand::Read, L"10"));
    frame->Calls().Await("OnErrorMessage ST2 Bus address 300 is not a slave's address (0 to 126)");
    Settle(restored);
    // Handed back as it was given, the address changes nothing, and the tag may change all the same.
    EXPECT_TRUE(restored.SetTagAndAddress(L"FV-102", L"300"));
    EXPECT_TRUE(restored.SetTagAndAddress(L"FV-101", L"22"));
    EXPECT_EQ(AddressOf(restored), L"22");
    EXPECT_TRUE(restored.Session(ViewType::Online, SessionCommand::Read, L"10"));
    EXPECT_EQ(bus->Requests().Await("read 10").busAddress, 22);
    EXPECT_THAT(bus->Requests().Texts("connect"), ElementsAre("connect 22"));
    EXPECT_EQ(AddressOf(Load(restored.Save())), L"22");
}

TEST_F(DataSet, OpensAProjectWhoseBusItemHoldsNoAddressThatCanBeRead)
{
    const auto whole = [](std::wstring item) { return [=](const std::wstring&) { return item; }; };
    const std::pair<const char*, TextEdit> damages[] = {
        {"another element", whole(L"<Other/>")},
        {"no bus", whole(L"<BusInformation xmlns=\"x-schema:DTMParameterSchema.xml\"/>")},
        {"an empty item", whole(L"")},
        {"-1", StoredAddress(L"-1")},
        {"empty", StoredAddress(L"")},
        {"2^32", StoredAddress(L"4294967296")},
        {"a blank behind", StoredAddress(L"17 ")},
        {"0x11", StoredAddress(L"0x11")},
        {"1.5", StoredAddress(L"1.5")},
        {"no busAddress", Replacing(L"busAddress=\"1\" ", L"")},
    };
    const rig::Device& device = Start(Stage::Configured);
    const std::wstring part = device.Parameters().ValueAt(kBmcp);
    const rig::Bytes stored = device.Save();
    for (const auto& [damage, edit] : damages) {
        SCOPED_TRACE(damage);
        const rig::Device& restored = Load(WithBusItem(stored, edit));
        EXPECT_EQ(AddressOf(restored), L"");
        EXPECT_EQ(restored.Parameters().ValueAt(kBmcp), part);
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), ElementsAre(testing::HasSubstr("There is no bus address")));

        // The address waits for the frame.
        EXPECT_TRUE(Rename(restored, L"FV-102"));
        const rig::Device& reopened = Load(restored.Save());
        EXPECT_EQ(reopened.Info(L"tag"), L"FV-102");
        EXPECT_EQ(AddressOf(reopened), L"");
        EXPECT_TRUE(reopened.SetTagAndAddress(L"FV-102", L"22"));
        EXPECT_EQ(AddressOf(reopened), L"22");
    }
}

TEST_F(DataSet, ConnectsToTheFramesAddressAfterAStoredOneThatCannotBeRead)
{
    rig::Device& restored = Load(WithBusItem(Start(Stage::Configured).Save(), StoredAddress(L"abc")));
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                ElementsAre("OnErrorMessage ST2 The stored bus address cannot be read. There is no bus address until "
                            "the frame gives one."));

    restored.SetCommunication(bus.Get());
    EXPECT_TRUE(Read(restored, L"10"));
    frame->Calls().Await("OnErrorMessage ST2 There is no bus address");
    Settle(restored);
    EXPECT_TRUE(restored.SetTagAndAddress(L"FV-101", L"22"));
    EXPECT_TRUE(Read(restored, L"10"));
    EXPECT_EQ(bus->Requests().Await("read 10").busAddress, 22);
    EXPECT_THAT(bus->Requests().Texts("connect"), ElementsAre("connect 22"));
}

TEST_F(DataSet, UsesThePartBuiltFromTheModulesWhereTheStoredOneIsRefused)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(device.SetTagAndAddress(L"FV-101", L"17"));
    const std::wstring built = device.Parameters().ValueAt(kBmcp);
    const auto part = [](std::wstring_view digits) {
        return L"busMasterConfigurationPart=\"" + std::wstring(digits) + L"\"";
    };
    // The flags stand in the third byte, the head of the parameters from the nineteenth; the tables are the last
    // part's, and here the first holds a byte.
    const std::wstring tables = L"000200020002";
    ASSERT_TRUE(built.ends_with(tables));
    const std::wstring withTable = text::Format(L"%04x", built.size() / 2 + 1) +
                                   built.substr(4, built.size() - 4 - tables.size()) + L"0003zz00020002";
    // The device's ident stands in the head, from its twenty-third byte.
    constexpr std::size_t kIdent = 44;
    ASSERT_EQ(built.substr(kIdent, 4), L"0F4C");
    // The DP user parameter 307 holds 60 among the values, and 200 is beyond what its entry takes.
    const std::size_t userParameter = built.find(L"003c000000001400000032");
    ASSERT_NE(userParameter, std::wstring::npos) << text::ToUtf8(built);
    const std::wstring refusedValue = built.substr(0, userParameter + 2) + L"c8" + built.substr(userParameter + 4);
    const std::pair<const char*, TextEdit> damages[] = {
        {"no hexadecimal digits", Replacing(part(built), part(L"zz" + built.substr(2)))},
        {"an odd number of digits", Replacing(part(built), part(built.substr(0, built.size() - 1)))},
        {"a length that is not its own", Replacing(part(built), part(L"ffff" + built.substr(4)))},
        {"no hexadecimal digits in the flags",
         Replacing(part(built), part(built.substr(0, 4) + L"zz" + built.substr(6)))},
        {"no hexadecimal digits in the head",
         Replacing(part(built), part(built.substr(0, 36) + L"zz" + built.substr(38)))},
        {"no hexadecimal digits in a table", Replacing(part(built), part(withTable))},
        {"a value that no entry takes", Replacing(part(built), part(refusedValue))},
        {"the ident of another device",
         Replacing(part(built), part(built.substr(0, kIdent) + L"1234" + built.substr(kIdent + 4)))},
        {"no part", Replacing(L" " + part(built), L"")},
        {"an empty part", Replacing(part(built), part(L""))},
    };
    const rig::Bytes stored = device.Save();
    for (const auto& [damage, edit] : damages) {
        SCOPED_TRACE(damage);
        frame->Calls().Clear();
        const rig::Device& restored = Load(WithBusItem(stored, edit));
        EXPECT_EQ(restored.Parameters().ValueAt(kBmcp), built);
        EXPECT_EQ(AddressOf(restored), L"17");
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    ElementsAre(testing::HasSubstr("busmaster configuration part")));

        // The next change stores the part that was used, and the address that was read.
        EXPECT_TRUE(Rename(restored, L"FV-102"));
        const rig::Device& reopened = Load(restored.Save());
        EXPECT_EQ(reopened.Parameters().ValueAt(kBmcp), built);
        EXPECT_EQ(AddressOf(reopened), L"17");
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
    }
}

TEST_F(DataSet, MendsAStoredTagThatNoDocumentCouldCarry)
{
    // A control character, the two that XML leaves out at the end of its plane, and surrogates without their halves,
    // which Wine's parser reads as U+FFFD but the stored tag keeps.
    for (const wchar_t damage : {L'\x01', L'\xFFFE', L'\xFFFF', L'\xD800', L'\xDC00'}) {
        SCOPED_TRACE(static_cast<int>(damage));
        const rig::Device& device = Start(Stage::Configured);
        ASSERT_TRUE(device.SetTagAndAddress(L"TA-X", L"17"));
        frame->Calls().Clear();
        const rig::Device& restored =
            Load(Replaced(device.Save(), Utf16(L"TA-X"), Utf16(std::wstring{L'T', L'A', damage, L'X'})));

        EXPECT_EQ(restored.Info(L"tag"), L"TA\uFFFDX");
        EXPECT_EQ(restored.Parameters().ValueAt(L"//DtmDevice/@fdt:tag"), L"TA\uFFFDX");
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    ElementsAre(testing::HasSubstr("The stored tag held characters that no document can carry")));
    }
}

TEST_F(DataSet, QuotesALineOfAMendedTag)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(device.SetTagAndAddress(L"TA-X" + std::wstring(100'000, L'T'), L"17"));
    // The bus address as well, whose report is logged under the tag.
    const rig::Device& restored = Load(WithBusItem(Replaced(device.Save(), Utf16(L"TA-X"), Utf16(L"TA\x01X")),
                                                   Replacing(L"busAddress=\"17\"", L"busAddress=\"abc\"")));

    EXPECT_EQ(restored.Info(L"tag").size(), 100'004u);
    const std::vector<std::string> messages = frame->Calls().Texts("OnErrorMessage");
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& message : messages) {
        EXPECT_LT(message.size(), 200u);
    }
    for (const char* report : {"The stored tag held characters", "The stored bus address cannot be read"}) {
        const std::vector<std::string> records = LoggedRecords(report);
        EXPECT_THAT(records, testing::Not(IsEmpty())) << report;
        for (const std::string& record : records) {
            EXPECT_LT(record.size(), 1000u) << record.substr(0, 200);
        }
    }
}

TEST_F(DataSet, BuildsTheChannelsOfAStoredModuleConfigurationThatCannotBeRead)
{
    const auto whole = [](std::wstring item) { return [=](const std::wstring&) { return item; }; };
    const std::pair<const char*, TextEdit> damages[] = {
        {"a module that is no number", Replacing(L"selModuleID=\"11\"", L"selModuleID=\"x\" ")},
        {"no XML", whole(L"garbage")},
        {"an empty item", whole(L"")},
    };
    const rig::Device& device = Start(Stage::Configured);
    // What the frame gives a channel is a change, and only a change puts the module configuration into the data set.
    ASSERT_TRUE(AssignTorqueChannel(device, L"TT-7", /*protect*/ true));
    // The repository holds nothing for one channel of the modules in use: its items go under a name of the same length.
    constexpr std::wstring_view kPosition = L"PARAMETER_ACT_POSITION";
    rig::Bytes stored = device.Save();
    const rig::Bytes held = Utf16(L"ChannelProperty::" + std::wstring(kPosition) + L"::");
    while (std::ranges::search(stored, held)) {
        stored = Replaced(stored, held, Utf16(L"ChannelProperty::PARAMETER_ACT_LOCATION::"));
    }
    const auto expectAssigned = [&](const rig::Device& restored) {
        for (const std::wstring_view protocol : {kDpV0, kDpV1}) {
            EXPECT_EQ(ChannelParameters(restored, protocol).ValueAt(L"//@protectedByChannelAssignment"), L"1");
            EXPECT_EQ(ChannelParameters(restored, protocol).ValueAt(L"//@frameApplicationTag"), L"TT-7");
            EXPECT_EQ(ChannelParameters(restored, protocol, kPosition).ValueAt(L"//@fdt:tag"), kPosition);
        }
    };
    for (const auto& [damage, edit] : damages) {
        SCOPED_TRACE(damage);
        const rig::Device& restored = Load(WithItem(stored, L"<DPV0Configuration", L"<DPV0Configuration", edit));

        EXPECT_EQ(ChannelCount(restored), 10);
        EXPECT_EQ(restored.Parameters().SelectAll(L"//fdt:ChannelReference").size(), 10u);
        EXPECT_EQ(Modules(restored).ValueAt(L"//Slot/@selModuleID"), L"11");
        expectAssigned(restored);
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    ElementsAre(testing::HasSubstr("The stored module configuration cannot be used")));

        EXPECT_TRUE(Rename(restored, L"FV-102"));
        const rig::Device& reopened = Load(restored.Save());
        expectAssigned(reopened);
        EXPECT_EQ(Modules(reopened).ValueAt(L"//Slot/@selModuleID"), L"11");
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
    }
}

TEST_F(DataSet, IsChangedOnlyWithTheRightAndTheLock)
{
    const struct {
        const char* road;
        std::function<bool(const rig::Device&)> change;
        /// What the change would have changed.
        std::function<std::wstring(const rig::Device&)> changed;
        /// What the frame hears from an observer's change, and after the frame has refused the lock: nothing, on every
        /// road, for the refusal was its own.
        std::vector<std::string> refusal;
        std::vector<std::string> unlocked;
    } roads[] = {
        {"a parameter document",
         [](const rig::Device& device) { return device.SetTagAndAddress(L"FV-101", L"17"); },
         AddressOf,
         {"Permission not granted due to user level", "The parameter document was not accepted"},
         {}},
        {"a module configuration",
         [](const rig::Device& device) { return SelectModule(device, 2); },
         [](const rig::Device& device) {
             return Modules(device).ValueAt(L"//Slot/@selModuleID") + L" " + device.Parameters().ValueAt(kBmcp) + L" " +
                    std::to_wstring(ChannelCount(device));
         },
         {"Permission not granted due to user level"},
         {}},
        {"a channel's parameters",
         [](const rig::Device& device) { return AssignTorqueChannel(device, L"TT-7"); },
         [](const rig::Device& device) { return ChannelParameters(device, kDpV0).ValueAt(L"//@frameApplicationTag"); },
         {"Permission not granted due to user level", "SetChannelParameters failed!"},
         {}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const auto unchanged = [&](const rig::Device& device, const std::wstring& before) {
            EXPECT_EQ(road.changed(device), before);
            EXPECT_EQ(device.Info(L"dataSetState"), L"default");
            EXPECT_EQ(device.Dtm().As<IPersistStreamInit>()->IsDirty(), S_FALSE);
        };
        const auto told = [](const rig::Device& device, std::vector<std::string> calls,
                             const std::vector<std::string>& messages) {
            for (const std::string& message : messages) {
                calls.push_back("OnErrorMessage " + text::ToUtf8(device.SystemTag()) + " " + message);
            }
            return calls;
        };
        const rig::Device& observed = Start(Stage::Configured, rig::kObserver);
        observed.Save();
        const std::wstring before = road.changed(observed);
        frame->Calls().Clear();
        EXPECT_FALSE(road.change(observed));
        EXPECT_THAT(frame->Calls().Texts(), testing::ElementsAreArray(told(observed, {}, road.refusal)));
        unchanged(observed, before);

        const rig::Device& device = Start(Stage::Configured);
        device.Save();
        frame->Calls().Clear();
        frame->Answer("LockDataSet", Outcome::Refuse);
        EXPECT_FALSE(road.change(device));
        EXPECT_THAT(frame->Calls().Texts(),
                    testing::ElementsAreArray(
                        told(device, {"LockDataSet " + text::ToUtf8(device.SystemTag())}, road.unlocked)));
        unchanged(device, before);
    }
}

TEST_F(DataSet, TakesBackFromAnObserverWhatItHolds)
{
    // A frame that sends back what it read, as after opening a project, changes nothing and is refused nothing.
    const rig::Device& observed = Start(Stage::Configured, rig::kObserver);
    observed.Save();
    const int held = std::stoi(Modules(observed).ValueAt(L"//Slot/@selModuleID"));
    const xml::Document channel = ChannelParameters(observed, kDpV0);
    frame->Calls().Clear();
    EXPECT_TRUE(SelectModule(observed, held));
    EXPECT_TRUE(Ask(Channel(observed), &IFdtChannel::SetChannelParameters, L"FDT", kDpV0, channel.Xml()));
    EXPECT_THAT(frame->Calls().Texts(), IsEmpty());
    EXPECT_EQ(observed.Info(L"dataSetState"), L"default");
    EXPECT_EQ(observed.Dtm().As<IPersistStreamInit>()->IsDirty(), S_FALSE);
}

TEST_F(DataSet, StoresAChannelThatTheFrameAssignsAsAChangeOfTheSet)
{
    const rig::Device& device = Start(Stage::Configured);
    device.Save();
    EXPECT_EQ(SaveRequests(device, [&] { EXPECT_TRUE(AssignTorqueChannel(device, L"TT-7")); }), 1u);
    EXPECT_EQ(device.Info(L"dataSetState"), L"validModified");
    const rig::Device& restored = Load(device.Save());
    EXPECT_EQ(restored.Info(L"dataSetState"), L"validModified");
    EXPECT_EQ(ChannelParameters(restored, kDpV0).ValueAt(L"//@frameApplicationTag"), L"TT-7");
    EXPECT_EQ(SaveRequests(device, [&] { EXPECT_TRUE(AssignTorqueChannel(device, L"TT-7")); }), 0u) << "no change";
}

namespace {

/// The roads by which a user interface or the frame changes a set or the device. Each answers what it answers: the
/// message of an entry, or whether a request was taken.
struct ChangeRoad {
    const char* road;
    std::function<std::wstring(const rig::Device&)> change;
};

std::wstring Flag(bool taken)
{
    return taken ? L"taken" : L"refused";
}

const ChangeRoad kChangeRoads[] = {
    {"an offline entry", [](const rig::Device& device) { return device.SetValue(ViewType::Offline, 77, L"45"); }},
    {"an offline Apply",
     [](const rig::Device& device) { return Flag(device.Session(ViewType::Offline, SessionCommand::Apply)); }},
    {"an online entry", [](const rig::Device& device) { return device.SetValue(ViewType::Online, 10, L"5"); }},
    {"a write",
     [](const rig::Device& device) { return Flag(device.Session(ViewType::Online, SessionCommand::Write, L"10")); }},
    {"a write by name",
     [](const rig::Device& device) {
         return Flag(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"View", 10, false));
     }},
    {"a method",
     [](const rig::Device& device) {
         return Flag(Ask(device.Dtm(), &IMethodInteraction::StartMethod, L"View", L"Stroke"));
     }},
    {"an upload", [](const rig::Device& device) { return Flag(device.Upload(L"up-1")); }},
    {"a download", [](const rig::Device& device) { return Flag(device.Download(L"down-1")); }},
};

} // namespace

TEST_F(DataSet, AnObserverChangesNoSetAndNothingInTheDevice)
{
    const rig::Device& observed = Start(Stage::Online, rig::kObserver);
    const std::wstring offline = observed.Describe(ViewType::Offline, 77).Value();
    const std::wstring online = observed.Describe(ViewType::Online, 10).Value();
    const std::wstring state = observed.Info(L"dataSetState");
    const std::string permission = "Permission not granted due to user level";
    // An entry of an observer's, had it been taken, for the Apply and the writes to find.
    ASSERT_NE(offline, L"45");
    for (const ChangeRoad& road : kChangeRoads) {
        SCOPED_TRACE(road.road);
        frame->Calls().Clear();
        const std::wstring answer = road.change(observed);
        Settle(observed);
        const bool entry = answer != L"refused" && answer != L"taken";
        EXPECT_EQ(text::ToUtf8(answer), entry ? permission : "refused");
        // An entry answers why; a request that answers only a flag tells the frame.
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    entry ? std::vector<std::string>{} : std::vector{"OnErrorMessage ST1 " + permission});
        EXPECT_EQ(observed.Describe(ViewType::Offline, 77).Value(), offline);
        EXPECT_EQ(observed.Describe(ViewType::Online, 10).Value(), online);
        EXPECT_THAT(bus->Requests().Texts("write"), IsEmpty());
        EXPECT_EQ(observed.Info(L"dataSetState"), state);
        EXPECT_EQ(observed.Info(L"modifiedInDevice"), L"0");
        EXPECT_EQ(observed.Dtm().As<IPersistStreamInit>()->IsDirty(), S_FALSE);
    }
    EXPECT_THAT(CallsOf({"LockDataSet"}), IsEmpty());
    // What an observer reads and is shown stays open.
    bus->Requests().Clear();
    EXPECT_TRUE(Read(observed, L"10"));
    Settle(observed);
    EXPECT_THAT(bus->Requests().Texts("read"), Contains("read 10"));

    // An operator works the valve, as the dashboard lets him.
    const rig::Device& device = Start(Stage::Online, rig::kOperator);
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::Write, L"10"));
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 10 40A00000"));
}

TEST_F(DataSet, AnOfflineChangeIsTakenOnlyUnderALockThatTheDtmHolds)
{
    const rig::Device& device = Start(Stage::Configured);
    device.Save();
    const std::wstring before = device.Describe(ViewType::Offline, 77).Value();
    const std::string refusal = "DataSet cannot be locked";
    const auto unchanged = [&] {
        EXPECT_EQ(device.Info(L"dataSetState"), L"default");
        EXPECT_EQ(device.Dtm().As<IPersistStreamInit>()->IsDirty(), S_FALSE);
    };
    // Never asked for the lock, and refused it: the frame hears no request for it with an entry.
    EXPECT_EQ(text::ToUtf8(device.SetValue(ViewType::Offline, 77, L"45")), refusal);
    frame->Answer("LockDataSet", Outcome::Refuse);
    EXPECT_FALSE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    frame->Calls().Clear();
    EXPECT_EQ(text::ToUtf8(device.SetValue(ViewType::Offline, 77, L"45")), refusal);
    EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), before);
    EXPECT_THAT(frame->Calls().Texts(), IsEmpty());
    unchanged();

    // An edit made under the lock is not applied once the lock is given back.
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Offline, 77, L"45"), L"");
    Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet);
    frame->Calls().Clear();
    device.Session(ViewType::Offline, SessionCommand::Apply);
    Settle(device);
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), ElementsAre("OnErrorMessage ST1 " + refusal));
    EXPECT_THAT(CallsOf({"SaveRequest", "OnParameterChanged"}), IsEmpty());
    unchanged();
    EXPECT_EQ(device.Describe(ViewType::Offline, 77).controlData.ValueAt(L"//@modified"), L"1");

    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    device.Session(ViewType::Offline, SessionCommand::Apply);
    Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet);
    Settle(device);
    EXPECT_EQ(device.Info(L"dataSetState"), L"validModified");
    EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"45");
}

TEST_F(DataSet, TheLockOfATransferLendsNobodyTheRightToChangeTheSet)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    const std::wstring before = device.Describe(ViewType::Offline, 77).Value();
    frame->Answer("LockDataSet", Outcome::Refuse);
    EXPECT_FALSE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    bus->Answer("read 52", Reply::WhenTold);
    EXPECT_TRUE(device.Upload(L"up-1"));
    bus->Requests().Await("read 52");
    EXPECT_EQ(text::ToUtf8(device.SetValue(ViewType::Offline, 77, L"45")), "DataSet cannot be locked");
    EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), before);
    // An unlock of the lock that was refused gives back none of the DTM's own.
    frame->Calls().Clear();
    Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet);
    EXPECT_THAT(CallsOf({"UnlockDataSet", "SaveRequest"}), IsEmpty());
    bus->AnswerHeld();
    frame->Calls().Await("OnUploadFinished up-1 true");
    Settle(device);
    EXPECT_EQ(CallsOf({"UnlockDataSet"}).size(), 1u) << "the transfer's lock went back once, at its end";
}

TEST_F(DataSet, AnOnlineChangeNeedsNoLockOfTheStoredSet)
{
    // It changes the device, which no lock of a project guards; that the device now differs is stored all the same.
    const rig::Device& device = Start(Stage::Online);
    frame->Answer("LockDataSet", Outcome::Refuse);
    EXPECT_FALSE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::Write, L"10"));
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 10 40A00000"));
    EXPECT_EQ(device.Info(L"modifiedInDevice"), L"1");
    EXPECT_EQ(device.Dtm().As<IPersistStreamInit>()->IsDirty(), S_OK);
}

TEST_F(DataSet, IsHeldBackOnlyByTheLockNoticesOfItsOwnDataSet)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    const auto notice = [&](std::wstring_view systemTag, bool locked) { NoticeLock(device, systemTag, locked); };
    const auto saveRequests = [&](const std::function<void()>& change) { return SaveRequests(device, change); };
    const auto apply = [&](const wchar_t* torque) { return [=, &device] { ApplyOffline(device, {{77, torque}}); }; };

    notice(L"ST2", true);
    EXPECT_GT(saveRequests(apply(L"45")), 0u);
    EXPECT_GT(saveRequests([&] { device.Upload(L"up-1"); }), 0u);
    EXPECT_THAT(CallsOf({"OnUploadFinished"}), ElementsAre("OnUploadFinished up-1 true"));

    notice(L"ST1", true);
    notice(L"ST2", false);
    EXPECT_EQ(saveRequests(apply(L"50")), 0u);
    // What the upload read is in the DTM, but the frame was not asked to store it: the upload has not done its job.
    frame->Calls().Clear();
    device.Upload(L"up-2");
    Settle(device);
    EXPECT_THAT(CallsOf({"OnUploadFinished"}), ElementsAre("OnUploadFinished up-2 false"));
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                ElementsAre("OnErrorMessage ST1 The transfer has ended, but another user holds the data set, so the "
                            "project does not store what it changed."));
    notice(L"ST1", false);
    EXPECT_GT(saveRequests(apply(L"55")), 0u);
    EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"55");
}

TEST_F(DataSet, KeepsWhatAnUploadReadWhileAnotherUserHeldItUntilItIsStored)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    device.Download(L"down-1");
    Settle(device);
    actuator.Set(52, Hex("2D3C04"));

    NoticeLock(device, L"ST1", true);
    EXPECT_EQ(SaveRequests(device, [&] { device.Upload(L"up-1"); }), 0u) << "the frame is asked to store the old set";
    EXPECT_THAT(CallsOf({"OnUploadFinished"}), ElementsAre("OnUploadFinished up-1 false"));
    // The frame is asked to store it once the other user has given the data set back.
    EXPECT_GT(SaveRequests(device, [&] { NoticeLock(device, L"ST1", false); }), 0u);
    EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"45");
    // The download changes nothing that the upload had not changed already.
    EXPECT_EQ(SaveRequests(device, [&] { device.Download(L"down-2"); }), 0u);
}

TEST_F(DataSet, TellsTheFrameWhatChangedWhileAnotherUserHeldItAndAsksToStoreItOnceTheLockIsGone)
{
    const struct {
        const char* road;
        std::function<void(rig::Device&)> change;
    } roads[] = {
        {"a download cut off after a write, then an online write",
         [&](rig::Device& device) {
             bus->Answer("write 53", Reply::ErrorCode);
             device.Download(L"down-1");
             Settle(device);
             EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
             EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::Write, L"10"));
         }},
        {"an upload",
         [&](rig::Device& device) {
             actuator.Set(52, Hex("2D3C04"));
             device.Upload(L"up-1");
         }},
    };
    for (const auto& [road, change] : roads) {
        SCOPED_TRACE(road);
        rig::Device& device = Start(Stage::CommunicationSet);
        ApplyOffline(device, {{11, L"20"}});
        device.Save();
        const auto persist = device.Dtm().As<IPersistStreamInit>();
        ASSERT_EQ(persist->IsDirty(), S_FALSE);

        NoticeLock(device, device.SystemTag(), true);
        EXPECT_EQ(SaveRequests(device, [&] { change(device); }), 0u);
        const auto heldAsStored = [&](const rig::Device& stored) {
            for (const wchar_t* info : {L"dataSetState", L"modifiedInDevice"}) {
                EXPECT_EQ(stored.Info(info), device.Info(info)) << text::ToUtf8(info);
            }
            EXPECT_EQ(stored.Describe(ViewType::Offline, 77).Value(), device.Describe(ViewType::Offline, 77).Value());
        };
        // The project is not what the DTM holds, whoever holds the lock; a copy that the frame makes says what it is.
        EXPECT_EQ(persist->IsDirty(), S_OK);
        const com::Ptr<IStream> copy = rig::MakeStream();
        ASSERT_EQ(persist->Save(copy.Get(), FALSE), S_OK);
        heldAsStored(Load(rig::ContentOf(*copy)));
        EXPECT_EQ(persist->IsDirty(), S_OK);

        EXPECT_GT(SaveRequests(device, [&] { NoticeLock(device, device.SystemTag(), false); }), 0u);
        heldAsStored(Load(device.Node().dataSet));
        EXPECT_EQ(persist->IsDirty(), S_FALSE);
    }
}

TEST_F(DataSet, IsSavedOnlyOnceConfiguredAndLoadedOnlyWhole)
{
    rig::Device& device = Start(Stage::Running);
    const auto persist = device.Dtm().As<IPersistStreamInit>();
    EXPECT_EQ(persist->Save(rig::MakeStream().Get(), TRUE), E_FAIL);
    EXPECT_EQ(persist->IsDirty(), S_OK);

    device.Config();
    rig::Bytes stored = device.Save();
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(Ask(persist, &IPersistStreamInit::GetSizeMax).QuadPart, stored.size());
    EXPECT_EQ(persist->Load(rig::MakeStream(stored).Get()), E_FAIL);

    stored.resize(stored.size() / 2);
    EXPECT_EQ(Start(Stage::Created).Dtm().As<IPersistStreamInit>()->Load(rig::MakeStream(stored).Get()), E_FAIL);
}

TEST_F(DataSet, AProjectThatFailsToLoadLeavesTheDtmAsNew)
{
    const rig::Bytes fresh = Start(Stage::Configured).Save();
    const rig::Device& changed = Start(Stage::Configured);
    ASSERT_TRUE(changed.SetTagAndAddress(L"FV-101", L"17"));
    const rig::Bytes stored = changed.Node().dataSet;
    // Cut off in the device model's item, after the tag and the bus address.
    const rig::Bytes cut(stored.begin(), stored.end() - 16);

    rig::Device& renewed = Start(Stage::Created);
    EXPECT_EQ(renewed.Dtm().As<IPersistStreamInit>()->Load(rig::MakeStream(cut).Get()), E_FAIL);
    renewed.InitNew();
    renewed.Config();
    EXPECT_EQ(renewed.Info(L"tag"), L"Kestrovane RV/JW Tandro");
    EXPECT_EQ(renewed.Save(), fresh);

    rig::Device& reloaded = Start(Stage::Created);
    EXPECT_EQ(reloaded.Dtm().As<IPersistStreamInit>()->Load(rig::MakeStream(cut).Get()), E_FAIL);
    reloaded.Load(stored);
    reloaded.Config();
    EXPECT_EQ(reloaded.Info(L"tag"), L"FV-101");
    EXPECT_EQ(AddressOf(reloaded), L"17");
    EXPECT_EQ(reloaded.Dtm().As<IPersistStreamInit>()->IsDirty(), S_FALSE);
    EXPECT_EQ(reloaded.Save(), stored);
}

TEST_F(DataSet, LoadsAShortStoredSetOverTheDefaultsAndNoEditMadeBeforeIt)
{
    const rig::Device& device = Start(Stage::Configured);
    // A project that holds fewer offline values than the DTM has: only the first byte.
    const rig::Bytes stored = WithItem(device.Save(), L"<?xml", L"<OfflineData>", [](std::wstring text) {
        const std::size_t values = text.find(L"<OfflineData>") + std::wstring_view(L"<OfflineData>").size() + 2;
        return text.erase(values, text.find(L"</OfflineData>") - values);
    });
    const std::wstring torque = device.Describe(ViewType::Offline, 78).Value();

    // Once a first load has set it up, the set takes edits, and a load after it must not apply them.
    rig::Device& renewed = Start(Stage::Created);
    const rig::Bytes cut(stored.begin(), stored.end() - 16);
    EXPECT_EQ(renewed.Dtm().As<IPersistStreamInit>()->Load(rig::MakeStream(cut).Get()), E_FAIL);
    // Before Config the user is nobody who may edit, so no edit made then is left for a load to apply.
    EXPECT_EQ(renewed.SetValue(ViewType::Offline, 78, L"50"), L"Permission not granted due to user level");
    renewed.Load(stored);
    renewed.Config();
    EXPECT_EQ(renewed.Describe(ViewType::Offline, 78).Value(), torque);
    ASSERT_TRUE(renewed.SetTagAndAddress(L"FV-101", L"17"));
    EXPECT_EQ(Load(renewed.Node().dataSet).Describe(ViewType::Offline, 78).Value(), torque);
}

TEST_F(DataSet, FailsASaveOrALoadWithWhatTheStreamAnswered)
{
    rig::Device& device = Start(Stage::Running);
    device.Config();
    const auto persist = device.Dtm().As<IPersistStreamInit>();
    const std::pair<com::Ptr<IStream>, HRESULT> media[] = {
        {com::Make<rig::FullDisk>(), E_FAIL},
        {com::Make<rig::FailingMedium>(STG_E_MEDIUMFULL, 0), STG_E_MEDIUMFULL},
        {com::Make<rig::FailingMedium>(STG_E_CANTSAVE, 0), STG_E_CANTSAVE},
        {com::Make<rig::FailingMedium>(E_FAIL, 0), E_FAIL},
    };
    for (const auto& [medium, answer] : media) {
        EXPECT_EQ(persist->Save(medium.Get(), TRUE), answer);
        EXPECT_EQ(persist->IsDirty(), S_OK);
    }

    // The third read is the version number of the header.
    const auto medium = com::Make<rig::FailingMedium>(STG_E_READFAULT, 2, device.Save());
    EXPECT_EQ(Start(Stage::Created).Dtm().As<IPersistStreamInit>()->Load(medium.Get()), STG_E_READFAULT);
}

TEST_F(DataSet, KeepsAppliedOfflineEditsAndDropsDiscardedOnes)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Offline, 77, L"45"), L"");
    device.Session(ViewType::Offline, SessionCommand::Apply);
    EXPECT_EQ(device.SetValue(ViewType::Offline, 77, L"60"), L"");
    device.Session(ViewType::Online, SessionCommand::Apply);
    device.Session(ViewType::Offline, SessionCommand::Discard);
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));

    EXPECT_EQ(device.Describe(ViewType::Offline, 77).Value(), L"45");
    EXPECT_EQ(Load(device.Node().dataSet).Describe(ViewType::Offline, 77).Value(), L"45");
}

TEST_F(DataSet, StoresAnotherModuleWithItsChannelsAndItsBusConfiguration)
{
    const rig::Device& device = Start(Stage::Configured);
    const std::wstring usual = device.Parameters().ValueAt(kBmcp);
    EXPECT_EQ(ChannelCount(device), 10);
    EXPECT_TRUE(SelectModule(device, 11));
    EXPECT_EQ(frame->Calls().Count("SaveRequest"), 0u);
    EXPECT_EQ(device.Info(L"dataSetState"), L"default");

    // Another module is another data set, whichever road of the frame brings it.
    EXPECT_TRUE(SelectModule(device, 2));
    EXPECT_EQ(frame->Calls().Count("SaveRequest"), 1u);
    EXPECT_EQ(device.Info(L"dataSetState"), L"validModified");
    const rig::Device& restored = Load(device.Node().dataSet);
    EXPECT_EQ(restored.Info(L"dataSetState"), L"validModified");
    EXPECT_EQ(Modules(restored).ValueAt(L"//Slot/@selModuleID"), L"2");
    EXPECT_LT(ChannelCount(restored), 10);
    EXPECT_EQ(ChannelCount(restored), ChannelCount(device));
    EXPECT_NE(restored.Parameters().ValueAt(kBmcp), usual);

    const std::wstring layout =
        Ask(restored.Dtm(), &IOrbanyteProfibusDPV0Access::GetSlotLayoutDescription, Modules(restored).Xml());
    EXPECT_EQ(xml::Document::Parse(layout).Root().Name(), L"UILayoutDescription");
}

TEST_F(DataSet, AnAssignedChannelSurvivesAndProtectsItsModule)
{
    rig::Device& device = Start(Stage::Configured);
    const xml::Document assigned = ChannelParameters(device, kDpV0);
    assigned.SetValueAt(L"//@protectedByChannelAssignment", L"1");
    assigned.SetValueAt(L"//@frameApplicationTag", L"TT-7");
    const auto channel = Channel(device);
    EXPECT_TRUE(Ask(channel, &IFdtChannel::SetChannelParameters, L"FDT", kDpV0, assigned.Xml()));

    const rig::Device& restored = Load(device.Save());
    for (const std::wstring_view protocol : {kDpV0, kDpV1}) {
        EXPECT_EQ(ChannelParameters(restored, protocol).ValueAt(L"//@protectedByChannelAssignment"), L"1");
        EXPECT_EQ(ChannelParameters(restored, protocol).ValueAt(L"//@frameApplicationTag"), L"TT-7");
    }
    EXPECT_EQ(Modules(restored).ValueAt(L"//Slot/@isProtected"), L"1");
    EXPECT_FALSE(SelectModule(restored, 6));
    EXPECT_EQ(Modules(restored).ValueAt(L"//Slot/@selModuleID"), L"11");

    // The frame still holds the channel.
    device.Close();
    EXPECT_FALSE(Ask(channel, &IFdtChannel::SetChannelParameters, L"FDT", kDpV0, assigned.Xml()));
}

TEST_F(DataSet, ComesBackUntouchedWithAProtectedChannel)
{
    rig::Device& device = Start(Stage::Configured);
    const xml::Document assigned = ChannelParameters(device, kDpV0);
    assigned.SetValueAt(L"//@protectedByChannelAssignment", L"1");
    assigned.SetValueAt(L"//@frameApplicationTag", L"TT-7");
    ASSERT_TRUE(Ask(Channel(device), &IFdtChannel::SetChannelParameters, L"FDT", kDpV0, assigned.Xml()));
    const rig::Bytes stored = device.Save();

    // Opened as a frame opens it, and released with nothing changed: there is nothing to store.
    const auto open = [&]() -> rig::Device& {
        rig::Device& restored = Load(stored);
        restored.SetCommunication(bus.Get());
        restored.ReleaseCommunication();
        EXPECT_EQ(restored.Dtm().As<IPersistStreamInit>()->IsDirty(), S_FALSE);
        return restored;
    };
    frame->Calls().Clear();
    open().PrepareToRelease();
    EXPECT_THAT(frame->Calls().Texts("SaveRequest"), IsEmpty());
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
    EXPECT_EQ(open().Save(), stored);
}

TEST_F(DataSet, SavesNoProjectThatCouldNotBeOpenedAgain)
{
    rig::Device& device = Start(Stage::Configured);
    // A value's text may fill 1 MB, with its terminator.
    EXPECT_FALSE(AssignTorqueChannel(device, std::wstring(0x80000, L'T')));
    const auto persist = device.Dtm().As<IPersistStreamInit>();
    ULARGE_INTEGER size{.QuadPart = 1};
    EXPECT_EQ(persist->GetSizeMax(&size), E_FAIL);
    EXPECT_EQ(size.QuadPart, 0u) << "the size of an old image";
    EXPECT_EQ(persist->Save(rig::MakeStream().Get(), TRUE), E_FAIL);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    // Nor is a change of the frame's taken while it cannot be stored.
    frame->Calls().Clear();
    EXPECT_FALSE(device.SetTagAndAddress(L"FV-101", L"17"));
    EXPECT_EQ(frame->Calls().Count("OnErrorMessage ST1 The parameter document was not accepted"), 1u);

    EXPECT_TRUE(AssignTorqueChannel(device, L"TT-7"));
    EXPECT_EQ(ChannelParameters(Load(device.Save()), kDpV0).ValueAt(L"//@frameApplicationTag"), L"TT-7");
}

TEST_F(DataSet, StoresWhatTheUserAppliedOnceNothingKeepsItFromBeingWrittenAndNeverStandsForAnOldImage)
{
    rig::Device& device = Start(Stage::Configured);
    const auto persist = device.Dtm().As<IPersistStreamInit>();
    const auto torque = Channel(device).As<IChannelConfiguration>();
    // A channel takes a new tag without publishing it, and then an Apply cannot be written: a value's text may fill
    // 1 MB, with its terminator.
    ASSERT_EQ(torque->SetChannelTag(com::Bstr(std::wstring(0x80000, L'T')).Get()), S_OK);
    ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(device.SetValue(ViewType::Offline, 77, L"45"), L"");
    EXPECT_ANY_THROW(device.Session(ViewType::Offline, SessionCommand::Apply));
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
    ULARGE_INTEGER size{.QuadPart = 1};
    EXPECT_EQ(persist->GetSizeMax(&size), E_FAIL);
    EXPECT_EQ(size.QuadPart, 0u);
    EXPECT_EQ(persist->Save(rig::MakeStream().Get(), TRUE), E_FAIL);
    EXPECT_EQ(persist->IsDirty(), S_OK);

    // The frame renames the channel again, and nothing publishes: the next save stores what the user applied.
    ASSERT_EQ(torque->SetChannelTag(com::Bstr(L"TT-7").Get()), S_OK);
    const std::uint64_t expected = Ask(persist, &IPersistStreamInit::GetSizeMax).QuadPart;
    const rig::Bytes stored = device.Save();
    EXPECT_EQ(stored.size(), expected);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(Load(stored).Describe(ViewType::Offline, 77).Value(), L"45");
}

TEST_F(DataSet, RefusesAStoredValueThatNoSaveCouldWriteAgain)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(AssignTorqueChannel(device, L"TT-7"));
    const rig::Bytes text = rig::Join({Hex("0A000000"), Utf16(L"TT-7"), Hex("0000")});
    const rig::Bytes stored = Replaced(device.Save(), rig::Join({Hex("0800"), text}), rig::Join({Hex("0100"), text}));

    const auto persist = Start(Stage::Created).Dtm().As<IPersistStreamInit>();
    EXPECT_EQ(persist->Load(rig::MakeStream(stored).Get()), E_FAIL);
}

TEST_F(DataSet, MendsAStoredChannelTagThatNoDocumentCouldCarry)
{
    const rig::Device& device = Start(Stage::Configured);
    ASSERT_TRUE(AssignTorqueChannel(device, L"TT-7"));
    // As the repository holds it: the length in bytes, with the closing null.
    const rig::Bytes length = Hex("0A000000");
    const std::wstring damaged{L'T', L'T', L'\x01', L'7'};
    // Each of the channel's protocols has it stored.
    rig::Bytes stored = device.Save();
    const rig::Bytes sound = rig::Join({length, Utf16(L"TT-7")});
    while (std::ranges::search(stored, sound)) {
        stored = Replaced(stored, sound, rig::Join({length, Utf16(damaged)}));
    }
    const rig::Device& restored = Load(stored);
    EXPECT_EQ(ChannelParameters(restored, kDpV0).ValueAt(L"//@frameApplicationTag"), L"TT\uFFFD7");
}

TEST_F(DataSet, BuildsEveryChannelWhoseStoredPropertiesCannotBeRead)
{
    const struct {
        std::wstring_view name;
        std::wstring_view sound;
        rig::Bytes damaged;
        std::wstring_view taken;
    } cases[] = {
        {L"protectedByChannelAssignment", L"0", StoredText(L"abc"), L"0"},
        {L"protectedByChannelAssignment", L"0", StoredText(L"2"), L"0"},
        {L"protectedByChannelAssignment", L"0", Hex("0B00FFFF"), L"0"},
        {L"frameApplicationTag", L"TT-7", StoredText(L"TT\xFFFF"), L"TT\uFFFD"},
        {L"tag", L"PARAMETER_ACT_TORQUE", StoredText(L"TQ\xFFFE"), L"TQ\uFFFD"},
        {L"tag", L"PARAMETER_ACT_TORQUE", StoredText(L"TQ/7"), L"PARAMETER_ACT_TORQUE"},
    };
    for (const auto& [name, sound, damaged, taken] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name) + L" " + std::wstring(taken)));
        const rig::Device& device = Start(Stage::Configured);
        ASSERT_TRUE(AssignTorqueChannel(device, L"TT-7"));
        rig::Bytes stored = device.Save();
        for (const std::wstring_view protocol : {kDpV0, kDpV1}) {
            stored = WithTorqueProperty(stored, protocol, name, sound, damaged);
        }
        frame->Calls().Clear();
        const rig::Device& restored = Load(stored);

        EXPECT_EQ(ChannelCount(restored), 10);
        EXPECT_EQ(restored.Parameters().SelectAll(L"//fdt:ChannelReference").size(), 10u);
        const std::wstring attribute = name == L"tag" ? L"//@fdt:tag" : L"//@" + std::wstring(name);
        EXPECT_EQ(ChannelParameters(restored, kDpV0).ValueAt(attribute), taken);
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    ElementsAre(testing::HasSubstr("Stored channel properties could not be read as they were")));
        // What the channel was built with is what it keeps.
        EXPECT_TRUE(SelectModule(restored, 2));
        EXPECT_TRUE(SelectModule(restored, 11));
        EXPECT_EQ(ChannelCount(restored), 10);
        EXPECT_EQ(frame->Calls().Count("OnErrorMessage"), 1u);
    }
}

TEST_F(DataSet, BuildsTheChannelsOfTheUsualModuleWhenTheStoredOneIsNotOffered)
{
    for (const std::wstring_view module : {L"999", L"0", L"14"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(module)));
        const rig::Device& device = Start(Stage::Configured);
        // Only a change puts the module configuration into the data set.
        ASSERT_TRUE(device.SetTagAndAddress(L"FV-101", L"17"));
        const rig::Device& restored =
            Load(WithItem(device.Save(), L"<DPV0Configuration", L"selModuleID=\"11\"",
                          Replacing(L"selModuleID=\"11\"", L"selModuleID=\"" + std::wstring(module) + L"\"")));

        EXPECT_EQ(ChannelCount(restored), 10);
        EXPECT_EQ(restored.Parameters().SelectAll(L"//fdt:ChannelReference").size(), 10u);
        EXPECT_EQ(Modules(restored).ValueAt(L"//Slot/@selModuleID"), L"11");
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    ElementsAre(testing::HasSubstr("The stored module configuration cannot be used")));
        EXPECT_FALSE(SelectModule(restored, std::stoi(std::wstring(module))));
    }
}

} // namespace

TEST_F(DataSet, AFrameMayWaitInsideItsHandlersForItsOtherThreadsThatTouchTheDataSet)
{
    // The failure of a load to read the stored parameters, which the frame hears of once it has given its container;
    // and the frame's own lock and unlock.
    const std::wstring model = L"<DeviceModel version=\"1\"";
    const rig::Bytes unreadable =
        WithItem(Start(Stage::Configured).Save(), L"<?xml", model, Replacing(model, L"<DeviceModel version=\"2\""));
    const auto load = [&](rig::Device& device) { device.Load(unreadable); };
    const auto lockAndUnlock = [](rig::Device& device) {
        device.InitNew();
        device.Config(rig::kPlanningEngineer);
        device.Save();
        ASSERT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
        EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
    };
    const std::pair<const char*, std::function<void(rig::Device&)>> rows[] = {
        {"OnErrorMessage", load}, {"LockDataSet", lockAndUnlock}, {"UnlockDataSet", lockAndUnlock}};
    for (const auto& [handler, provoke] : rows) {
        SCOPED_TRACE(handler);
        rig::Device& device = Start(Stage::Created);
        bool served = false;
        frame->During(handler, [&] { served = CallFromAnotherThread(device, TouchTheDataSet); });
        provoke(device);
        frame->Recover();
        EXPECT_TRUE(served);
    }
}
