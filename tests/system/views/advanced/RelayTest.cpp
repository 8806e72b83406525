/*
 * Tests drive the relay view through its real window controls against a simulated actuator, and
 * check both the cell texts and the bus traffic. The fixture opens the view, waits until Apply is
 * enabled, and edits cells by clicking into a grid and using the editor that takes the focus. The
 * tests then compare whole records, so a byte that the user did not change counts as much as one
 * that was. Actuator data and bus errors are set up before the step that makes the view read them.
 * Edits, polling, reconnection and writes by others are combined to pin down which value wins.
 */
#include "platform/com/File.h"
#include "platform/com/Module.h"
#include "rig/common/Ask.h"
#include "rig/user/Input.h"
#include "tests/system/views/status/StatusViewTest.h"

#include <gmock/gmock.h>

namespace {

using namespace rig;

// The tests also use bare control numbers: 653 and 654 choose Enabled or Disabled for the first
// and second board, 650 is shown with the standard relays, and 651 when only the first board is
// fitted.
enum Control { kBoard1 = 1, kBoard2 = 2, kRetrieve = 643, kApply = 644, kMonitorList = 652 };
// The values index both the texts that Row returns and the click positions in ClickCell, so their
// order has to match the grid from left to right.
enum Column { kLabel, kState, kFunction, kContact, kPosition, kStart, kStop };

// 42480000 is 50.0F, so this is function 1, contact 1 and 50 for position, start and stop: 2 + 3 *
// 4 = 14 bytes, the size of one output.
const Bytes kClosedRelay = Hex("01 01 42480000 42480000 42480000");
/// Function, contact type, position, start and stop.
constexpr std::size_t kOutputBytes = 14;

/// Has a DTM speak a language that knows these words, for the length of a test.
class Translation {
public:
    Translation(const rig::Device& device, std::initializer_list<std::pair<std::string, std::string>> words)
        : m_device(device)
    {
        // Edits are made in a copy and written only when complete. A missing key makes find return
        // npos and insert throw, which leaves the file on disk as it was.
        std::string file = m_original;
        file.insert(file.find("</languages>"), R"(<language lcid="1031" code="de"/>)");
        for (const auto& [key, word] : words) {
            // The closing quote is part of the search, so "Position" cannot match a longer key
            // that begins with it. The word goes in just before the </text> that follows the key.
            file.insert(file.find("</text>", file.find("key=\"" + key + '"')),
                        R"(<locale code="de">)" + word + "</locale>");
        }
        win::WriteWholeFile(m_path, file);
        // 1031 has to equal the lcid inserted above; the destructor goes back to 1033.
        EXPECT_TRUE(Ask(m_device.Dtm(), &IDTMBaseServices::SetItem, L"SetLanguage", L"1031"));
    }

    // A failure here fails the test instead of ending the program.
    ~Translation()
    {
        EXPECT_NO_THROW(win::WriteWholeFile(m_path, m_original));
        EXPECT_NO_THROW(Ask(m_device.Dtm(), &IDTMBaseServices::SetItem, L"SetLanguage", L"1033"));
    }

private:
    // Only a reference is kept, and the destructor still uses it, so the device has to outlive
    // this object.
    const rig::Device& m_device;
    // Must stay declared before m_original, whose initializer reads the file at this path; members
    // are initialized in order of declaration.
    const std::filesystem::path m_path = com::Module::Path(nullptr).parent_path() / L"XML" / L"Language.xml";
    const std::string m_original = win::ReadWholeFile(m_path);
};

// Rows 1 to 4 of a grid are relays and row 5 of the first is the monitor relay. Records 73 and 74
// start with an enable byte, followed by four outputs of 14 bytes from offset 1; in 73 the monitor
// conditions follow as a U32 at 1 + 4 * 14 = 57. Record 72 has no enable byte, so its first output
// starts at 0.
class RelayTest : public StatusViewTest {
protected:
    // The boards are option bits: 0x04 is the first board, and 0x0C is both.
    void OpenAndRead(int typeCode, std::uint32_t boards)
    {
        Open(68, typeCode, boards);
        AwaitSettings();
    }

    // Apply stays disabled until the last read of the opening sequence is done, so its state
    // serves as the sign that the rows are complete.
    void AwaitSettings()
    {
        user->TickUntil([&] { return user->IsEnabled(kApply); });
    }

    /// The cells of a row with "|" between them, and "~" before those that are grey.
    std::string Cells(int grid, int row) const
    {
        std::string cells;
        for (const std::string& cell : Row(grid, row)) {
            cells += (cell.ends_with("(pale grey)") ? "|~" : "|") + WithoutColour(cell);
        }
        // Drops the "|" that the loop puts before the first cell. A row without cells would make
        // substr throw.
        return cells.substr(1);
    }

    /// Anything said after the colour stays.
    static std::string WithoutColour(const std::string& cell)
    {
        // Cuts at the last "(" and also removes the space before it: "60 (pale grey)" has it at 3,
        // so two characters remain. The max with 1 keeps the subtraction from wrapping when "("
        // comes first, which gives an empty text.
        return cell.ends_with(')') ? cell.substr(0, std::max<std::size_t>(cell.rfind('('), 1) - 1) : cell;
    }

    /// Answers the editor that the click has opened, if any.
    win::WindowHandle ClickCell(int grid, int row, Column column)
    {
        // One x coordinate per Column, in the same order. Rows are 24 high, so row 3 is clicked at
        // y = 3 * 24 + 12 = 84.
        constexpr int kCentres[] = {50, 220, 320, 560, 670, 740, 850};
        const win::WindowHandle table = user->Item(grid);
        Click(table, {kCentres[column], row * 24 + 12});
        // An editor is recognized as a child of the grid that holds the focus. IsChild is false
        // for the grid itself, so a cell that cannot be edited gives nullptr.
        return IsChild(table, GetFocus()) ? GetFocus() : nullptr;
    }

    // The Return key commits the entry. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test goes on.
    void Type(int grid, int row, Column column, std::wstring_view text)
    {
        const win::WindowHandle editor = ClickCell(grid, row, column);
        ASSERT_TRUE(editor.Exists());
        TypeOver(editor, text);
        PressKey(editor, VK_RETURN);
    }

    // Needs a cell whose editor is a combo box. The selection takes effect with the Return key;
    // Escape would be the way to leave without choosing.
    void Choose(int grid, int row, Column column, std::wstring_view text)
    {
        const win::ComboBox list(ClickCell(grid, row, column));
        list.Select(list.Find(text).value());
        PressKey(list, VK_RETURN);
    }

    win::ListBox MonitorList() const { return user->Item(kMonitorList).Hwnd(); }

    /// The words of the labels that the view shows, in the order in which it has them.
    Lines Labels() const
    {
        Lines labels;
        // Walks the direct children only, in Z order. A class name longer than the buffer is
        // truncated, which cannot turn it into "Static".
        for (HWND child = GetWindow(user->View(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16]{};
            GetClassNameW(child, name, std::size(name));
            if (std::wstring_view(name) == L"Static" && IsWindowVisible(child)) {
                labels.push_back(text::ToUtf8(win::WindowHandle(child).Text()));
            }
        }
        return labels;
    }

    // Both bounds count: the list has entries 0 to 4, and entry n stands for bit n of the
    // conditions.
    std::vector<int> MonitorConditions() const
    {
        return Where(0, 4, [&](int item) { return MonitorList().IsSelected(item); });
    }
};

TEST_F(RelayTest, BothBoardsAreReadOnceAndTheirStatesWithEveryBanner)
{
    Open(68, 9, 0x0C);
    EXPECT_FALSE(user->IsEnabled(kApply) || user->IsEnabled(kRetrieve));
    // Until they are read, the relays' rows hold only their names, and only the state is grey.
    EXPECT_EQ(Cells(kBoard1, 3), "R3|~|||||");
    EXPECT_EQ(Cells(kBoard2, 4), "R8|~|||||");
    EXPECT_EQ(Cells(kBoard1, 5), "RM|~|RM SETTINGS|~|~|~|~");
    EXPECT_FALSE(ClickCell(kBoard2, 4, kFunction).Exists());
    EXPECT_FALSE(ClickCell(kBoard1, 5, kFunction).Exists());
    EXPECT_TRUE(user->IsShown(kMonitorList));
    // The click has to come first in this expression, because it is what closes the list that the
    // previous click opened. It returns no editor, so IsShown is evaluated as well.
    EXPECT_FALSE(ClickCell(kBoard1, 5, kFunction).Exists() || user->IsShown(kMonitorList));
    EXPECT_TRUE(user->IsShown(653) && user->IsShown(654) && user->IsEnabled(653) && user->IsEnabled(654));
    EXPECT_EQ(Shown({653, 654}), "|");
    EXPECT_EQ(Traffic(5), "38 73 29 27 74");
    // Besides the banner, the boards' labels and the notes, there are no words.
    EXPECT_THAT(Labels(), testing::ElementsAre("Digital Board Configuration", "Active Alarms:", "Alarm:",
                                               "Enable/Disable:", "Enable/Disable:", "NOTE :-", "*ST - Start Position",
                                               "For - Pos Range Open ( ST <  SP )", "*SP - Stop Position",
                                               "For - Pos Range Close ( ST >  SP )"));
    EXPECT_EQ(Cells(kBoard1, 3), "R3|~De-Energized|Position|Open|75|~ |~ ");
    EXPECT_EQ(Cells(kBoard1, 5), "RM|~De-Energized|RM SETTINGS|~|~|~|~");
    EXPECT_EQ(Cells(kBoard2, 4), "R8|~Energized|Pos Range Open|Open|~50|30|60");
    EXPECT_EQ(Shown({653, 654}), "Enabled|Enabled");

    Type(kBoard1, 3, kPosition, L"60");
    // Bit 2 belongs to the third relay, so R3 becomes energized and R8 loses its state.
    actuator.Set(29, U16(0x0004));
    actuator.SetFaults(0x0001);
    // Neither 73 nor 74 appears again: only states and banner are polled, and so the typed 60 is
    // still there afterwards.
    EXPECT_EQ(Traffic(13), "81+82+16+26 29 27 . . . . . . . . . 81+82+16+26");
    EXPECT_EQ(Cells(kBoard1, 3), "R3|~Energized|Position|Open|60|~ |~ ");
    EXPECT_EQ(Cells(kBoard1, 5), "RM|~Energized|RM SETTINGS|~|~|~|~");
    EXPECT_EQ(Cells(kBoard2, 4), "R8|~De-Energized|Pos Range Open|Open|~50|30|60");
}

TEST_F(RelayTest, ApplyWritesTheWholeBoardAndReadsItBack)
{
    actuator.Set(73, Join({U8(1), Repeat(kClosedRelay, 4), U32(0)}));
    OpenAndRead(9, 0x04);
    EXPECT_TRUE(user->IsShown(651));
    EXPECT_FALSE(user->IsEnabled(kBoard2) || user->IsEnabled(654));

    // Stop has no editor while the function is Closed. The range function must therefore be chosen
    // before start and stop can be typed.
    EXPECT_FALSE(ClickCell(kBoard1, 1, kStop).Exists());
    Choose(kBoard1, 1, kFunction, L"Pos Range Open");
    Choose(kBoard1, 1, kContact, L"Open");
    Type(kBoard1, 1, kStop, L"80");
    Type(kBoard1, 1, kStart, L"20");
    MonitorList().SetSelected(2, true);
    MonitorList().SetSelected(4, true);
    user->Click(kApply);
    // Function 2F with contact 02 (Open), position 50, start 20 and stop 80. Conditions 2 and 4
    // give 0x04 + 0x10 = 0x14.
    const Bytes written = Join({Hex("01 2F 02 42480000 41A00000 42A00000"), Repeat(kClosedRelay, 3), U32(0x14)});
    // Each Apply reads the record before writing it, and then reads it back along with the states.
    EXPECT_EQ(Traffic(5), "73 73=" + ToHex(written) + " 73 29 27");
    EXPECT_TRUE(user->IsEnabled(kApply));
}

TEST_F(RelayTest, EntriesAreLimitedAndTravelWithADecimalPoint)
{
    const DecimalComma locale;
    OpenAndRead(9, 0x0C);
    const auto enter = [&](int grid, int row, Column column, std::wstring_view text) {
        Type(grid, row, column, text);
        return WithoutColour(Row(grid, row)[column]);
    };
    EXPECT_EQ(enter(kBoard1, 3, kPosition, L"150"), "100");
    EXPECT_EQ(enter(kBoard1, 3, kPosition, L"12,5"), "12,5");
    // A text that is no number of this locale gives way to the number that the cell held.
    for (const wchar_t* text : {L"abc", L"", L"1.5", L"1,0,0", L"12,5-", L"(7)"}) {
        EXPECT_EQ(enter(kBoard1, 3, kPosition, text), "12,5") << text::ToUtf8(text);
    }
    // With Pos Range Open the start may not pass the stop, so 80 is cut to R8's stop of 60.
    EXPECT_EQ(enter(kBoard2, 4, kStart, L"80"), "60");
    EXPECT_EQ(enter(kBoard2, 4, kStart, L"12,3"), "12,3");
    // Close turns the limit round: with start 12,3 and stop 60, the stop is brought down to 12,3.
    Choose(kBoard2, 4, kFunction, L"Pos Range Close");
    user->Pick(654, 0);
    user->Click(kApply);
    AwaitSettings();

    // R3's position lies at 1 + 2 * 14 + 2 = 31. R8's stop, checked below, lies at 1 + 3 * 14 + 2
    // + 4 + 4 = 53.
    EXPECT_EQ(FloatAt(actuator.Get(73), 31), 12.5F);
    EXPECT_EQ(actuator.Get(74).front(), 0);
    EXPECT_EQ(FloatAt(actuator.Get(74), 53), 12.3F);
    EXPECT_EQ(Cells(kBoard2, 4), "R8|~Energized|Pos Range Close|Open|~50|12,3|12,3");
}

TEST_F(RelayTest, ATranslationChangesNeitherWhatCanBeEditedNorWhatIsWritten)
{
    Open(4, 9, 0x0C);
    const Translation german(
        *device,
        {{"Position", "Stellung"}, {"Pos Range Open", "Bereich auf"}, {"Enabled", "Aktiv"}, {"Disabled", "Inaktiv"}});
    // The relay view is opened only now, after the language has been switched, so that it is built
    // with the German words.
    user->Open(68);
    AwaitSettings();
    EXPECT_EQ(Shown({653, 654}), "Aktiv|Aktiv");
    EXPECT_EQ(WithoutColour(Row(kBoard1, 3)[kFunction]), "Stellung");
    Type(kBoard1, 3, kPosition, L"60");
    Type(kBoard2, 4, kStart, L"20");
    user->Click(kApply);
    AwaitSettings();
    // "Aktiv" must still be written as 1, and the start of R8 must still be editable although its
    // function has another name; that start lies at 1 + 3 * 14 + 2 + 4 = 49.
    EXPECT_EQ(actuator.Get(73).front(), 1);
    EXPECT_EQ(FloatAt(actuator.Get(73), 31), 60);
    EXPECT_EQ(FloatAt(actuator.Get(74), 49), 20);
}

TEST_F(RelayTest, AnAdvancedActuatorHasFourStandardRelays)
{
    Open(68, 146, 0x04);
    const Bytes before = actuator.Get(72);
    EXPECT_EQ(Traffic(4), "38 72 29 27");
    EXPECT_EQ(user->Text(646), "Standard Relays");
    EXPECT_EQ(Cells(kBoard1, 3), "S3|~De-Energized|Position|Open|25|~ |~ ");
    EXPECT_EQ(Cells(kBoard1, 5), "SM|~De-Energized|SM SETTINGS|~|~|~|~");
    EXPECT_FALSE(user->IsEnabled(653));
    EXPECT_TRUE(user->IsShown(650));
    EXPECT_EQ(user->Text(650), " ");
    user->Click(kApply);
    // With nothing changed, the record goes out byte for byte as it was read.
    EXPECT_EQ(Traffic(3), "72 72=" + ToHex(before) + " 72");
}

TEST_F(RelayTest, WithoutTheFirstBoardOnlyTwoSwitchesAreLeft)
{
    // The board is taken out after the actuator has been identified.
    Open(68, 9, 0x04);
    // Has to happen before the settings are awaited, since the view then falls back to record 72
    // and to two rows.
    actuator.SetNumber(field::kHardwareOptions, 0);
    AwaitSettings();
    const Bytes before = actuator.Get(72);
    EXPECT_TRUE(user->IsShown(650));
    EXPECT_EQ(Cells(kBoard1, 2), "S2|~De-Energized|Opened|Close|~50|~ |~ ");
    EXPECT_EQ(Cells(kBoard1, 3), "~|~|~|~|~|~|~");
    EXPECT_FALSE(ClickCell(kBoard1, 3, kFunction).Exists());
    user->Click(kApply);
    // The rows left blank still have their bytes in the record, and these must be sent back
    // unchanged.
    EXPECT_EQ(Traffic(3), "72 72=" + ToHex(before) + " 72");
}

TEST_F(RelayTest, AFunctionThatTheActuatorLacksIsNeitherShownNorOfferedNorOverwritten)
{
    constexpr std::size_t kR1 = 1;
    constexpr std::size_t kR2 = kR1 + kOutputBytes;
    // 50 is a function code for which the view has no name.
    actuator.Patch(73, kR1, U8(50));
    OpenAndRead(9, 0x04);
    EXPECT_EQ(Cells(kBoard1, 1), "R1|~De-Energized|Not shown here|Open|~50|~ |~ ");
    const win::ComboBox list(ClickCell(kBoard1, 2, kFunction));
    EXPECT_EQ(list.Count(), 40);
    PressKey(list, VK_ESCAPE);

    // Set elsewhere while the view shows the relay's earlier function.
    actuator.Patch(73, kR2, U8(50));
    user->Click(kRetrieve);
    AwaitSettings();
    EXPECT_EQ(Cells(kBoard1, 2), "R2|~De-Energized|Not shown here|Open|~50|~ |~ ");
    Bytes expected = actuator.Get(73);
    Choose(kBoard1, 1, kContact, L"Close");
    // Close is contact 1. Only this byte may differ; the unnamed function 50 in the byte before it
    // has to survive the edit of its row.
    expected[kR1 + 1] = 1;
    user->Click(kApply);
    EXPECT_EQ(Traffic(2), "73 73=" + ToHex(expected));

    Choose(kBoard1, 2, kFunction, L"Opened");
    EXPECT_EQ(Cells(kBoard1, 2), "R2|~De-Energized|Opened|Open|~50|~ |~ ");
}

TEST_F(RelayTest, ApplySendsTheChosenFunctionAndEveryOtherRowAsItWasRead)
{
    constexpr std::size_t kS1 = 0;
    constexpr std::size_t kS2 = kS1 + kOutputBytes;
    constexpr std::size_t kS4 = kS2 + 2 * kOutputBytes;
    // A range whose start of 80 lies above its stop of 60, which the view would not let a user
    // enter under this function.
    const Bytes reversedRange = Join({U8(47), U8(1), F32(50), F32(80), F32(60)});
    Open(68, 146, 0x04);
    actuator.Patch(72, kS1, reversedRange);
    actuator.Patch(72, kS4, U8(41));
    AwaitSettings();
    EXPECT_EQ(Cells(kBoard1, 4), "S4|~De-Energized|Network Communication Loss|Open|~50|~ |~ ");

    Bytes expected = actuator.Get(72);
    Choose(kBoard1, 2, kFunction, L"Network Communication Loss");
    expected[kS2] = 41;
    user->Click(kApply);
    // S1 still goes out with its reversed range, because the user has touched only S2.
    EXPECT_EQ(Traffic(3), "72 72=" + ToHex(expected) + " 72");
    AwaitSettings();
    EXPECT_EQ(Cells(kBoard1, 2), "S2|~De-Energized|Network Communication Loss|Close|~50|~ |~ ");

    // Once the user has changed a row, its range is put in order.
    Choose(kBoard1, 1, kContact, L"Open");
    user->Click(kApply);
    AwaitSettings();
    // Changing the contact makes S1 an edited row: the contact becomes 2 and the start falls from
    // 80 to the stop of 60.
    EXPECT_EQ(ToHex(Bytes(actuator.Get(72).begin(), actuator.Get(72).begin() + kS2)),
              ToHex(Join({U8(47), U8(2), F32(50), F32(60), F32(60)})));
}

TEST_F(RelayTest, TheMonitorListDropsFromItsCellAndFollowsTheActuator)
{
    OpenAndRead(9, 0x04);
    const auto isShownAfterClick = [&](Column column) {
        EXPECT_FALSE(ClickCell(kBoard1, 5, column).Exists());
        return user->IsShown(kMonitorList);
    };
    EXPECT_TRUE(isShownAfterClick(kFunction));
    EXPECT_FALSE(isShownAfterClick(kFunction));
    // Opens the list once more, so that the click on the contact cell has something to close.
    EXPECT_TRUE(isShownAfterClick(kFunction));
    EXPECT_FALSE(isShownAfterClick(kContact));

    EXPECT_EQ(MonitorConditions(), (std::vector{2, 4}));
    actuator.Patch(73, 57, U32(0x01));
    user->Click(kRetrieve);
    EXPECT_EQ(Traffic(3), "73 29 27");
    // The braces make a vector with the single element 0, not an empty one.
    EXPECT_EQ(MonitorConditions(), std::vector{0});
}

TEST_F(RelayTest, AfterACommunicationErrorOnlyWhatWasReadIsShown)
{
    Open(68, 9, 0x04);
    bus->Answer("read 73", Reply::Abort);
    // The answer to the dialog is arranged in advance, because the dialog comes up while the view
    // is being ticked.
    frame->PressInNextDialog(L"buttonYes");
    AwaitSettings();
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_EQ(Cells(kBoard1, 3), "R3|~De-Energized|Position|Open|75|~ |~ ");

    Type(kBoard1, 3, kPosition, L"60");
    bus->Answer("read 27", Reply::Abort);
    frame->PressInNextDialog(L"buttonYes");
    user->TickUntil([&] { return frame->Dialogs().size() == 2; });
    // Yes starts again from 38 and rereads 73, which still holds 75 for R3; the typed 60 has to
    // outlast that.
    EXPECT_EQ(Traffic(4), "38 73 29 27");
    EXPECT_EQ(WithoutColour(Row(kBoard1, 3)[kPosition]), "60");

    bus->Answer("read 81", Reply::Abort);
    frame->PressInNextDialog(L"buttonNo");
    // No gives up the connection, and the user ends at view 1000.
    user->TickUntil([&] { return user->ShownViewId() == 1000; });
}

TEST_F(RelayTest, AfterAFailedReadApplySendsTheUsersChangesAndTheRestAsTheActuatorHoldsItNow)
{
    constexpr std::size_t kR1 = 1;
    constexpr std::size_t kR3 = kR1 + 2 * kOutputBytes;
    constexpr std::size_t kConditions = kR1 + 4 * kOutputBytes;
    OpenAndRead(9, 0x04);
    Type(kBoard1, 3, kPosition, L"60");
    user->Pick(653, 0);
    MonitorList().SetSelected(1, true);
    // Set anew at the local panel, which the view learns only from the reads after the error: beside the user's change
    // in R3's row too, and beside the condition that the user has chosen.
    actuator.Patch(73, kR1 + 1, Join({U8(1), F32(20)}));
    actuator.Patch(73, kR3 + 1, U8(1));
    actuator.Patch(73, kConditions, U32(0x01));
    bus->Answer("read 27", Reply::Abort);
    frame->PressInNextDialog(L"buttonYes");
    user->TickUntil([&] { return frame->Dialogs().size() == 1; });
    // Both buttons stay disabled through the reread until 27, the last of the four reads, has been
    // answered.
    EXPECT_FALSE(user->IsEnabled(kApply) || user->IsEnabled(kRetrieve));
    EXPECT_EQ(Traffic(3), "38 73 29");
    EXPECT_FALSE(user->IsEnabled(kApply) || user->IsEnabled(kRetrieve));
    EXPECT_EQ(Traffic(1), "27");
    EXPECT_TRUE(user->IsEnabled(kApply) && user->IsEnabled(kRetrieve));
    EXPECT_EQ(Cells(kBoard1, 1), "R1|~De-Energized|Closed|Close|~20|~ |~ ");
    EXPECT_EQ(Cells(kBoard1, 3), "R3|~De-Energized|Position|Close|60|~ |~ ");
    EXPECT_EQ(Shown({653}), "Disabled");
    // The merge works by bit: 0 comes from the panel and 1 from the user, while 2 and 4, set
    // before, go because the panel cleared them and the user never touched them.
    EXPECT_EQ(MonitorConditions(), (std::vector{0, 1}));

    // Starts from what the actuator holds now and adds only the three user changes: the enable
    // byte, R3's position at 31 and condition 1, which makes 0x01 into 0x03.
    Bytes expected = actuator.Get(73);
    expected[0] = 0;
    const Bytes position = F32(60);
    std::ranges::copy(position, expected.begin() + kR3 + 2);
    const Bytes conditions = U32(0x03);
    std::ranges::copy(conditions, expected.begin() + kConditions);
    user->Click(kApply);
    EXPECT_EQ(Traffic(2), "73 73=" + ToHex(expected));
}

TEST_F(RelayTest, ApplyKeepsWhatAnotherMasterHasSetSinceInEveryCellThatTheUserHasNotChanged)
{
    constexpr std::size_t kR1 = 1;
    constexpr std::size_t kR3 = kR1 + 2 * kOutputBytes;
    constexpr std::size_t kConditions = kR1 + 4 * kOutputBytes;
    constexpr std::size_t kR8Stop = kR1 + 3 * kOutputBytes + 10;
    OpenAndRead(9, 0x0C);
    Type(kBoard1, 3, kPosition, L"60");
    MonitorList().SetSelected(0, true);
    // Set by another master since the view read it, in R3's row and the other rows, among the conditions, also where
    // the view has no box for them, and on the second board.
    actuator.Patch(73, 0, U8(0));
    actuator.Patch(73, kR1, U8(1));
    actuator.Patch(73, kR3 + 1, U8(1));
    // 0x30 is bits 4 and 5, and bit 5 has no entry in the list. The user's entry 0 adds bit 0, so
    // 0x31 must be written.
    actuator.Patch(73, kConditions, U32(0x30));
    actuator.Patch(74, kR8Stop, F32(70));

    Bytes first = actuator.Get(73);
    const Bytes position = F32(60);
    std::ranges::copy(position, first.begin() + kR3 + 2);
    const Bytes conditions = U32(0x31);
    std::ranges::copy(conditions, first.begin() + kConditions);
    user->Click(kApply);
    // The read just before each write is what lets the view pick up the other master's values. The
    // second board is written too, with exactly what it holds.
    EXPECT_EQ(Traffic(4), "73 73=" + ToHex(first) + " 74 74=" + ToHex(actuator.Get(74)));
}

TEST_F(RelayTest, ANewConnectionKeepsTheUsersChangesUnlessTheActuatorThatItReachesHasOtherBoards)
{
    // The cable is pulled, and put back into the same actuator, or into one without the second board.
    constexpr struct {
        std::uint32_t boards;
        const char* changedRow;
        bool secondBoard;
    } kCases[] = {
        {0x0C, "R3|~De-Energized|Position|Open|60|~ |~ ", true},
        {0x04, "R3|~De-Energized|Position|Open|75|~ |~ ", false},
    };
    for (const auto& [boards, changedRow, secondBoard] : kCases) {
        SCOPED_TRACE(boards);
        OpenAndRead(9, 0x0C);
        Type(kBoard1, 3, kPosition, L"60");
        // Changed while the view is open, so the view learns of it only when the failed read leads
        // to a new connection.
        actuator.SetNumber(field::kHardwareOptions, boards);
        // Dialogs accumulate over both cases, so the wait is for one more than before rather than
        // for a fixed number.
        const std::size_t dialogs = frame->Dialogs().size();
        bus->Answer("read 27", Reply::Abort);
        frame->PressInNextDialog(L"buttonYes");
        user->TickUntil([&] { return frame->Dialogs().size() > dialogs; });
        AwaitSettings();
        // The typed 60 was never applied, so the actuator still holds 75. With other boards the
        // edit is dropped even though R3's own board is still there.
        EXPECT_EQ(Cells(kBoard1, 3), changedRow);
        EXPECT_EQ(user->IsEnabled(kBoard2), secondBoard);
        EXPECT_NE(user->IsShown(651), secondBoard);
        CloseFunctions();
    }
}

TEST_F(RelayTest, ARetrieveThatAnErrorCutShortStillDiscardsTheUsersChanges)
{
    OpenAndRead(9, 0x04);
    Type(kBoard1, 3, kPosition, L"60");
    user->Pick(653, 0);
    bus->Answer("read 27", Reply::Abort);
    frame->PressInNextDialog(L"buttonYes");
    // Retrieve drops the edits at once, but its last read fails. The reads after the reconnection
    // must not bring back the 60 or the Disabled.
    user->Click(kRetrieve);
    user->TickUntil([&] { return frame->Dialogs().size() == 1; });
    EXPECT_EQ(Traffic(4), "38 73 29 27");
    EXPECT_EQ(Cells(kBoard1, 3), "R3|~De-Energized|Position|Open|75|~ |~ ");
    EXPECT_EQ(Shown({653}), "Enabled");
}

} // namespace
