/*
 * Checks the storage side of the device model: byte buffers, the two images of a parameter set,
 * lookups and comparisons between sets, and the reactions that a new value sets off. Four aliases
 * of one fixture sort the tests into groups, so they share its set, factory, services and call
 * log. A value comes in by Receive, as from the device, or by Enter, as from the user, and is read
 * back with ValueOf or BytesIn. Log entries pile up until Take fetches and removes them, so the
 * place of a Take decides what the next comparison covers.
 */
#include "tests/dtm/DeviceModel/ModelTest.h"
#include "tests/dtm/support/ImagesForTests.h"

#include "dtm/DeviceModel/parameters/references/ImageParameter.h"

#include <type_traits>
#include <typeinfo>
#include <utility>

using enum ValueType;

namespace {

using Buffer = ModelTest;
using Shadow = ModelTest;
using Memory = ModelTest;
using Reactions = ModelTest;

// Plays both roles, hook and listener, and writes to the same log as the control notifications, so
// a test can compare the order across all three. The log is held by reference and must outlive the
// object, which a parameter may own.
class RecordingHook : public IParameterHook, public IValueListener {
public:
    explicit RecordingHook(CallLog& calls) : m_calls(calls) {}

    void SetMenuBuilder(IMenuBuilder*) override { m_calls.Record(L"Hook.Menu"); }
    void OnRefresh() override { m_calls.Record(L"Hook.Refresh"); }
    void OnValueReceived() override { m_calls.Record(L"Hook.Received"); }
    void OnRefresh(ParameterId id, MemoryKey key) override { Hear(L"Listener.Refresh", id, key); }
    void OnValueReceived(ParameterId id, MemoryKey key) override { Hear(L"Listener.Received", id, key); }

private:
    void Hear(const wchar_t* event, ParameterId id, MemoryKey key)
    {
        m_calls.Record(event, {std::to_wstring(id), std::to_wstring(key)});
    }

    CallLog& m_calls;
};

TEST_F(Buffer, HoldsNumbersLeastSignificantByteFirst)
{
    CBinaryBuffer buffer;
    EXPECT_EQ(buffer.AppendInt16(0x1234), 0U);
    // An append returns the offset at which it wrote: the 2 bytes of the Int16 put this value at
    // 2, and its own 3 bytes put the double at 5.
    EXPECT_EQ(buffer.AppendInt24(-8388608), 2U);
    EXPECT_EQ(buffer.AppendDouble(2.5), 5U);
    // The double ends at 13, the current length, so this write has to extend the buffer to 16
    // bytes.
    buffer.WriteUInt24(0xABCDEF, 13);
    EXPECT_EQ(buffer.ToHexString(), L"34120000800000000000000440EFCDAB");

    EXPECT_EQ(buffer.ReadInt16(0), 0x1234);
    EXPECT_EQ(buffer.ReadInt24(2), -8388608);
    EXPECT_EQ(buffer.ReadUInt24(2), 8388608U);
    EXPECT_EQ(buffer.ReadDouble(5), 2.5);
    // Two bytes, CD AB, are left from offset 14, and the read takes the missing high bytes as
    // zero. A start at the very end is refused instead, as the next test shows.
    EXPECT_EQ(buffer.ReadInt32(14), 0xABCDU);
}

TEST_F(Buffer, IsUnchangedByWhatItRefuses)
{
    CBinaryBuffer buffer;
    buffer.FromHexString(L"01ab");
    EXPECT_EQ(FailureOf([&] { buffer.ReadInt8(2); }), L"Invalid index at CBinaryBuffer::Read");
    EXPECT_EQ(FailureOf([&] { buffer[2] = 1; }), L"Invalid index at CBinaryBuffer::operator[]");
    // One above the largest Int24, 8388607. Offset 0 is valid, so the value alone causes the
    // refusal.
    EXPECT_EQ(FailureOf([&] { buffer.WriteInt24(8388608, 0); }), L"Value is too large for Int24");
    EXPECT_EQ(FailureOf([&] { buffer.WriteUInt24(16777216, 0); }), L"Value is too large for UInt24");
    EXPECT_EQ(FailureOf([&] { buffer.EnsureSize(SIZE_MAX); }), L"No memory at CBinaryBuffer::EnsureSize");
    // The first byte, 02, is well formed, but it must not replace 01 before the bad digits are
    // found.
    EXPECT_EQ(FailureOf([&] { buffer.FromHexString(L"02zz"); }), L"Input format is not valid");
    EXPECT_EQ(buffer.ToHexString(), L"01AB");

    buffer.FromHexString(L"");
    EXPECT_EQ(buffer.ToHexString(), L"");
    EXPECT_EQ(FailureOf([] { CBinaryBuffer(4).ToHexString(); }), L"Input values are inconsistent");
}

// Only the owner of a set changes its images as wholes: the set itself hands them out to be read.
template <class Set>
concept HandsOutItsImages = requires(Set& set)
{
    // Inside a requires expression, a statement that does not compile makes the concept false
    // instead of breaking the build. A const reference returned by GetBuffer has this effect,
    // since nothing can be assigned through it.
    set.GetBuffer(ValueImage::Main) = CBinaryBuffer();
}
|| requires(Set& set)
{
    set.GetBufferAdministration();
};
static_assert(!HandsOutItsImages<IVirtualMemory>);

TEST_F(Shadow, EditsCommitsAndDeviceValuesNeverMoveTheStorage)
{
    CNumericParameter& number = Number(1, UInt32);
    ImagesOf(memory).CreateShadow();
    // Takes the raw addresses of both images, so a reallocation or an exchange of buffers shows
    // even when the bytes come out right.
    const auto storage = [&] {
        return std::pair(memory.GetBuffer(ValueImage::Main).GetData().data(),
                         memory.GetBuffer(ValueImage::Working).GetData().data());
    };
    const auto before = storage();

    Receive(1, L"01020304");
    EXPECT_EQ(storage(), before);
    Enter(number, L"5");
    ImagesOf(memory).RevertToShadow();
    ImagesOf(memory).AcceptChanges();
    EXPECT_EQ(storage(), before);
}

// RevertToShadow applies the edits to the main image, and AcceptChanges drops them: after an entry
// of 9 over 2, AcceptChanges brings back 2, while RevertToShadow leaves 09 in the applied bytes.
// Both return whether they changed anything.
TEST_F(Shadow, HoldsEditsUntilTheyAreCommittedOrDiscarded)
{
    Number(1, UInt8, L"1");
    CNumericParameter& edited = Number(2, UInt8, L"2");
    EXPECT_FALSE(ImagesOf(memory).AcceptChanges() || ImagesOf(memory).RevertToShadow());
    ImagesOf(memory).CreateShadow();
    EXPECT_FALSE(ImagesOf(memory).RevertToShadow());

    Enter(edited, L"9");
    // ValueOf reads the working image with the edit, BytesIn the main image, which still holds the
    // applied 2.
    EXPECT_EQ(ValueOf(2), L"9");
    EXPECT_EQ(BytesIn(edited), L"02");
    EXPECT_EQ(memory.GetModifiedParameterIds(), Ids{2});
    EXPECT_TRUE(ImagesOf(memory).AcceptChanges());
    EXPECT_EQ(ValueOf(2), L"2");
    EXPECT_FALSE(ImagesOf(memory).IsModified() || ImagesOf(memory).RevertToShadow());

    Enter(edited, L"9");
    EXPECT_TRUE(ImagesOf(memory).RevertToShadow());
    EXPECT_EQ(BytesIn(edited), L"09");
    EXPECT_FALSE(ImagesOf(memory).RevertToShadow()) << "a commit that changes nothing passes for a change";
}

TEST_F(Shadow, ADeviceValueReplacesAnEditEvenWhenItEqualsTheAppliedOne)
{
    CNumericParameter& number = Number(1, UInt8, L"2");
    ImagesOf(memory).CreateShadow();
    Enter(number, L"9");

    // The main image already holds 02. A test for change against it alone would skip the write and
    // leave the 9 in the working image.
    Receive(1, L"02");
    EXPECT_EQ(ValueOf(1), L"2");
    EXPECT_FALSE(ImagesOf(memory).IsModified());
}

TEST_F(Memory, ComparesItselfWithAnotherSet)
{
    CVirtualMemory other(nullptr, services, L"OfflineParameters", false);
    CParameterFactory otherFactory(other, nullptr);
    for (const ParameterId id : {3, 2, 1}) {
        otherFactory.CreateNumericParameter(id, L"", UInt8);
    }
    Number(3, UInt16);
    Number(2, UInt8).SetHandling(ParameterHandling::Write);
    Number(1, UInt8, L"1").SetHandling(ParameterHandling::Read);

    // Parameter 1 differs by its value. Parameter 3 was given no value in either set, but takes 2
    // bytes here and 1 there, which counts as a difference. The ids come out rising although they
    // were created in falling order.
    EXPECT_EQ(memory.GetDifferingParameterIds(other), (Ids{1, 3}));
    EXPECT_EQ(memory.GetReadableParameterIds(), (Ids{1, 3}));
    // The comparison needs each parameter of this set to exist in the other one. It throws for 4
    // instead of listing it.
    Number(4, UInt8);
    EXPECT_EQ(FailureOf([&] { memory.GetDifferingParameterIds(other); }), L"Parameter is unknown");
}

TEST_F(Memory, ReportsUnknownRepeatedAndValuelessParameters)
{
    Number(1, UInt8, L"1");
    // The second parameter with id 1 is reported but still added: a lookup by id finds the newer
    // one, while the list of ids keeps both.
    Number(1, UInt8, L"2");
    memory.AddParameter(std::make_unique<CImageParameter>(L"picture", memory, 2, L"valve.png"), 2);
    factory.CreateStringParameter(3, L"text", Ascii, 1);

    EXPECT_EQ(ValueOf(1), L"2");
    EXPECT_EQ(memory.GetParameterIds(), (Ids{1, 1, 2, 3}));
    EXPECT_EQ(memory.FindParameter(9), nullptr);
    EXPECT_EQ(FailureOf([&] { memory.GetPrimitiveParameter(9); }), L"Parameter is unknown");
    EXPECT_EQ(FailureOf([&] { memory.GetPrimitiveParameter(2); }), L"Parameter is not of type primitive");
    EXPECT_THROW(memory.GetNumericParameter(3), std::exception);
    // FindParameter(9) and GetNumericParameter(3) leave no entry here: the first answers with
    // null, the second just throws.
    EXPECT_EQ(services.log.Take(), (Calls{L"Error(Access violation!, The parameter ID 1 is used twice.)",
                                          L"Error(Access violation!, The parameter with the ID 9 was not found.)",
                                          L"Error(Type violation!, picture)"}));
}

TEST_F(Memory, FiltersNotificationsByParameterButNotByText)
{
    struct : INotificationFilter {
        bool Accepts(ParameterId id, const std::wstring& control) override { return id == 42 && control == L"other"; }
    } filter;
    memory.RegisterControl(L"other");
    memory.SetNotificationFilter(&filter);

    memory.NotifyChange(ParameterEvent::ValueSet, 7);
    // Text that reads as a number is treated as an id, so 0042 passes the filter as 42 and reaches
    // the control "other" alone. The text abc is no id and goes to both controls.
    memory.NotifyChangeText(ParameterEvent::ValueSet, L"0042");
    memory.NotifyChangeText(ParameterEvent::Refreshed, L"abc");
    EXPECT_EQ(calls.Take(), (Calls{L"NotifyControl(other, 100, 42)", L"NotifyControl(ui, 130, abc)",
                                   L"NotifyControl(other, 130, abc)"}));
}

TEST_F(Memory, TheSetsShareOneLockAndTheOnlineOneIsSelected)
{
    CVirtualMemory offline(nullptr, services, L"OfflineParameters", false);
    EXPECT_FALSE(sets.AddMemory(offline, kOnlineMemory));
    EXPECT_TRUE(sets.AddMemory(offline, kOfflineMemory));
    // Both sets answer with the same lock object, so whoever holds it for one holds it for the
    // other as well.
    EXPECT_EQ(&offline.GetLock(), &memory.GetLock());
    Number(1, UInt8);

    EXPECT_EQ(FailureOf([&] { sets.GetMemory(3); }), L"The parameter set is unknown.");
    // Only a transfer selects the offline set, through its owner.
    EXPECT_EQ(sets.GetSelectedMemory(), &memory);
    EXPECT_EQ(sets.GetSelectedKey(), kOnlineMemory);
    EXPECT_TRUE(sets.Contains(1));
    EXPECT_FALSE(offline.Contains(1));
}

// What a set hands out can only be read: the owner of a data set changes its values, by the road of its own.
template <class Got>
constexpr bool kOnlyToRead = std::is_const_v<std::remove_pointer_t<std::remove_reference_t<Got>>>;
// The trait strips a reference, then one pointer level, and tests what is left: const X& and const
// X* pass, but X* const does not, since its const belongs to the pointer.
static_assert(kOnlyToRead<decltype(std::declval<const IVirtualMemory&>().GetParameter(1))>);
static_assert(kOnlyToRead<decltype(std::declval<const IVirtualMemory&>().FindParameter(1))>);
static_assert(kOnlyToRead<decltype(std::declval<const IVirtualMemory&>().GetPrimitiveParameter(1))>);
static_assert(kOnlyToRead<decltype(std::declval<const IVirtualMemory&>().GetNumericParameter(1))>);
static_assert(kOnlyToRead<decltype(std::declval<const IVirtualMemory&>().GetEnumParameter(1))>);
static_assert(kOnlyToRead<decltype(std::declval<const CPrimitiveParameter&>().GetValueWrapper())>);
// Nor does the set itself hand out its images: only its maker holds them.
static_assert(!std::is_convertible_v<CVirtualMemory&, IParameterBufferAdministration&>);

TEST_F(Memory, OnlyASetWithoutOwnerIsChangedPastAnOwner)
{
    CVirtualMemory offline(nullptr, services, L"OfflineParameters", false);
    CVirtualMemory other(nullptr, services, L"ProfibusUserParameters", false);
    sets.AddMemory(offline, kOfflineMemory);
    sets.AddMemory(other, 3);
    CParameterFactory(other, nullptr).CreateNumericParameter(1, L"P1", UInt8);

    for (const MemoryKey owned : {kOnlineMemory, kOfflineMemory}) {
        EXPECT_THROW(sets.GetSetWithoutOwner(owned), std::logic_error) << owned;
    }
    // The address is the one that read access gives, so a change made through it reaches the set
    // and not a copy.
    EXPECT_EQ(&sets.GetSetWithoutOwner(3).GetParameterToChange(1), &other.GetPrimitiveParameter(1));
    EXPECT_EQ(FailureOf([&] { sets.GetSetWithoutOwner(4); }), L"The parameter set is unknown.");
    // Starting from the interface makes this a cast that is checked at run time, which the static
    // assertion above does not cover.
    EXPECT_THROW(
        static_cast<void>(dynamic_cast<IParameterBufferAdministration&>(static_cast<IVirtualMemory&>(offline))),
        std::bad_cast);
}

TEST_F(Reactions, ToAValueFromTheDevice)
{
    CNumericParameter& number = Number(1, UInt8);
    number.AddDependentParameter(Number(2, UInt8));
    // Clears the time stamp, so the comparison below proves that Receive dates the value even when
    // it stays 0.
    number.SetChangeTime({});
    Receive(1, L"00");
    EXPECT_EQ(calls.Take(), Calls{L"NotifyControl(ui, 100, 1)"});
    EXPECT_GT(number.GetChangeTime(), CParameterBase::TimeStamp());

    RecordingHook listener(calls);
    number.AddValueListener(listener);
    number.AddHook(std::make_unique<RecordingHook>(calls));
    // From 0 to 5 is a change: hook and listener come first, then 130 and 100 for the parameter
    // itself, and last 100 for its dependent.
    Receive(1, L"05");
    EXPECT_EQ(calls.Take(), (Calls{L"Hook.Received()", L"Listener.Received(1, 2)", L"NotifyControl(ui, 130, 1)",
                                   L"NotifyControl(ui, 100, 1)", L"NotifyControl(ui, 100, 2)"}));

    // The value is still 5, only marked invalid. The same bytes make it valid again and reach hook
    // and listener, but without a change there is no 130 and nothing for the dependent.
    number.InvalidateValue();
    Receive(1, L"05");
    EXPECT_EQ(calls.Take(), (Calls{L"Hook.Received()", L"Listener.Received(1, 2)", L"NotifyControl(ui, 100, 1)"}));
    EXPECT_TRUE(number.IsValueValid());
}

TEST_F(Reactions, NoneToAValueThatItsOwnerKeepsAside)
{
    class Aside : public IDeviceValueIntake {
    public:
        // The bytes arrive as a view, so their content is copied into a string here rather than
        // the view being kept.
        void Take(ParameterId, ByteView bytes) override { taken = text::ToHex(bytes); }
        std::wstring taken;
    } aside;
    CNumericParameter& number = Number(1, UInt8, L"2");
    number.SetChangeTime({});
    calls.Take();
    ImagesOf(memory).DivertDeviceValues(&aside);
    Receive(1, L"05");
    knowledge.TakeOver();

    EXPECT_EQ(aside.taken, L"05");
    EXPECT_EQ(ValueOf(1), L"2");
    EXPECT_EQ(number.GetChangeTime(), CParameterBase::TimeStamp()) << "a value that the set does not hold is dated";
    EXPECT_EQ(calls.Take(), Calls{});
}

TEST_F(Reactions, ToAnEditThatChangesTheValue)
{
    CNumericParameter& number = Number(1, UInt8);
    CNumericParameter& dependent = Number(2, UInt8);
    number.AddDependentParameter(dependent);
    number.AddHook(std::make_unique<RecordingHook>(calls));

    // 0 is already held, so this entry neither invalidates the dependent nor leaves anything in
    // the log.
    Enter(number, L"0");
    EXPECT_TRUE(dependent.IsValueValid());
    Enter(number, L"1");
    EXPECT_FALSE(dependent.IsValueValid());
    number.EnableHooks(false);
    Enter(number, L"2");
    EXPECT_EQ(calls.Take(), (Calls{L"Hook.Refresh()", L"NotifyControl(ui, 130, 1)", L"NotifyControl(ui, 130, 1)"}));
}

TEST_F(Reactions, HooksAreRunByTheSetAndOrderedByTheirKey)
{
    for (const ParameterId id : {1, 2, 3}) {
        Number(id, UInt8).SetSortKey(id);
    }
    ImagesOf(memory).GetParameterToChange(1).AddHook(std::make_unique<RecordingHook>(calls));
    ImagesOf(memory).GetParameterToChange(3).AddHook(std::make_unique<RecordingHook>(calls));
    ImagesOf(memory).GetParameterToChange(3).EnableHooks(false);

    memory.SetMenuBuilder(nullptr);
    memory.ActivateParameterHooks(false);
    EXPECT_EQ(calls.Take(), (Calls{L"Hook.Menu()", L"Hook.Refresh()", L"Hook.Received()"}));
    // The higher sort key comes first, hence 3 before 1. Parameter 3 stays in the list although
    // its hooks are switched off and did not run above.
    EXPECT_EQ(memory.GetHookedParameterIds(), (Ids{3, 1}));
}

TEST_F(Reactions, AValidatorObjectsUnlessItsFallbackIsAllowed)
{
    struct Objector : IParameterValidator {
        bool Check(const CPrimitiveParameter&, std::wstring& message) override
        {
            message = L"No.";
            return false;
        }
        bool Fallback(const CPrimitiveParameter&) override { return true; }
    };
    CNumericParameter& number = Number(1, UInt8);
    number.SetValidator(std::make_unique<Objector>());

    std::wstring message;
    EXPECT_FALSE(number.CheckValue(message));
    EXPECT_EQ(message, L"No.");
    // Fallback agrees from the start, yet its answer counts only once it is enabled here.
    number.EnableValidatorFallback(true);
    EXPECT_TRUE(number.CheckValue(message));
}

TEST_F(Reactions, AttributesAreAnnouncedOnlyOnRequest)
{
    CNumericParameter& number = Number(1, UInt8);
    number.SetLabel(L"silent");
    number.EnableChangeNotification(true);
    number.SetCategory(ParameterCategory::Input);
    number.AddRange(0, 1);
    number.SetVisible(false);
    number.SetRangeMaximum(2);
    // Four setters follow the switch, but two notifications come of them. SetLabel ran before it
    // and adds none.
    EXPECT_EQ(calls.Take(), Calls(2, L"NotifyControl(ui, 110, 1)"));
}

TEST_F(Reactions, TheUnitFollowsItsParameterUnlessThereIsAKey)
{
    CNumericParameter& number = Number(1, UInt8);
    EXPECT_EQ(number.GetUnit(), L"");
    number.SetUnitParameter(&Number(2, UInt8, L"32"));
    EXPECT_EQ(number.GetUnit(), L"32");
    number.SetUnitParameter(factory.CreateEnumParameter(3, L"unit", Enum8));
    EXPECT_EQ(number.GetUnit(), L"Unknown value");
    // The unit parameter stays attached, but a key takes precedence over it.
    number.SetUnitKey(L"hex");
    EXPECT_EQ(number.GetUnit(), L"hex");
}

} // namespace
