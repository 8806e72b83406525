/*
 * Fills two relay tables from the actuator and writes the user's changes back. ReadAll learns
 * which boards are fitted, lays the rows out again where needed and goes on to ReadSettings, which
 * shows the settings once its reads are done; Idle refreshes just the energized states. Apply runs
 * WriteSettings, which reads each fitted bank's record, merges the user's changes into it, writes
 * the result and reads the settings back. While m_reading is set, Apply and Retrieve stay
 * disabled, and m_edits tells the next full read whether the user's changes survive it.
 */
#include "ui/views/advanced/relays/RelayConfiguration.h"

#include "ui/views/common/Fitted.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/grid/Grid.h"

namespace {

enum Control {
    kBoard1Grid = 1,
    kBoard2Grid = 2,
    kBack = 641,
    kDashboard = 642,
    kRetrieve = 643,
    kApply = 644,
    kBoard1Panel = 646,
    kBoard2Panel = 647,
    kBoard1EnableLabel = 648,
    kBoard2EnableLabel = 649,
    kBoard1Absent = 650,
    kBoard2Absent = 651,
    kMonitorList = 652,
    kBoard1Enable = 653,
    kBoard2Enable = 654,
    kStartNote = 2982,
    kStopNote = 2983,
    kOpenNote = 2984,
    kNote = 2985,
    kCloseNote = 2986,
};

constexpr GridCell kMonitorLabel{CRelayGrid::kMonitorRow, CRelayGrid::kLabel};
constexpr GridCell kMonitorSettings{CRelayGrid::kMonitorRow, CRelayGrid::kFunction};
// Tested against the kFaults word: the monitor relay's state comes from there, not from the
// kUserIo word that tells the other relays' states.
constexpr std::uint16_t kMonitorRelayEnergized = 0x0001;

// Row 0 is the header and the relays take rows 1 to kMonitorRow - 1, so kMonitorRow rows end with
// the last relay. Only the first table has one row more, for the monitor relay.
constexpr int kBoard1Rows = CRelayGrid::kMonitorRow + 1;
constexpr int kBoard2Rows = CRelayGrid::kMonitorRow;

// Starts below the panel's first row, which holds the enable switch, and is just as high as the
// rows need.
constexpr win::Box GridBox(const win::Box& panel, int rows)
{
    return Page::Top(Page::Below(Page::Row(panel, 0), CPanel::ContentOf(panel)), CGrid::HeightFor(rows));
}

constexpr win::Box kBoard1 = Page::Top(Page::kContent, 330);
constexpr win::Box kBoard2 =
    Page::Top(Page::Below(kBoard1), CPanel::HeightFor(1) + CGrid::HeightFor(kBoard2Rows) + Theme::kMargin);
constexpr win::Box kBoard1Table = GridBox(kBoard1, kBoard1Rows);
/// The list drops from the cell that opens it.
constexpr win::Box kMonitorListBox{kBoard1Table.x + 222, kBoard1Table.Bottom() + 2, 197, 96};
constexpr win::Box kUpperNotes = Page::Top(Page::Below(kBoard2), Theme::kFieldHeight).Inset(Theme::kMargin, 0);
constexpr win::Box kLowerNotes = kUpperNotes.Shifted(0, Theme::kFieldHeight);

constexpr win::Box EnableLabel(const win::Box& panel)
{
    return Page::Cell(Page::Row(panel, 0), 0, 214);
}

constexpr win::Box EnableCombo(const win::Box& panel)
{
    return Page::Cell(Page::Row(panel, 0), 222, 197);
}

constexpr win::Box AbsentLabel(const win::Box& panel)
{
    return Page::Cell(Page::Row(panel, 0), 431, 460);
}

constexpr ItemRow kBoard1Items[] = {
    {kBoard1EnableLabel, win::kind::kLabel, EnableLabel(kBoard1)},
    {kBoard1Enable, win::kind::kDropDownList, EnableCombo(kBoard1), L"", L"IDC_DO1_COMBO_RELAYBOARD1_ENABLE_TIP"},
    {kBoard1Absent, win::kind::kLabel, AbsentLabel(kBoard1), L"IDC_DO1_LABEL_BOARD1_NOTPRESENT"},
};

constexpr ItemRow kBoard2Items[] = {
    {kBoard2EnableLabel, win::kind::kLabel, EnableLabel(kBoard2), L"IDC_DO1_LABEL_RELAYBOARD2_ENABLE"},
    {kBoard2Enable, win::kind::kDropDownList, EnableCombo(kBoard2), L"", L"IDC_DO1_COMBO_RELAYBOARD2_ENABLE_TIP"},
    {kBoard2Absent, win::kind::kLabel, AbsentLabel(kBoard2), L"IDC_DO1_LABEL_BOARD2_NOTPRESENT"},
};

constexpr ItemRow kNotes[] = {
    {kNote, win::kind::kLabel, Page::Cell(kUpperNotes, 0, 60), L"NOTE :-"},
    {kStartNote, win::kind::kLabel, Page::Cell(kUpperNotes, 68, 146), L"*ST - Start Position "},
    {kOpenNote, win::kind::kLabel, Page::Cell(kUpperNotes, 222, 300), L"For - Pos Range Open ( ST <  SP )"},
    {kStopNote, win::kind::kLabel, Page::Cell(kLowerNotes, 68, 146), L"*SP - Stop Position "},
    {kCloseNote, win::kind::kLabel, Page::Cell(kLowerNotes, 222, 300), L"For - Pos Range Close ( ST >  SP )"},
};

/// A text that depends on whether the first bank is the standard relays of an actuator with advanced diagnostics.
struct Caption {
    int id;
    const wchar_t* key;
    const wchar_t* advancedKey;
};

constexpr Caption kCaptions[] = {
    {kBoard1Panel, L"IDC_DO1_STATIC_RELAY_BOARD_1_GB", L"IDC_DO1_STATIC_STANDARDRELAY_BOARD_1_GB"},
    {kBoard1EnableLabel, L"IDC_DO1_LABEL_RELAYBOARD1_ENABLE", L"IDC_DO1_LABEL_STANDARDBOARD1_ENABLE"},
    {kBoard2Panel, L"IDC_DO1_STATIC_RELAY_BOARD_2_GB", L"IDC_DO1_STATIC_STANDARDRELAY_BOARD_2_GB"},
};

/// What the first bank is on one kind of actuator.
struct FirstBank {
    const OutputBank& outputs;
    wchar_t letter;
    const wchar_t* monitorRelay;
    Param::Id monitorConditions;
    /// Names the record that holds all of it.
    Param::Id record;
};

constexpr FirstBank kRelayBoard{kFirstRelays, L'R', L"RM", Param::kRelaySettings, Param::kRelaySettings};
constexpr FirstBank kTwoSwitches{kSwitches, L'S', L"RM", Param::kSwitchSettings, Param::kSwitchSettings};
// Here the record is named by another parameter than the monitor conditions, so reads and writes
// of the first bank must pass both.
constexpr FirstBank kFourSwitches{kSwitches, L'S', L"SM", Param::kSwitchSettings, Param::kS4.stopPosition};

constexpr Param::Id kSecondBankRecord = Param::kR8.position;

// The advanced type is tested first, so such an actuator gets the four switches whatever
// ReadsFirstRelays says. The answer refers to a constant of this namespace, which is why the
// coroutines may hold it across a co_await.
const FirstBank& FirstBankOf(const DeviceFacts& device)
{
    if (device.type.IsAdvanced()) {
        return kFourSwitches;
    }
    return ReadsFirstRelays(device) ? kRelayBoard : kTwoSwitches;
}

} // namespace

CAdConfigRelayConfiguration::CAdConfigRelayConfiguration(CGlobalSupport& support)
    : CPolledView(support, {L"IDC_DO1_LABEL_DO1", L"NavNode_DBConfig"},
                  {.declined = PollOptions::Declined::LeaveForRoot})
{
}

// Build must have run before the column choices and labels are set, as both go through the grid
// pointers that it hands to the banks. The function choices depend on the device type, so they are
// filled at each activation.
void CAdConfigRelayConfiguration::Activate()
{
    m_edits = CRelayGrid::Edits::Replaced;
    CPolledView::Activate();
    m_reading = true;
    Item(kMonitorList).Show(false);
    UpdateInput();
    // One output stands for its whole bank: its choices fill the columns for every row.
    m_firstBank.SetColumnChoices(Param::kS1);
    m_secondBank.SetColumnChoices(Param::kR5);
    ShowRelayLabels();
}

void CAdConfigRelayConfiguration::Build()
{
    AddPanel(kBoard1, L"", kBoard1Panel);
    AddItems(kBoard1Items);
    m_firstBank.SetupRelayGrid(AddWidget<CGrid>(kBoard1Grid, kBoard1Table), kBoard1Rows);
    // The second function also accepts any cell while the list is open, so that a click elsewhere
    // in the table reaches OnBoard1Click and closes the list.
    m_firstBank.Grid().OnClick(
        [this](GridCell cell) { OnBoard1Click(cell); },
        [this](GridCell cell) { return cell == kMonitorSettings || Item(kMonitorList).IsShown(); });
    AddItem({kMonitorList, win::kind::kListBox.With(LBS_MULTIPLESEL), kMonitorListBox});

    AddPanel(kBoard2, L"", kBoard2Panel);
    AddItems(kBoard2Items);
    m_secondBank.SetupRelayGrid(AddWidget<CGrid>(kBoard2Grid, GridBox(kBoard2, kBoard2Rows)), kBoard2Rows);
    AddItems(kNotes);

    // A line's index in this list is the number of its bit in the conditions word.
    // MonitorRelayConditions, MonitorListBits and ShowMonitorRelaySettings rely on that, so the
    // lines must not be sorted or added to.
    Support().FillListWithBitTexts(Item<win::ListBox>(kMonitorList), Param::kRelaySettings);
    Support().FillComboWithChoices(Item<win::ComboBox>(kBoard1Enable), Param::kRelayBoard1Enabled);
    Support().FillComboWithChoices(Item<win::ComboBox>(kBoard2Enable), Param::kRelayBoard2Enabled);

    AddBackButton(kBack, ViewId::kConfiguration, L"TT_DBV_BUTTON_CONFIGURATION");
    AddDashboardButton(kDashboard);
    AddActionButtons({{kRetrieve, L"IDC_DO1_BUTTON_RETRIVE", L"IDC_BUTTON_RETRIEVETIP", [this] { OnRetrieve(); }},
                      {kApply, L"IDC_DO1_BUTTON_APPLY", L"ApplyAllTip", [this] { OnApply(); }}});
}

// Clears the relay rows of both banks along with their change marks, so it runs only where the
// user's changes are to be dropped. Until ShowRelayRows has filled a row again, none of its cells
// can be edited.
void CAdConfigRelayConfiguration::ShowRelayLabels()
{
    const DeviceFacts device = Device();
    // ReadAll compares the device with this one to find out whether the rows still fit.
    m_laidOutFor = device;
    for (const Caption& caption : kCaptions) {
        Item(caption.id).SetText(GetText(device.type.IsAdvanced() ? caption.advancedKey : caption.key));
    }

    const FirstBank& bank = FirstBankOf(device);
    Item(kBoard1Enable).Enable(ReadsFirstRelays(device));
    // The standard relays are on the main board, which is always there, so the note holds nothing.
    Item(kBoard1Absent).SetText(device.type.IsAdvanced() ? L" " : GetText(L"IDC_DO1_LABEL_BOARD1_NOTPRESENT"));
    Item(kBoard1Absent).Show(!ReadsFirstRelays(device));
    m_firstBank.ShowRelayLabels(bank.letter);
    m_firstBank.Grid().SetCellText(kMonitorLabel, bank.monitorRelay);
    m_firstBank.Grid().SetCellText(kMonitorSettings, std::wstring(bank.monitorRelay) + L" SETTINGS");

    EnableItems({kBoard2Enable, kBoard2Grid}, Fitted::kRelayBoard2(device));
    Item(kBoard2Absent).Show(!Fitted::kRelayBoard2(device));
    m_secondBank.ShowRelayLabels(L'R');
}

// A click on the settings cell opens the list, or closes it if it is open; a click on another cell
// can only close it.
void CAdConfigRelayConfiguration::OnBoard1Click(GridCell cell) const
{
    const win::WindowHandle list = Item(kMonitorList);
    list.Show(cell == kMonitorSettings && !list.IsShown());
}

// Leaves m_edits at Kept, which the last finished ReadSettings set. If the write is cut short, the
// next ReadAll therefore keeps what the user has entered.
void CAdConfigRelayConfiguration::OnApply()
{
    ExpectSettings();
    Start(WriteSettings());
}

void CAdConfigRelayConfiguration::OnRetrieve()
{
    ExpectSettings();
    // Set in the member as well as passed on, so that a ReadAll that follows a cut-short Retrieve
    // still discards the changes.
    m_edits = CRelayGrid::Edits::Replaced;
    Start(ReadSettings(m_edits));
}

// Holds both buttons disabled until ReadSettings reaches its end, so a second Apply or Retrieve
// can't be started from them in between.
void CAdConfigRelayConfiguration::ExpectSettings()
{
    m_reading = true;
    UpdateInput();
    RestartTimer();
}

void CAdConfigRelayConfiguration::UpdateInput()
{
    EnableItems({kApply, kRetrieve}, HasFreshReadings() && !m_reading);
}

// Reads no settings, so the cells that the user is editing are left alone between full reads.
PollTask CAdConfigRelayConfiguration::Idle()
{
    for (;;) {
        co_await IdleUntilBanner();
        co_await RefreshStates();
    }
}

PollTask CAdConfigRelayConfiguration::ReadAll()
{
    // What the user has changed may stay, unless the boards that are fitted are others than the rows were laid out for.
    co_await ReadHardwareOptions(*this);
    if (Device() != m_laidOutFor) {
        // ShowRelayLabels then takes over the new device, so the next pass finds no difference and
        // keeps changes made after this one.
        m_edits = CRelayGrid::Edits::Replaced;
    }
    // This clears the rows, and with them what the user has changed.
    if (m_edits == CRelayGrid::Edits::Replaced) {
        ShowRelayLabels();
    }
    co_await ReadSettings(m_edits);
}

// Nothing is shown until the reads are through. Only then does m_edits go back to Kept and
// m_reading to false; a pass that ends early leaves both as they were, and the next ReadAll acts
// on them.
PollTask CAdConfigRelayConfiguration::ReadSettings(CRelayGrid::Edits edits)
{
    const FirstBank& bank = FirstBankOf(Device());
    co_await Read(bank.record, bank.monitorConditions);
    co_await ReadStates();
    if (Fitted::kRelayBoard2(Device())) {
        co_await Read(kSecondBankRecord);
    }
    ShowRelayConfiguration(edits);
    m_edits = CRelayGrid::Edits::Kept;
    m_reading = false;
    UpdateInput();
}

PollTask CAdConfigRelayConfiguration::ReadStates()
{
    co_await Read(Param::kUserIo);
    co_await Read(Param::kFaults);
}

PollTask CAdConfigRelayConfiguration::RefreshStates()
{
    co_await ReadStates();
    ShowRelayStates();
}

PollTask CAdConfigRelayConfiguration::WriteSettings()
{
    // Each record is read just before it is written, so that what another master has set since the view read it
    // stays wherever the user has changed nothing.
    const FirstBank& bank = FirstBankOf(Device());
    // The settings are collected in a callback because they depend on the record that has just
    // been read: FirstBankSettings merges it with the user's changes.
    co_await ReadAndWriteTogether(bank.record, bank.monitorConditions, [this] { return FirstBankSettings(); });
    if (Fitted::kRelayBoard2(Device())) {
        co_await ReadAndWriteTogether(kSecondBankRecord, kSecondBankRecord, [this] { return SecondBankSettings(); });
    }
    // Replaced clears the change marks. With Kept, cells already written would count as changed
    // and be sent again by the next Apply.
    co_await ReadSettings(CRelayGrid::Edits::Replaced);
}

void CAdConfigRelayConfiguration::ShowRelayConfiguration(CRelayGrid::Edits edits)
{
    ShowRelayStates();
    ShowFirstBank(edits);
    ShowSecondBank(edits);
}

// Called after a read, and again by FirstBankSettings between the read and the write of an Apply.
// Without the first relay board its switch is left alone, but the rows are still filled, from the
// switch outputs.
void CAdConfigRelayConfiguration::ShowFirstBank(CRelayGrid::Edits edits)
{
    if (ReadsFirstRelays(Device())) {
        m_shownBoard1Enable = ShowBoardEnable(kBoard1Enable, Param::kRelayBoard1Enabled, m_shownBoard1Enable, edits);
    }
    m_firstBank.ShowRelayRows(FirstBankOf(Device()).outputs, edits);
    ShowMonitorRelaySettings(edits);
}

void CAdConfigRelayConfiguration::ShowSecondBank(CRelayGrid::Edits edits)
{
    if (Fitted::kRelayBoard2(Device())) {
        m_shownBoard2Enable = ShowBoardEnable(kBoard2Enable, Param::kRelayBoard2Enabled, m_shownBoard2Enable, edits);
    }
    m_secondBank.ShowRelayRows(kSecondRelays, edits);
}

std::optional<int> CAdConfigRelayConfiguration::ShowBoardEnable(int combo, Param::Id enabled, std::optional<int> shown,
                                                                CRelayGrid::Edits edits) const
{
    const auto box = Item<win::ComboBox>(combo);
    // A selection that differs from the one last read is the user's. If 0 was read and the user
    // chose 1, the box stays at 1 and the answer is still 0, so the next read recognizes the
    // change again.
    if (edits == CRelayGrid::Edits::Kept && box.Selection() != shown) {
        return shown;
    }
    box.Select(Support().GetEnumIndex(enabled));
    return box.Selection();
}

// Both banks get the whole word, and each picks its own bits by the number of its first output.
void CAdConfigRelayConfiguration::ShowRelayStates() const
{
    const std::uint16_t energized = Support().GetBitEnumValueU16(Param::kUserIo);
    m_firstBank.ShowRelayStates(energized);
    m_secondBank.ShowRelayStates(energized);
    m_firstBank.ShowState(CRelayGrid::kMonitorRow,
                          Support().GetBitEnumValueU16(Param::kFaults) & kMonitorRelayEnergized);
}

void CAdConfigRelayConfiguration::ShowMonitorRelaySettings(CRelayGrid::Edits edits)
{
    // Bits without a line in the list are masked out. They can't be selected, so in
    // m_shownConditions they would pass for conditions that the user has dropped.
    const std::uint32_t read =
        Support().GetBitEnumValueU32(FirstBankOf(Device()).monitorConditions) & MonitorListBits();
    // Only the conditions that the user has chosen or dropped stay as the user has left them.
    const std::uint32_t chosen = MonitorRelayConditions();
    const std::uint32_t changed = edits == CRelayGrid::Edits::Kept ? chosen ^ m_shownConditions : std::uint32_t{0};
    // With 0010 shown before, 0011 chosen and 0110 now read, changed is 0001 and the result 0111:
    // the user's bit 0 stays and the newly read bit 2 is taken over.
    const std::uint32_t conditions = (read & ~changed) | (chosen & changed);
    const auto list = Item<win::ListBox>(kMonitorList);
    for (int bit = 0; bit < list.Count(); ++bit) {
        list.SetSelected(bit, conditions >> bit & 1);
    }
    // Keeps what was read, not the merged result. Otherwise the user's changes would look like
    // read values, and the next read would undo them.
    m_shownConditions = read;
    m_firstBank.Grid().SetHeaderStyle(kMonitorSettings, conditions != 0);
}

std::vector<CPollCycle::Setting> CAdConfigRelayConfiguration::FirstBankSettings()
{
    // Brings the untouched cells, the switch and the list up to the record just read; what is
    // collected below comes from these controls.
    ShowFirstBank(CRelayGrid::Edits::Kept);
    const FirstBank& bank = FirstBankOf(Device());
    std::vector<CPollCycle::Setting> settings = m_firstBank.ApplyRelays(bank.outputs);
    if (ReadsFirstRelays(Device())) {
        AddBoardEnable(settings, kBoard1Enable, Param::kRelayBoard1Enabled);
    }
    // The word may hold conditions that the list has no line for.
    const std::uint32_t further = Support().GetBitEnumValueU32(bank.monitorConditions) & ~MonitorListBits();
    settings.push_back({bank.monitorConditions, text::ToString(further | MonitorRelayConditions())});
    return settings;
}

// Works like FirstBankSettings, but tests for no board itself: WriteSettings calls it only where
// the second board is fitted.
std::vector<CPollCycle::Setting> CAdConfigRelayConfiguration::SecondBankSettings()
{
    ShowSecondBank(CRelayGrid::Edits::Kept);
    std::vector<CPollCycle::Setting> settings = m_secondBank.ApplyRelays(kSecondRelays);
    AddBoardEnable(settings, kBoard2Enable, Param::kRelayBoard2Enabled);
    return settings;
}

// Adds the switch even if the user has not touched it; it then holds the value just read. With
// nothing selected there is no value to send, and the setting is left out.
void CAdConfigRelayConfiguration::AddBoardEnable(std::vector<CPollCycle::Setting>& settings, int combo,
                                                 Param::Id enabled) const
{
    if (const std::optional<int> choice = Item<win::ComboBox>(combo).Selection()) {
        settings.push_back({enabled, IntToBstr(*choice)});
    }
}

std::uint32_t CAdConfigRelayConfiguration::MonitorRelayConditions() const
{
    const auto list = Item<win::ListBox>(kMonitorList);
    std::uint32_t conditions = 0;
    for (int bit = 0; bit < list.Count(); ++bit) {
        conditions |= std::uint32_t{list.IsSelected(bit)} << bit;
    }
    return conditions;
}

// Five lines give 32 - 1 = 31, the five lowest bits, and an empty list gives 0. The list must stay
// below 32 lines, as a shift by the full width of the type is undefined.
std::uint32_t CAdConfigRelayConfiguration::MonitorListBits() const
{
    return (std::uint32_t{1} << Item<win::ListBox>(kMonitorList).Count()) - 1;
}
