/*
 * Asks the actuator for a page of its movement log and lists the records in a grid. Build ties
 * each option to a selector, which a click stores in m_selector. OnRetrieve starts the coroutine
 * Retrieve, which writes the request, awaits and reads the response through m_exchange and ends in
 * ShowLogRecords. The progress bar doubles as state: ReadAll takes any position but kDone for a
 * request that did not finish.
 */
#include "ui/views/status/logs/ActuatorLog.h"

#include "ui/views/status/logs/MovementLog.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/grid/Grid.h"

namespace {

enum Control {
    kLogPanel = 410,
    kDashboard = 414,
    kBack = 415,
    kRetrieve = 416,
    kStatus = 530,
    kProgress = 531,
    kNote = 532,
    kSelectionPanel = 2090,
    kGrid = 2604,
};

// Fixed marks for the stages of a request, not measured shares. Only ShowLogRecords may set kDone,
// since ReadAll leaves the bar and the status alone when it finds that value.
enum Progress { kIdle = 0, kBegun = 10, kRequested = 30, kHalfRead = 60, kDone = 100 };

struct Option {
    int id;
    const wchar_t* key;
    const wchar_t* tipKey;
};

/// The position of an option is its selector.
constexpr Option kOptions[] = {
    {1470, L"IDC_RADIO_NEWEST", L"IDC_RADIO_NEWESTTIP"},          {1220, L"IDC_RADIO_OLDER", L"IDC_RADIO_OLDERTIP"},
    {406, L"IDC_RADIO_OLDEST", L"IDC_RADIO_OLDESTTIP"},           {407, L"IDC_RADIO_NEWER", L"IDC_RADIO_NEWERTIP"},
    {408, L"IDC_RADIO_LOG_PRESENT", L"IDC_RADIO_LOG_PRESENTTIP"},
};

struct Column {
    int twips;
    const wchar_t* title;
};

// The order must be that of MovementRecord::Texts, whose entries ShowLogRecords writes from column
// 0 on.
constexpr Column kColumns[MovementRecord::kColumns] = {
    {1600, L"Log Record ID"}, {1700, L"Date & Time"},         {1100, L"Position(%)"},
    {1250, L"Speed(RPM)"},    {1050, L"Torque(%)"},           {1800, L"Motor Temperature"},
    {1050, L"Demand(%)"},     {1850, L"Deadband Setting(%)"}, {1950, L"Prop Band Setting(%)"},
    {1200, L"Item Text"},
};

constexpr win::Box kUpper = Page::Top(Page::kContent, CPanel::HeightFor(1));
constexpr win::Box kSelection = Page::Column(kUpper, 0, 9, 5);
/// The progress of a request, beside the choice and in line with it.
constexpr win::Box kTransfer = Page::Column(kUpper, 5, 9, 4);
constexpr win::Box kLog = Page::Below(kUpper);
// Half the difference in height is taken off above and below, which centres the field in the row
// of buttons.
constexpr win::Box kNoteBox =
    Page::Column(Page::kButtonRow, 2, 8, 5).Inset(Theme::kGap, (Theme::kButtonHeight - Theme::kFieldHeight) / 2);

constexpr win::ControlKind kReadout = win::kind::kReadOnlyEdit.With(ES_CENTER);

constexpr ItemRow kItems[] = {
    {kProgress, win::kind::kProgressBar, Page::Progress(Page::Row(kTransfer, 0))},
    {kStatus, kReadout, Page::BesideProgress(Page::Row(kTransfer, 0))},
    {kNote, kReadout, kNoteBox},
};

} // namespace

CDiagActuatorLog::CDiagActuatorLog(CGlobalSupport& support)
    : CPolledView(support, {L"Actuator Log", L"NavNode_ActuatorLog"}, {.keepsCountdown = true})
{
}

// Each visit starts with an empty log, and with the retrieve button enabled even if an earlier
// request left it disabled.
void CDiagActuatorLog::Activate()
{
    CPolledView::Activate();
    Clear();
    Item(kStatus).SetText({});
    Item(kRetrieve).Enable();
}

void CDiagActuatorLog::Build()
{
    AddPanel(kSelection, L"IDC_STATICACTLOGSELECT", kSelectionPanel);
    std::vector<OptionRow> options;
    for (std::uint16_t selector = 0; const Option& option : kOptions) {
        options.push_back({option.id, Page::Column(Page::Row(kSelection, 0), selector, std::size(kOptions)), option.key,
                           option.tipKey});
        // `selector` is captured by value, so each handler keeps its own number while the loop
        // counts on.
        OnClick(option.id, [this, selector] {
            m_selector = selector;
            Item(kRetrieve).Enable();
        });
        ++selector;
    }
    AddOptions(options);
    // Matches the initial 0 of m_selector, so a request made before any click asks for the option
    // that is shown as chosen.
    Item<win::Button>(kOptions[0].id).SetChecked(true);
    AddItems(kItems);
    AddPanel(kLog, L"IDC_STATICACTLOG", kLogPanel);
    m_grid = &AddWidget<CGrid>(kGrid, CPanel::ContentOf(kLog));
    SetUpLogGrid();
    AddBackButton(kBack, ViewId::kDiagnostics, L"TT_DBV_BUTTON_CONFIGURATION");
    AddDashboardButton(kDashboard);
    AddActionButtons(
        {{kRetrieve, L"IDC_ACTLOGV_BUTTON_RETRIEVE", L"IDC_ACTLOGV_BUTTON_RETRIEVETIP", [this] { OnRetrieve(); }}});
}

void CDiagActuatorLog::SetUpLogGrid() const
{
    // Row 0 holds the titles and the records follow from row 1, hence one row more than there are
    // records.
    m_grid->SetSize(1 + kMovementLogRecords, MovementRecord::kColumns);
    m_grid->SetFixed(1, 0);
    for (int index = 0; const Column& column : kColumns) {
        m_grid->SetColumnWidth(index, column.twips);
        // The index moves on here, so the width has to be set before the title.
        m_grid->SetCellText({0, index++}, column.title);
    }
}

void CDiagActuatorLog::OnRetrieve()
{
    // Disabled before the request starts, so that a double click does not start two. A finished or
    // unanswered request enables it again, as do a click on an option and Activate.
    Item(kRetrieve).Enable(false);
    Clear();
    Start(Retrieve());
}

void CDiagActuatorLog::Clear() const
{
    ShowProgress(kIdle);
    Item(kNote).SetText({});
    m_grid->ClearTexts();
}

PollTask CDiagActuatorLog::ReadAll()
{
    // A request that was under way is given up, and must not look as if it went on.
    if (Item<win::ProgressBar>(kProgress).Position() != kDone) {
        ShowProgress(kIdle);
        Item(kStatus).SetText({});
    }
    // There is nothing to read without a request from the user, so the task is empty.
    return {};
}

PollTask CDiagActuatorLog::Retrieve()
{
    Item(kStatus).SetText(GetText(L"Processing Data"));
    ShowProgress(kBegun);
    co_await m_exchange.WriteArguments();
    co_await NextTick();
    co_await m_exchange.WriteRequest(kMovementLogObject, m_selector);
    ShowProgress(kRequested);
    try {
        co_await m_exchange.AwaitResponse(kMovementLogObject);
    } catch (const CRecordExchange::Unanswered&) {
        // The user may ask again, perhaps for another page.
        ShowProgress(kIdle);
        Item(kStatus).SetText(GetText(L"Retrieval Failed"));
        Item(kRetrieve).Enable();
        // Without a response there is nothing to read or decode, so the coroutine ends here. The
        // grid stays empty, as OnRetrieve cleared it.
        co_return;
    }
    co_await m_exchange.ReadResponse(kMovementLogSize);
    ShowLogRecords();
}

void CDiagActuatorLog::OnExchangeStep(CRecordExchange::Step step) const
{
    // The bar moves only if the response is larger than one part; for a smaller one it goes from
    // 30 straight to 100.
    if (step == CRecordExchange::Step::PartRead && m_exchange.Response().size() > CRecordExchange::kPartSize) {
        ShowProgress(kHalfRead);
    }
}

void CDiagActuatorLog::ShowLogRecords() const
{
    for (int row = 1; const MovementRecord& record : DecodeMovementLog(m_exchange.Response())) {
        for (int column = 0; const std::wstring& text : record.Texts()) {
            m_grid->SetCellText({row, column++}, text);
        }
        // One record with a negative speed is enough for the note, which stays until Clear empties
        // it.
        if (record.WholeRpm() < 0) {
            Item(kNote).SetText(GetText(L"* Negative value of Speed refers to Reverse Direction"));
        }
        ++row;
    }
    Item(kStatus).SetText(GetText(L"Actuator Movement Log Updated"));
    ShowProgress(kDone);
    Item(kRetrieve).Enable();
}

void CDiagActuatorLog::ShowProgress(int percent) const
{
    Item<win::ProgressBar>(kProgress).SetPosition(percent);
}
