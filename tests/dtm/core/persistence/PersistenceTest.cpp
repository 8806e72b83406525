/*
 * Checks how a DTM's data set is stored, from single typed values through keyed ones to whole
 * images. Expected bytes are built by hand from small helpers, which pins the stored format
 * independently of the code that writes it. An Instance plays both the DTM and its host: it
 * registers the items and records the calls and events that come back. The usual path is to change
 * an item or the status, publish to take an image, save it, then load it into a second Instance
 * and compare. The lock tests watch which calls reach the frame, and in which order.
 */
#include "dtm/core/persistence/InternalPersistenceAdapter.h"
#include "dtm/core/persistence/PersistenceManager.h"
#include "dtm/core/persistence/StreamWrapper.h"
#include "dtm/core/persistence/StringObject.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "platform/com/Object.h"
#include "platform/text/Format.h"
#include "rig/frame/ProjectStream.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/FakeHost.h"

#include <gmock/gmock.h>

#include <optional>
#include <thread>

using rig::Bytes;
using rig::ContentOf;
using rig::FailingMedium;
using rig::FullDisk;
using rig::Hex;
using rig::Join;
using rig::MakeStream;
using testing::ElementsAre;

namespace {

// EachVersionRestoresItsOwnFields looks for this name after a load, so the two must change
// together.
constexpr std::wstring_view kDeviceType = L"<FDT xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:DtmDeviceType>"
                                          L"<fdt:VersionInformation name='Valve'/></fdt:DtmDeviceType></FDT>";

// Gives the low 16 bits in little-endian order and two zero bytes, so it holds for values below
// 65536: 300 becomes 2C 01 00 00.
Bytes Number(std::size_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8), 0, 0};
}

// The prefix counts bytes, not characters, and no terminator follows: FV-101 becomes 0C000000 and
// 12 bytes. This relies on the two-byte wchar_t of Windows, and the range of Number allows at most
// 32767 characters.
Bytes String(std::wstring_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return Join({Number(2 * text.size()), Bytes(bytes, bytes + 2 * text.size())});
}

// The id has 36 characters, so a header takes 4 + 72 + 4 + 4 = 84 bytes. One of the load tests
// cuts off exactly that many to put another header in front.
Bytes Header(std::size_t version, std::size_t items)
{
    return Join({String(L"786733B6-1A38-4008-8279-35199C31106C"), Number(version), Number(items)});
}

// Sets the type tag alone on an empty variant, which gives values such as a BSTR that is null
// rather than empty.
com::Variant NullOf(VARTYPE type)
{
    com::Variant value;
    V_VT(value.Put()) = type;
    return value;
}

// An item that fails on demand: unreadable makes a load throw among its items, broken makes a
// publish throw. It never reports a change of its own.
struct FragileItem : IPersistence {
    void ReadFromXML(std::wstring_view) override
    {
        if (unreadable) {
            throw std::runtime_error("unreadable item");
        }
    }
    std::wstring WriteToXML() const override { return broken ? throw std::runtime_error("item") : L""; }
    bool IsModified() const override { return false; }
    void ResetModified() override {}

    bool broken = false;
    bool unreadable = false;
};

/// A DTM with two items.
struct Instance : FakeHost {
    // The wait limits how long a lock asked for on another thread stays for the frame's answer.
    // The test of refused locks passes 0 to get the refusal at once.
    explicit Instance(DWORD answerWaitMs = CPersistenceManager::kAnswerWaitMs) : manager(answerWaitMs)
    {
        // The manager is handed the adapter, so the adapter is initialized first.
        adapter.Initialize(type, *this);
        manager.Initialize(status, notification, container, *this, adapter);
    }

    bool Callback_IsDeviceTypeAccepted(const CDeviceType&) override { return accepts; }
    void Callback_InitializeDeviceType(const CDeviceType&) override
    {
        calls.Record(L"SetUp");
        // The order of registration is the order of the texts in the stream, so third, where it is
        // set, comes last.
        manager.RegisterPersistenceItem(first);
        manager.RegisterPersistenceItem(second);
        if (third) {
            manager.RegisterPersistenceItem(*third);
        }
    }
    void Callback_OnLibraryNotification(LibraryNotification event) override
    {
        // Noted before the throw, so the tests see the order of events and also that a throwing
        // hook makes no load or save fail.
        events.push_back(static_cast<int>(event));
        throw std::runtime_error("A failing hook stops nothing");
    }

    // Sets up a new DTM without a stream, through the same callback that a first load uses. The
    // published image is not saved yet, so the manager starts dirty. Emptying the log leaves a
    // test only its own calls.
    void InitNew()
    {
        type.ReadFromXML(kDeviceType);
        Callback_InitializeDeviceType(type);
        manager.Publish(false, true);
        calls.Take();
    }
    // Writes to a new stream each time, so the result is one image from its first byte. An
    // Instance that was neither set up nor loaded gives no bytes.
    Bytes Save(bool clearDirty = true)
    {
        const auto stream = MakeStream();
        manager.Save(stream.Get(), clearDirty);
        return ContentOf(*stream);
    }
    void Load(const Bytes& bytes) { manager.Load(MakeStream(bytes).Get()); }

    bool accepts = true;
    std::vector<int> events;
    CDeviceType type;
    CStringObject first;
    CStringObject second;
    // Not owned. It has to be set before the set-up runs, which is when it is registered; setting
    // it back to null later does not undo that.
    IPersistence* third = nullptr;
    CInternalPersistenceAdapter adapter;
    // Declared last and so destroyed first, before the items and the adapter that were handed to
    // it.
    CPersistenceManager manager;
};

// Starts from a DTM that is set up, unsaved and unlocked. The PersistenceLoadTest cases use bare
// Instances instead, because a first load does the set-up itself.
class PersistenceManagerTest : public testing::Test, protected Instance {
protected:
    PersistenceManagerTest() { InitNew(); }
};

} // namespace

TEST(StreamWrapperTest, ValuesHaveTheirStoredFormAndComeBack)
{
    // Each row starts with the variant type in two bytes. A text follows with its length in bytes,
    // terminator included, so abc gives (3 + 1) * 2 = 8. An empty text has length 2 and a null one
    // length 0 without a terminator, which keeps the two apart. A decimal is stored as text, here
    // the three characters of 2.5.
    const std::pair<com::Variant, const char*> rows[] = {
        {com::Variant(true), "0B00 FFFF"},
        {com::Variant(5), "0300 05000000"},
        {com::Variant(7).ConvertedTo(VT_UI1), "1100 07"},
        {com::Variant(2.5), "0500 0000000000000440"},
        {com::Variant(L"abc"), "0800 08000000 610062006300 0000"},
        {com::Variant(L""), "0800 02000000 0000"},
        {NullOf(VT_BSTR), "0800 00000000"},
        {com::Variant(), "0000 02000000 0000"},
        {com::Variant(2.5).ConvertedTo(VT_DECIMAL), "0E00 08000000 32002E003500 0000"},
        {NullOf(VT_UNKNOWN), "0D00 00000000000000000000000000000000"},
    };
    for (const auto& [value, bytes] : rows) {
        const auto written = MakeStream();
        CStreamWrapper(written).WriteVariant(value);
        EXPECT_EQ(ContentOf(*written), Hex(bytes)) << bytes;

        // The second pass is compared by bytes, which shows that the type survives as well: a
        // decimal is written as 0E00 again, not as the text that carried it.
        const auto again = MakeStream();
        CStreamWrapper(again).WriteVariant(CStreamWrapper(MakeStream(Hex(bytes))).ReadVariant());
        EXPECT_EQ(ContentOf(*again), Hex(bytes)) << bytes;
    }
    EXPECT_EQ(CodeOf([] { CStreamWrapper(MakeStream()).WriteVariant(NullOf(VT_NULL)); }), 522);
}

TEST(StreamWrapperTest, RefusesDamagedValuesAndStoredObjects)
{
    // The number is what GetDataSizeInBytes reports after the refusal. The first four texts have
    // an odd length, a length of 1 MB + 2, no terminator, and 8 bytes promised with 2 present;
    // they report 0. For the others it tells how far reading went: 18 is the type and the 16-byte
    // class id, so the object's own data was not touched.
    const std::pair<const char*, DWORD> rows[] = {
        {"0800 01000000 00", 0},
        {"0800 02001000 0000", 0},
        {"0800 04000000 6100 6100", 0},
        {"0800 08000000 6100", 0},
        {"08", 1},
        {"0300 0500", 4},
        {"0E00 04000000 7800 0000", 10},
        {"0840 04000000 7800 0000", 10},
        // No save could write a null value again.
        {"0100 02000000 0000", 2},
        // The class id of the XML parser, which is registered and can load itself from a stream.
        {"0D00 320F07F5 51C5 D311 89B90000F81FE221 3C612F3E", 18},
    };
    for (const auto& [bytes, position] : rows) {
        CStreamWrapper stream(MakeStream(Hex(bytes)));
        EXPECT_EQ(CodeOf([&] { stream.ReadVariant(); }), 522) << bytes;
        EXPECT_EQ(stream.GetDataSizeInBytes(), position) << bytes;
    }
}

TEST(StreamWrapperTest, ReportsAMissingOrFailingStream)
{
    // The constructor takes a null stream, and the first read reports it. The details carry the
    // HRESULT in signed decimal: -2147024809 is E_INVALIDARG, -2147467263 is E_NOTIMPL.
    EXPECT_EQ(CodeOf([] { CStreamWrapper(nullptr).ReadDWORD(); }), 528);
    EXPECT_EQ(FailureOf([] { CStreamWrapper(nullptr).ReadVariant(); }).GetDetails(), L"-2147024809");
    EXPECT_EQ(FailureOf([] { CStreamWrapper(com::Make<FullDisk>()).ReadDWORD(); }).GetDetails(), L"-2147467263");
}

TEST(StreamWrapperTest, WritesNoTextThatItWouldNotRead)
{
    // With its terminator, the longest text that a value may have fills 1 MB.
    constexpr std::size_t kLongest = 0x100000 / sizeof(wchar_t) - 1;
    // 0x100000 / 2 - 1 = 524287 characters.
    const com::Variant longest(std::wstring(kLongest, L'x'));
    const auto stream = MakeStream();
    CStreamWrapper(stream).WriteVariant(longest);
    EXPECT_EQ(CStreamWrapper(MakeStream(ContentOf(*stream))).ReadVariant().ToText().size(), kLongest);

    // One character more needs 1048578 bytes with its terminator. It is refused on writing, before
    // it can become data that no load would take.
    const com::Variant tooLong(std::wstring(kLongest + 1, L'x'));
    EXPECT_EQ(CodeOf([&] { CStreamWrapper(MakeStream()).WriteVariant(tooLong); }), 522);
}

TEST(RepositoryTest, SavesInKeyOrderAndLoadsOverWhatItHolds)
{
    CRepository repository;
    repository.SetItem(L"a", com::Variant(1));
    repository.SetItem(L"A", com::Variant(2));
    // GetItem throws for an unknown key, where FindItem gives an empty optional.
    EXPECT_THROW(repository.GetItem(L"missing"), std::runtime_error);

    // One entry, key a with the value 5. The key has its length in bytes but no terminator, unlike
    // the text of a variant.
    CStreamWrapper stored(MakeStream(Hex("01000000 020000006100 030005000000")));
    repository.Load(stored);
    // Loading replaces the value of a, leaves A as it was, and does not count as a change.
    EXPECT_FALSE(repository.IsModified());

    const auto stream = MakeStream();
    CStreamWrapper target(stream);
    repository.Save(target);
    // Keys that differ only in case are two entries, and they come out by character code: A (0x41)
    // before a (0x61), although a was set first.
    EXPECT_EQ(ContentOf(*stream), Hex("02000000 020000004100 030002000000 020000006100 030005000000"));
}

TEST_F(PersistenceManagerTest, SavesThePublishedImageInTheStoredFormat)
{
    status.dataSetState = DataSetState::AllDataLoaded;
    status.modifiedInDevice = true;
    manager.GetRepository().SetItem(L"x", com::Variant(5));
    first.SetValue(L"FV-101");
    manager.Publish(false, false);
    first.SetValue(L"not published");

    // Behind the header and the device type come the data-set state, 3 for AllDataLoaded, the
    // modified-in-device flag, the repository with its count, and one text per item. The value set
    // after Publish is absent, because Save writes the image that Publish took and not what the
    // items hold by now.
    const Bytes expected = Join({Header(4, 2), String(type.WriteToXML()), Hex("03000000 01000000"),
                                 Hex("01000000 020000007800 030005000000"), String(L"FV-101"), String(L"")});
    EXPECT_EQ(Save(), expected);
    EXPECT_EQ(manager.GetSizeMax(), expected.size());
    // Setting up and publishing raise no event; the one save raises 4 and then 5.
    EXPECT_THAT(events, ElementsAre(4, 5));
}

TEST_F(PersistenceManagerTest, StoresTheStateAndEveryItemAsOneMomentOfTheOfflineSet)
{
    // Among the items is the offline set, which its owner holds still while it gives the state.
    struct Held : IPersistence {
        explicit Held(const FakeStatus& status) : status(status) {}
        void ReadFromXML(std::wstring_view) override {}
        std::wstring WriteToXML() const override { return status.holding ? L"held" : L"loose"; }
        bool IsModified() const override { return false; }
        void ResetModified() override { resetLoose = !status.holding; }
        const FakeStatus& status;
        // Starts as true, so the test also fails if the item is never reset.
        bool resetLoose = true;
    } offlineSet(status);
    manager.RegisterPersistenceItem(offlineSet);
    status.dataSetState = DataSetState::ValidModified;
    manager.Publish(false, true);

    EXPECT_EQ(Save(), Join({Header(4, 3), String(type.WriteToXML()), Hex("01000000 00000000 00000000"), String(L""),
                            String(L""), String(L"held")}));
    EXPECT_FALSE(offlineSet.resetLoose) << "a change after the set was taken may pass for stored";
}

TEST_F(PersistenceManagerTest, LoadsTheStateAndEveryItemAsOneMomentOfTheOfflineSet)
{
    // The offline set goes in while its owner holds it still, and the state that the project stored with it too.
    struct Held : IPersistence {
        explicit Held(const FakeStatus& status) : status(status) {}
        void ReadFromXML(std::wstring_view) override { held = status.holding; }
        std::wstring WriteToXML() const override { return {}; }
        bool IsModified() const override { return false; }
        void ResetModified() override {}
        const FakeStatus& status;
        bool held = false;
    };
    // Serves only to put a third text into the stored image, which the loading DTM then hands to
    // its own third item.
    FragileItem third;
    manager.RegisterPersistenceItem(third);
    status.dataSetState = DataSetState::AllDataLoaded;
    manager.Publish(false, false);

    Instance dtm;
    Held offlineSet(dtm.status);
    dtm.third = &offlineSet;
    dtm.Load(Save());
    EXPECT_TRUE(offlineSet.held) << "the loaded set may be seen with the state of the one before";
    // State and flag arrive together in a single call, the modified-in-device flag second.
    EXPECT_THAT(dtm.calls.Get(L"Load"), ElementsAre(L"Load(allDataLoaded, 0)"));
}

TEST(PersistenceLoadTest, BesideAnItemThatCouldNotBeReadTheProjectKeepsItsStateUntilTheDTMHoldsAnother)
{
    // An item that writes back the text that it could not read: the set that the DTM holds in its place has a state
    // of its own, which the DTM tells, while the project keeps its state beside the text.
    struct Unread : IPersistence {
        void ReadFromXML(std::wstring_view xml) override { text = xml; }
        std::wstring WriteToXML() const override { return text; }
        bool IsModified() const override { return false; }
        void ResetModified() override {}
        bool KeepsUnreadText() const override { return text != L"own"; }
        // From here on KeepsUnreadText is false, so the item counts as one that holds a set of its
        // own.
        void DropUnreadText() override { text = L"own"; }
        std::wstring text;
    } unread;
    Instance dtm;
    dtm.third = &unread;
    // The state argument holds two fields of four bytes, the data-set state and the
    // modified-in-device flag. The zero after it is the count of an empty repository.
    const auto stored = [](std::wstring_view deviceType, const char* state, std::wstring_view item = L"other version") {
        return Join({Header(4, 3), String(deviceType), Hex(state), Number(0), String(L""), String(L""), String(item)});
    };
    dtm.Load(stored(kDeviceType, "03000000 00000000"));
    // State 3 is in the stream, but the DTM is given the default, since 3 belongs to the text that
    // the item could not read.
    EXPECT_THAT(dtm.calls.Get(L"Load"), ElementsAre(L"Load(default, 0)"));

    // Publish writes the device type through WriteToXML, so the images expected from here on hold
    // that text in place of the loaded one.
    const std::wstring deviceType = dtm.type.WriteToXML();
    dtm.manager.Publish(false, true);
    // The DTM's own state has not moved since the load, so the project's 3 stays in the image.
    EXPECT_EQ(dtm.Save(), stored(deviceType, "03000000 00000000"));
    // The state goes to another value and back. A comparison with the state at the load alone
    // would take the DTM for unchanged and write 3 again, so the change in between has to be
    // remembered.
    dtm.status.dataSetState = DataSetState::ValidModified;
    dtm.manager.Publish(false, true);
    dtm.status.dataSetState = DataSetState::Default;
    dtm.manager.Publish(false, true);
    EXPECT_EQ(dtm.Save(), stored(deviceType, "00000000 00000000")) << "once changed, the state is the DTM's";
    // A download of what the DTM holds: that the device holds it is true of the DTM's own set alone.
    dtm.status.dataSetState = DataSetState::AllDataLoaded;
    dtm.manager.Publish(false, true);
    // Publishing AllDataLoaded made the manager call DropUnreadText, so the item's own text now
    // stands beside state 3.
    EXPECT_EQ(dtm.Save(), stored(deviceType, "03000000 00000000", L"own"));
}

TEST(PersistenceLoadTest, EachVersionRestoresItsOwnFields)
{
    const Bytes repository = Hex("01000000 020000007800 030005000000");
    // The last number tells how much is restored: 1 the state, 2 also the modified-in-device flag,
    // 3 also the repository. An image without a header begins at the device type, format 9 is read
    // like format 4, and a flag of 7 counts as true.
    const std::tuple<Bytes, Bytes, int> rows[] = {
        {{}, {}, 0},
        {Header(1, 2), {}, 0},
        {Header(2, 2), Number(1), 1},
        {Header(3, 2), Join({Number(1), Number(7)}), 2},
        {Header(4, 2), Join({Number(1), Number(1), repository}), 3},
        {Header(9, 2), Join({Number(1), Number(1), repository}), 3},
    };
    for (const auto& [header, fields, restored] : rows) {
        const Bytes stored = Join({header, String(kDeviceType), fields, String(L"one"), String(L"two")});
        SCOPED_TRACE(rig::ToHex(header));
        Instance dtm;
        dtm.Load(stored);

        EXPECT_EQ(dtm.type.GetVerInfo_Name(), L"Valve");
        EXPECT_EQ(dtm.status.dataSetState == DataSetState::ValidModified, restored >= 1);
        EXPECT_EQ(dtm.status.modifiedInDevice, restored >= 2);
        EXPECT_EQ(dtm.manager.GetRepository().FindItem(L"x").has_value(), restored >= 3);
        EXPECT_EQ(dtm.second.GetValue(), L"two");
        EXPECT_THAT(dtm.events, ElementsAre(2, 3));
        EXPECT_FALSE(dtm.manager.IsDirty());
        // Nothing was published since the load, so Save returns the very bytes that were read,
        // with their old header and the flag of 7.
        EXPECT_EQ(dtm.Save(), stored);
    }
}

TEST(PersistenceLoadTest, ReadsNoMoreItemsThanAreStoredAndRegistered)
{
    Instance fewer;
    fewer.second.SetValue(L"default");
    fewer.Load(Join({Header(1, 1), String(kDeviceType), String(L"one"), String(L"not ours")}));
    // The header counts one item, so the second text is not read and the second item keeps its
    // value.
    EXPECT_EQ(fewer.second.GetValue(), L"default");

    Instance more;
    const Bytes known = Join({Header(1, 3), String(kDeviceType), String(L"one"), String(L"two")});
    more.Load(Join({known, String(L"three")}));
    // Three items are counted but only two are registered. The image kept from the load ends after
    // the second text, while its header still says 3.
    EXPECT_EQ(more.Save(), known);
}

TEST_F(PersistenceManagerTest, ReadsFromWhereTheStreamStandsOrRewindsItAtItsEnd)
{
    const Bytes stored = Save();

    const auto embedded = MakeStream(Join({Hex("AABBCC"), stored, Hex("DD")}));
    // Position 3 is just past the foreign bytes. The load has to take exactly the image and leave
    // the stream in front of DD, so that whatever follows in a container can be read next.
    embedded->Seek({.QuadPart = 3}, STREAM_SEEK_SET, nullptr);
    Instance middle;
    middle.manager.Load(embedded.Get());
    EXPECT_EQ(middle.Save(), stored);
    EXPECT_EQ(CStreamWrapper::GetDataSizeInBytes(*embedded), 3 + stored.size());

    const auto justWritten = MakeStream(stored);
    // Writing leaves a stream at its end, where a load would find nothing, so the load goes back
    // to the start.
    justWritten->Seek({}, STREAM_SEEK_END, nullptr);
    Instance end;
    end.manager.Load(justWritten.Get());
    EXPECT_EQ(end.Save(), stored);
}

TEST_F(PersistenceManagerTest, ARefusedLoadSetsNothingUpAndStillEnds)
{
    const Bytes stored = Save();
    Instance dtm;
    EXPECT_EQ(CodeOf([&] { dtm.manager.Load(nullptr); }), 528);
    EXPECT_EQ(CodeOf([&] { dtm.Load({}); }), 526);
    dtm.status.state = DTMState::Zombie;
    EXPECT_EQ(CodeOf([&] { dtm.Load(stored); }), 525);
    // The DTM is still a zombie, so 575 instead of 525 shows that a refused device type is
    // reported ahead of the state.
    dtm.accepts = false;
    EXPECT_EQ(CodeOf([&] { dtm.Load(stored); }), 575);

    // Each refused load raises the closing event 3 without the 2 that a successful load raises
    // before it.
    EXPECT_THAT(dtm.events, ElementsAre(3, 3, 3, 3));
    EXPECT_THAT(dtm.calls.Get(), ElementsAre());
    EXPECT_EQ(dtm.Save(), Bytes());
}

TEST_F(PersistenceManagerTest, AFailedLoadSetsNothingAndTheNextOneWorksAsOnAFreshObject)
{
    FragileItem unreadable;
    unreadable.unreadable = true;
    manager.RegisterPersistenceItem(unreadable);
    status.dataSetState = DataSetState::AllDataLoaded;
    manager.GetRepository().SetItem(L"key", com::Variant(L"value"));
    first.SetValue(L"one");
    second.SetValue(L"two");
    manager.Publish(false, false);
    const Bytes stored = Save();
    // Swaps the 84-byte header for one that counts two items. One of the failures below leaves the
    // unreadable item registered, and with a count of 2 the next load does not reach it.
    const Bytes withTwoItems = Join({Header(4, 2), Bytes(stored.begin() + 84, stored.end())});

    // Cut off in the second item, refused by the third, or holding a number that is no data-set state.
    Bytes unknownState = stored;
    // The state follows the header and the device type; its low byte goes from 3 to 4.
    unknownState.at(Header(4, 3).size() + String(type.WriteToXML()).size()) = 4;
    // Taking off 6 bytes removes the empty third text, which is just a length of 4 bytes, and the
    // last character of the second.
    const std::pair<Bytes, IPersistence*> failures[] = {
        {{stored.begin(), stored.end() - 6}, nullptr}, {stored, &unreadable}, {unknownState, nullptr}};
    for (const auto& [bytes, third] : failures) {
        Instance dtm;
        dtm.third = third;
        EXPECT_NE(CodeOf([&] { dtm.Load(bytes); }), 0);
        // The text of the first item is intact in all three streams, yet the item stays empty: a
        // load sets everything or nothing.
        EXPECT_EQ(dtm.first.GetValue(), L"");
        EXPECT_EQ(dtm.second.GetValue(), L"");
        EXPECT_FALSE(dtm.manager.GetRepository().FindItem(L"key").has_value());
        EXPECT_EQ(dtm.status.dataSetState, DataSetState::Default);
        EXPECT_TRUE(dtm.type.IsEmpty());
        EXPECT_TRUE(dtm.manager.IsDirty());
        EXPECT_EQ(dtm.manager.GetSizeMax(), 0u);

        // The set-up is the object's, once: it registered the items that the next load reads.
        dtm.third = nullptr;
        dtm.Load(withTwoItems);
        EXPECT_THAT(dtm.calls.Get(L"SetUp"), ElementsAre(L"SetUp()"));
        EXPECT_EQ(dtm.second.GetValue(), L"two");
        EXPECT_EQ(dtm.status.dataSetState, DataSetState::AllDataLoaded);
        EXPECT_FALSE(dtm.manager.IsDirty());
    }
}

TEST_F(PersistenceManagerTest, NoTruncatedStreamLoads)
{
    manager.GetRepository().SetItem(L"key", com::Variant(L"value"));
    first.SetValue(L"one");
    second.SetValue(L"two");
    manager.Publish(false, false);
    const Bytes stored = Save();

    // Tries each length from 0 to one byte short of the whole, so the cut falls at least once
    // inside each number and each text.
    for (auto end = stored.begin(); end != stored.end(); ++end) {
        Instance dtm;
        EXPECT_NE(CodeOf([&] { dtm.Load({stored.begin(), end}); }), 0) << stored.end() - end << " bytes missing";
    }
}

TEST_F(PersistenceManagerTest, AReloadSkipsTheSetUpAndIsDirty)
{
    // The fixture is set up already, so this load finds its items registered. Unlike a first load,
    // it leaves the manager dirty.
    Load(Save());
    EXPECT_THAT(calls.Get(L"SetUp"), ElementsAre());
    EXPECT_TRUE(manager.IsDirty());
}

TEST_F(PersistenceManagerTest, OnlyTheFirstLockAndTheLastUnlockReachTheFrame)
{
    // With the image saved, an unlock has no reason to ask for a save, which keeps the log to the
    // lock calls.
    Save();
    calls.Take();
    // An unlock without a lock must change nothing. If it took the count below zero, the next lock
    // would no longer be the first.
    manager.UnlockDataSet();
    EXPECT_TRUE(manager.LockDataSet());
    EXPECT_TRUE(manager.LockDataSet());
    manager.UnlockDataSet();
    EXPECT_THAT(calls.Take(), ElementsAre(L"Frame.LockDataSet()"));

    // The frame refuses from here on. A refused unlock still ends the lock on this side, so the
    // next lock asks the frame again, and a refused lock leaves nothing for the last unlock to
    // release.
    container.agrees = false;
    manager.UnlockDataSet();
    EXPECT_FALSE(manager.LockDataSet());
    manager.UnlockDataSet();
    EXPECT_THAT(calls.Take(),
                ElementsAre(L"Frame.UnlockDataSet()", testing::StartsWith(L"SignalError(DataSet cannot be unlocked."),
                            L"Frame.LockDataSet()"));
}

TEST_F(PersistenceManagerTest, TheLastUnlockOfAnUnsavedImageAsksForASaveAndUnlocksWithTheAnswer)
{
    // The fake frame answers without saving, as one that declines or fails.
    manager.LockDataSet();
    manager.UnlockDataSet();
    EXPECT_THAT(calls.Take(), ElementsAre(L"Frame.LockDataSet()", L"SignalSaveRequest()", L"Frame.UnlockDataSet()"));
    EXPECT_TRUE(manager.IsDirty());

    // One that locks again inside the request keeps the lock that it has, and unlocks it once.
    manager.LockDataSet();
    bool lockAgain = true;
    // The exchange lets only the first request lock again. That lock is counted without a call to
    // the frame, so the first unlock below releases nothing; the second finds the image still
    // unsaved, asks again and then unlocks.
    calls.onCall = [&](const std::wstring& call) {
        if (call == L"SignalSaveRequest()" && std::exchange(lockAgain, false)) {
            EXPECT_TRUE(manager.LockDataSet());
        }
    };
    manager.UnlockDataSet();
    manager.UnlockDataSet();
    EXPECT_THAT(calls.Take(), ElementsAre(L"Frame.LockDataSet()", L"SignalSaveRequest()", L"SignalSaveRequest()",
                                          L"Frame.UnlockDataSet()"));
}

TEST_F(PersistenceManagerTest, AFrameThatSavesInsideEveryCallIsUnlockedOnce)
{
    manager.LockDataSet();
    calls.Take();
    // SignalParameterChanged follows a save that worked. The save inside Frame.UnlockDataSet is
    // the delicate one: the lock is just being given up, and the save must not give it up a second
    // time.
    calls.onCall = [&](const std::wstring& call) {
        if (call != L"SignalParameterChanged()") {
            Save();
        }
    };
    manager.UnlockDataSet();
    EXPECT_THAT(calls.Take(),
                ElementsAre(L"SignalSaveRequest()", L"SignalParameterChanged()", L"Frame.UnlockDataSet()"));
}

TEST_F(PersistenceManagerTest, ALockThatCannotAwaitTheFramesAnswerToAnotherRequestIsRefused)
{
    // Asked for inside the frame's answer to the DTM's own request, which cannot come before it returns; and from
    // another thread that has no time to wait for the answer. The frame is asked once, and released once.
    Instance impatient(/*answerWaitMs*/ 0);
    impatient.InitNew();
    const std::pair<Instance*, bool> rows[] = {{this, false}, {&impatient, true}};
    for (const auto& [dtm, elsewhere] : rows) {
        // Empty until the inner attempt has returned, so the comparison with false also fails if
        // the attempt never ran.
        std::optional<bool> inside;
        bool asked = false;
        dtm->calls.onCall = [&](const std::wstring& call) {
            // The flag is set before the inner attempt, so a second request to the frame would
            // show up in the log instead of recursing.
            if (call != L"Frame.LockDataSet()" || std::exchange(asked, true)) {
                return;
            }
            if (elsewhere) {
                // Joined inside the frame's call, the thread holds up the very answer that it
                // would wait for, so its wait can only end by running out of time.
                std::thread([&] { inside = dtm->manager.LockDataSet(); }).join();
            } else {
                inside = dtm->manager.LockDataSet();
            }
        };
        // Saved first, so that the final unlock goes straight to the frame without a save request.
        dtm->Save();
        dtm->calls.Take();
        EXPECT_TRUE(dtm->manager.LockDataSet());
        dtm->manager.UnlockDataSet();
        EXPECT_EQ(inside, false) << elsewhere;
        EXPECT_THAT(dtm->calls.Take(), ElementsAre(L"Frame.LockDataSet()", L"Frame.UnlockDataSet()")) << elsewhere;
    }
}

TEST_F(PersistenceManagerTest, AsksForASaveOnlyWithTheLockAndSomethingUnsaved)
{
    // Empties the log, publishes with the first argument true, which lets the manager ask for a
    // save, and counts the requests.
    const auto requests = [&] {
        calls.Take();
        manager.Publish(true, false);
        return calls.Get(L"SignalSaveRequest").size();
    };
    EXPECT_EQ(requests(), 0u);
    const CDataSetLock lock(manager);
    EXPECT_EQ(requests(), 1u);
    Save();
    // The item holds this value already, so setting it changes nothing.
    second.SetValue(L"");
    EXPECT_EQ(requests(), 0u);

    second.SetValue(L"changed");
    // While another holds the lock, the change is neither asked for nor reported as dirty. It is
    // not lost either: the request comes once that lock is gone.
    manager.SetLockedByOther(L"ST1", true);
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(manager.IsDirty());
    manager.SetLockedByOther(L"ST1", false);
    EXPECT_EQ(requests(), 1u);
}

TEST_F(PersistenceManagerTest, AShortOrFailedWriteFailsTheSaveAndKeepsTheImageUnsaved)
{
    manager.LockDataSet();
    calls.Take();

    // FullDisk stops after 10 bytes, and the details give the shortfall. The other media fail with
    // an HRESULT, which the details give in signed decimal: STG_E_MEDIUMFULL, 0x80030070, is
    // -2147286928.
    const std::pair<com::Ptr<IStream>, std::wstring> media[] = {
        {com::Make<FullDisk>(), text::Format(L"10 of %u bytes copied", manager.GetSizeMax())},
        {com::Make<FailingMedium>(STG_E_MEDIUMFULL, 0), L"-2147286928"},
        {com::Make<FailingMedium>(STG_E_CANTSAVE, 0), L"-2147286781"},
        {com::Make<FailingMedium>(E_FAIL, 0), L"-2147467259"},
    };
    // Inside the save request, which the frame then answers: the failed saves unlock nothing, the answer does.
    calls.onCall = [&](const std::wstring& call) {
        if (call != L"SignalSaveRequest()") {
            return;
        }
        for (const auto& [medium, details] : media) {
            const CBaseException failure = FailureOf([&] { manager.Save(medium.Get(), true); });
            EXPECT_EQ(failure.GetErrorCode(), ErrorCode::StreamError) << details;
            EXPECT_EQ(failure.GetDetails(), details);
            EXPECT_THAT(calls.Get(L"Frame.UnlockDataSet"), ElementsAre()) << details;
        }
    };
    manager.UnlockDataSet();
    EXPECT_TRUE(manager.IsDirty());
    // No SignalParameterChanged appears, since no save succeeded, and the frame is not asked a
    // second time.
    EXPECT_THAT(calls.Get(), ElementsAre(L"SignalSaveRequest()", L"Frame.UnlockDataSet()"));
    EXPECT_THAT(events, ElementsAre(4, 5, 4, 5, 4, 5, 4, 5));
}

TEST_F(PersistenceManagerTest, NoReadThatFailsLoads)
{
    first.SetValue(L"one");
    manager.Publish(false, false);
    const Bytes stored = Save();

    // Lets the first call on the stream fail, then the second, and so on. The loop ends at the
    // first load that finishes before the failing call is reached; that one has to work, which
    // shows that each call a load makes was tried.
    for (int failing = 0;; ++failing) {
        Instance dtm;
        const auto medium = com::Make<FailingMedium>(STG_E_READFAULT, failing, stored);
        const int code = CodeOf([&] { dtm.manager.Load(medium.Get()); });
        if (medium->calls <= failing) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(dtm.first.GetValue(), L"one");
            break;
        }
        EXPECT_NE(code, 0) << "read " << failing << " of " << medium->calls;
    }
}

TEST_F(PersistenceManagerTest, ADataSetThatCouldNotBeLoadedIsNotSaved)
{
    // 0x80000 = 524288 characters, one more than the longest text that a value may have.
    manager.GetRepository().SetItem(L"key", com::Variant(std::wstring(0x80000, L'x')));
    EXPECT_EQ(CodeOf([&] { manager.Publish(false, false); }), 522);
    EXPECT_NE(CodeOf([&] { Save(); }), 0);
    EXPECT_TRUE(manager.IsDirty());

    manager.GetRepository().SetItem(L"key", com::Variant(L"short"));
    manager.Publish(false, false);
    Instance loaded;
    loaded.Load(Save());
    EXPECT_EQ(loaded.manager.GetRepository().GetItem(L"key").ToText(), L"short");
    EXPECT_FALSE(manager.IsDirty());
}

TEST_F(PersistenceManagerTest, AFailedPublishLosesNoChangeAndLeavesNoOldImageStandingForTheDataSet)
{
    FragileItem fragile;
    manager.RegisterPersistenceItem(fragile);
    Save();

    first.SetValue(L"new");
    fragile.broken = true;
    // The first item comes before the fragile one, so its text was already written when the throw
    // came. Its modified flag may be reset only once the whole image stands, or the next publish
    // would miss the change.
    EXPECT_ANY_THROW(manager.Publish(false, false));
    EXPECT_TRUE(first.IsModified()) << "a change that no image holds was taken for stored";
    // Neither the old image nor its size is the data set.
    EXPECT_ANY_THROW(manager.GetSizeMax());
    EXPECT_NE(CodeOf([&] { Save(); }), 0);
    EXPECT_TRUE(manager.IsDirty());

    // Once it can be written, a save writes it, without waiting for a publish.
    fragile.broken = false;
    // The failed publish left no image, so asking for the size builds a new one, and the save has
    // to match it.
    const DWORD size = manager.GetSizeMax();
    const Bytes stored = Save();
    EXPECT_EQ(stored.size(), size);
    EXPECT_FALSE(manager.IsDirty());
    Instance loaded;
    loaded.Load(stored);
    EXPECT_EQ(loaded.first.GetValue(), L"new");
}
