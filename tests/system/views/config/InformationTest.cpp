/*
 * Checks two views that show the actuator's identification and clock. The Profibus information
 * view is opened as a user would open it, and its tests compare the requests on the bus, the
 * decoded fields and the copying of the computer's time. The test view is put into a control made
 * by TestViewTest, whose Read and Write enter a record number, press the button and return the
 * lines listed or the writes that reached the actuator. Both views use the same ids for their
 * clock fields, so PaddedClock and ClockControl serve both.
 */
#include "gui-online/model/EditModel.h"
#include "platform/text/Encoding.h"
#include "platform/window/DeviceContext.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/views/status/StatusViewTest.h"
#include "ui/shell/control/Diagnosticview.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/views/config/ConfigViews.h"

#include <gmock/gmock.h>

namespace {

using namespace rig;

enum ClockControl { kCopy = 2969, kSystemTime = 2972, kDeviceTime = 2974 };

/// The actuator's clock in the padded form of the computer's.
std::string PaddedClock(const Bytes& clock)
{
    // Adding 100 and dropping the first digit keeps the leading zero: 5 becomes "105" and then
    // "05". A record that is too short makes at() throw.
    const auto two = [&](std::size_t at) { return std::to_string(100 + clock.at(at)).substr(1); };
    return two(1) + " /" + two(0) + " /" + std::to_string(NumberAt(clock, 2, 2)) + "  " + two(4) + " : " + two(5) +
           " : " + two(6);
}

using ProfibusInformationTest = StatusViewTest;

bool IsDisplayOnlyCheckBox(const win::WindowHandle& box)
{
    wchar_t kind[16]{};
    GetClassNameW(box.Hwnd(), kind, static_cast<int>(std::size(kind)));
    // The button types are numbers in the low bits of the style and not separate flags, so they
    // are masked and compared as a whole.
    return std::wstring_view(kind) == L"Button" && (box.Style() & BS_TYPEMASK) == BS_AUTOCHECKBOX &&
           (box.Style() & WS_DISABLED) != 0;
}

/// Whether a button draws this caption. It takes an ampersand for the mark of its access key and leaves it out.
testing::AssertionResult ShowsCaption(const win::WindowHandle& button, std::wstring_view caption)
{
    const win::ClientDc dc(button.Hwnd());
    // DrawText measures with the font selected in the device context, so the button's own has to
    // be selected before the widths can be compared.
    const win::Selection font(dc, button.Font());
    RECT drawn{};
    // With DT_CALCRECT nothing is drawn; only the rectangle is computed, after the ampersand rule.
    // A text "I&M1" would come out as "IM1" and be narrower than the caption, while "I&&M1" has
    // the right width.
    DrawTextW(dc, button.Text().c_str(), -1, &drawn, DT_CALCRECT | DT_SINGLELINE);
    if (drawn.right == win::MeasureText(caption, button.Font()).cx) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the caption " << text::ToUtf8(button.Text()) << " is not drawn as "
                                       << text::ToUtf8(caption);
}

TEST_F(ProfibusInformationTest, CallsForTheRecordAndShowsItWithTheClock)
{
    constexpr std::size_t kHardwareRevision = 52;
    constexpr std::size_t kSupported = 66;
    actuator.Patch(record::kIdentificationAndMaintenance, kHardwareRevision, Hex("0102"));
    // Bit n belongs to check box 313 + n. 801E has bits 1 to 4 and 15 set, which gives 314 to 317
    // and 328.
    actuator.Patch(record::kIdentificationAndMaintenance, kSupported, Hex("801E"));
    actuator.Set(record::kClock, Hex("1F0C07E9173B05"));
    Open(48);
    // The record is called for by a write, function 08 and index FDE8 (65000), and only then read.
    EXPECT_EQ(Traffic(6), "0/255=0800FDE8 0/255 79 81+82+16+26 79 .");
    EXPECT_EQ(Shown({236, 234, 246, 248, 237, 235, 247, 249}),
              "Dravelton|KV-PB-4410|K2204117|0x0102|7|0xF600|0x0001|0x0101");
    EXPECT_EQ(Shown({250, 251, 252, 253}), "V|2|4|1");
    EXPECT_EQ(Where(313, 328, [&](int id) { return user->IsChecked(id); }), (std::vector{314, 315, 316, 317, 328}));
    for (const auto& [id, caption] : {std::pair{313, L"Profile Specific I&M"},
                                      {314, L"I&M1"},
                                      {315, L"I&M2"},
                                      {316, L"I&M3"},
                                      {324, L"I&M11"},
                                      {328, L"I&M15"}}) {
        EXPECT_TRUE(ShowsCaption(user->Item(id), caption)) << id;
    }
    // Lists the boxes that are not of this kind, so an empty result covers all sixteen.
    EXPECT_EQ(Where(313, 328, [&](int id) { return !IsDisplayOnlyCheckBox(user->Item(id)); }), std::vector<int>{});
    // The actuator's time as read is shown without leading zeros, here 5 seconds. PaddedClock is
    // therefore of use only for the computer's form.
    EXPECT_EQ(user->Text(kDeviceTime), "12 /31 /2025  23 : 59 : 5");
}

TEST_F(ProfibusInformationTest, SetsTheClockToTheTimeThatIsShown)
{
    Open(48);
    // Six ticks cover the reads that follow the opening, as the traffic in the test before shows.
    user->Tick(6);
    const std::string shown = user->Text(kSystemTime);
    user->Click(kCopy);
    user->Tick();
    EXPECT_EQ(PaddedClock(actuator.Get(record::kClock)), shown);
    // After copying, the device field shows the very text of the computer's time, padding
    // included.
    EXPECT_EQ(user->Text(kDeviceTime), shown);
}

TEST_F(ProfibusInformationTest, CopiesTheClockOnlyOnceTheReadsAfterAnErrorHaveCome)
{
    Open(48);
    user->Tick(6);
    const std::string deviceTime = user->Text(kDeviceTime);
    bus->Answer("read", Reply::ErrorCode);
    user->TickUntil([&] { return !frame->Dialogs().empty(); });
    EXPECT_FALSE(user->IsEnabled(kCopy));
    // As if the view had left the button enabled.
    EnableWindow(user->Item(kCopy).Hwnd(), TRUE);
    user->Click(kCopy);
    EXPECT_EQ(user->Text(kDeviceTime), deviceTime);
    user->TickUntil([&] { return user->IsEnabled(kCopy); });
    // The click made too early is dropped and not kept for later: no write to the clock has gone
    // out by now either.
    EXPECT_EQ(actuator.Writes().Count(std::to_string(record::kClock.index)), 0U);
    EXPECT_EQ(user->Text(kDeviceTime), deviceTime);
}

TEST_F(ProfibusInformationTest, NamesNoOtherManufacturerAndCallsForTheRecordAgainAfterAnError)
{
    constexpr std::size_t kManufacturerId = 14;
    actuator.Patch(record::kIdentificationAndMaintenance, kManufacturerId, Hex("002A"));
    Open(48);
    bus->Answer("read 0/255", Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonYes");
    // The clock is read after the identification record, so a filled time field means that the
    // record has come as well.
    user->TickUntil([&] { return !user->Text(kDeviceTime).empty(); });
    EXPECT_EQ(Shown({236, 234}), "|KV-PB-4410");
    // The actuator may have been set up anew meanwhile, and its record is asked for as on activation.
    EXPECT_EQ(actuator.Writes().Count("0/255"), 2U);
}

/// No entry of the tree leads to the test view, so it gets a control of its own.
class TestViewTest : public StatusViewTest {
protected:
    // The ids of the test view's own fields; the clock's are in ClockControl.
    enum Control { kIndex = 1959, kData = 1960, kRead = 1962, kResults = 1963, kWrite = 1964 };
    using Listing = std::vector<std::wstring>;

    void SetUp() override
    {
        // Static, so that the identity outlives every control made from it.
        static const ControlIdentity identity{.progId = L"KestrovanePBGUI.Diagnosticview"};
        actuator.SetTypeCode(146);
        const auto control = com::Make<CDiagnosticviewBase>(identity, std::make_unique<CEditModel>(ConfigViews()));
        user = &OpenFunction(Start(Stage::Online), kOnlineFunction, static_cast<IDtmActiveXControl*>(control.Get()));
        // The control has to be hosted before it is told to show view 60, and the view has to
        // settle before a test uses its fields.
        control->Controller().ShowView(60);
        user->Settle();
    }

    // Returns the list as it stands right after the click. An index that the view does not read
    // gives an empty list.
    Listing Read(int index)
    {
        user->Item(kIndex).SetText(std::to_wstring(index));
        user->Click(kRead);
        const win::ListBox list(user->Item(kResults));
        Listing listing;
        for (int line = 0; line < list.Count(); ++line) {
            listing.push_back(list.ItemText(line));
        }
        return listing;
    }

    Lines Write(int index, std::wstring_view data)
    {
        // Drops earlier writes, so the answer holds only what this click sent. An empty answer
        // means that the view refused the input.
        actuator.Writes().Clear();
        user->Item(kIndex).SetText(std::to_wstring(index));
        user->Type(kData, data);
        user->Click(kWrite);
        return actuator.Writes().Texts();
    }
};

TEST_F(TestViewTest, SaysWhatItsFormSaysAndNoMore)
{
    // The matcher wants exactly these texts in any order, so a surplus word fails just as a
    // missing one does.
    EXPECT_THAT(Words(*user),
                testing::UnorderedElementsAre("This is Test View for verifying the device model parameters",
                                              "INDEX NO:", "READ REQUEST TO DEVICE",
                                              "Write Data:", "WRITE REQUEST TO DEVICE", "RSP:", "Time Synchronization",
                                              "System Date and Time:", "->", "Device Date and Time:"));
    for (const int callField : {1978, 1975, 1965}) {
        EXPECT_TRUE(user->IsShown(callField));
    }
}

TEST_F(TestViewTest, ListsARecordWithEachValueInItsOwnReading)
{
    // With a decimal comma in force, 2.5 has to be listed as "2,5".
    const DecimalComma locale;
    EXPECT_EQ(Read(10), Listing{L"DEADBAND:2,5"});
    EXPECT_EQ(Read(52), (Listing{L"CLOSE_TRQ_SETTING:80", L"OPEN_TRQ_SETTING:70", L"TRQ_BOOST_SETTING:4"}));
    EXPECT_EQ(Read(255).at(1), L"IM_ORDER_ID:KV-PB-4410");

    bus->Requests().Clear();
    // These lie just outside what can be read, which is 1 to 87 and 255. The view must turn them
    // away without a request on the bus.
    for (const int index : {0, 88, 254, 256}) {
        EXPECT_EQ(Read(index), Listing{});
    }
    EXPECT_EQ(bus->Requests().Count(), 0U);
}

TEST_F(TestViewTest, EveryIndexReadsTheRecordOfThatNumberAndCanListAllItsLines)
{
    SetTimeLimit(std::chrono::minutes(3));
    // The catalogue has no parameter for these, or for a part of them.
    constexpr int kUnknown[] = {31, 32, 39, 40, 41, 50, 57, 58, 59, 60, 86, 87};
    for (int index = 1; index <= 87; ++index) {
        if (std::ranges::count(kUnknown, index) > 0) {
            continue;
        }
        SCOPED_TRACE(index);
        bus->Requests().Clear();
        const Listing listing = Read(index);
        EXPECT_EQ(bus->Requests().Texts().at(0), "read " + std::to_string(index));
        // Record 79 is the only one in this range that is read without giving any line.
        EXPECT_EQ(listing.empty(), index == 79);
        for (const std::wstring& line : listing) {
            EXPECT_FALSE(line.ends_with(L"(not available)")) << line;
        }
    }
}

TEST_F(TestViewTest, WritesByTheKindOfTheIndex)
{
    // For a choice the data is a position in the list and not the value sent: position 3 is
    // written as 04. A number goes out as a float, so 2 becomes 40000000.
    EXPECT_EQ(Write(2, L"3"), Lines{"2 04"});
    EXPECT_EQ(Write(2, L"6"), Lines{});
    EXPECT_EQ(Write(5, L"2"), Lines{"5 40000000"});
    EXPECT_EQ(Write(5, L"200"), Lines{});
    EXPECT_EQ(Write(9, L"1"), Lines{});

    user->Type(1978, L"8");
    user->Type(1965, L"65001");
    // For 255 the bytes come from the call fields and not from the data: function 8, reserved byte
    // 0 and index 65001, which is FDE9.
    EXPECT_EQ(Write(255, L"0"), Lines{"0/255 0800FDE9"});
}

TEST_F(TestViewTest, WritesNoChoiceForDataThatIsNoPositionOfOne)
{
    // The emergency action, whose first choice nobody would choose by chance.
    for (const std::wstring_view data : {L"abc", L"", L" ", L"-1", L"256", L"300", L"1e309", L"nan", L"3.5", L"0,4"}) {
        EXPECT_EQ(Write(4, data), Lines{}) << text::ToUtf8(data);
    }
    EXPECT_EQ(Write(4, L"2"), Lines{"4 02"});

    // Nor does an index that is no whole number choose one.
    actuator.Writes().Clear();
    // The data field still holds the valid 2, so cutting the index to 4 would show up as another
    // "4 02".
    user->Item(kIndex).SetText(L"4.4");
    user->Click(kWrite);
    EXPECT_EQ(actuator.Writes().Count(), 0U);
}

TEST_F(TestViewTest, WritesNoCallWhileAFieldHoldsNoWholeNumberThatFits)
{
    // The function, the reserved byte and the index of the call.
    constexpr int kCallFields[] = {1978, 1975, 1965};
    const auto call = [&](const std::array<std::wstring_view, 3>& fields) {
        for (std::size_t field = 0; field < fields.size(); ++field) {
            user->Type(kCallFields[field], fields[field]);
        }
        return Write(255, L"0");
    };
    // A valid call comes first, so that there is one which a refused entry could wrongly repeat.
    EXPECT_EQ(call({L"8", L"0", L"65001"}), Lines{"0/255 0800FDE9"});

    // Each would send the call before once more, which the fields no longer show.
    constexpr std::array<std::wstring_view, 3> kRefused[] = {
        {L"abc", L"0", L"65001"}, {L"", L"0", L"65001"},    {L"300", L"0", L"65001"}, {L"-1", L"0", L"65001"},
        {L"8.4", L"0", L"65001"}, {L"1e1", L"0", L"65001"}, {L"8", L"256", L"65001"}, {L"8", L"x", L"65001"},
        {L"8", L"0", L"abc"},     {L"8", L"0", L""},        {L"8", L"0", L"70000"},   {L"8", L"0", L"1,5"},
        {L"8", L"0", L"65001.4"},
    };
    for (const auto& fields : kRefused) {
        EXPECT_EQ(call(fields), Lines{}) << text::ToUtf8(fields[0]) << ' ' << text::ToUtf8(fields[1]) << ' '
                                         << text::ToUtf8(fields[2]);
    }
    // A leading blank and a plus sign are still whole numbers and are accepted.
    EXPECT_EQ(call({L" 9", L"+0", L"65002"}), Lines{"0/255 0900FDEA"});
}

TEST_F(TestViewTest, ShowsTheClockAndSetsIt)
{
    EXPECT_EQ(user->Text(kDeviceTime), "11 /14 /2023  22 : 13 : 20");
    user->Click(kCopy);
    EXPECT_EQ(PaddedClock(actuator.Get(record::kClock)), user->Text(kSystemTime));
}

} // namespace
