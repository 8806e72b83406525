/*
 * Puts three lists above the shared histogram page, for direction, run and statistic. Direction
 * and run choose the record and are fixed when the user clicks Retrieve; the statistic chooses
 * which values of that record are drawn and is read only on decoding. Decode stores all three
 * positions with the histogram, so that they go into the file with it and can name it.
 */
#include "ui/views/advanced/retrieval/StrokePositionHistogram.h"

namespace {

enum Control {
    kDisplay = 484,
    kProgress = 486,
    kDirection = 507,
    kUpload = 509,
    kClear = 510,
    kSave = 511,
    kLoad = 512,
    kBack = 513,
    kDashboard = 514,
    kRun = 828,
    kStatistic = 829,
};

constexpr int kStatusLines[] = {487, 488, 489, 490};

// The position of a run is its selector, and that of a statistic its place in the record.
constexpr const wchar_t* kDirections[] = {L"Open", L"Close"};
constexpr const wchar_t* kRuns[] = {L"Last Run", L"Summary Run", L"Saved Reference"};
constexpr const wchar_t* kStatistics[] = {L"Max Vibration", L"Min Vibration", L"Avg Vibration"};

// Indexed by the position in the direction list, so the order must be that of kDirections.
constexpr std::uint16_t kObjects[] = {VibrationOverPosition::kOpeningObject, VibrationOverPosition::kClosingObject};

struct Selector {
    int id;
    const wchar_t* labelKey;
    const wchar_t* tipKey;
    std::span<const wchar_t* const> entries;
};

constexpr Selector kSelectors[] = {
    {kDirection, L"Direction:", L"IDC_VH_OPEN_CLOSE_DIR_COMBOTIP", kDirections},
    {kRun, L"Display Option:", L"IDC_VH_OPEN_CLOSE_DIR_DISOPTION_COMBO_STATICTEXTTIP", kRuns},
    {kStatistic, L"Parameter Selection:", L"IDC_VH_OPEN_CLOSE_DIR_PARAMETER_COMBOTIP", kStatistics},
};
// Decode fills the histogram's selection in this order, and OnLoad hands it back to the lists in
// the same order. A change here alone would set the wrong lists from a file.
constexpr int kLists[] = {kDirection, kRun, kStatistic};

// Indexed by the positions in the three lists: [1][0][2] is Close, Last Run and Avg Vibration, and
// gives ClosePosition_LastRun_AvgVib_Histogram.
constexpr const wchar_t* kFileNameKeys[std::size(kDirections)][std::size(kRuns)][std::size(kStatistics)] = {
    {
        {L"OpenPosition_LastRun_MaxVib_Histogram", L"OpenPosition_LastRun_MinVib_Histogram",
         L"OpenPosition_LastRun_AvgVib_Histogram"},
        {L"OpenPosition_SummaryRun_MaxVib_Histogram", L"OpenPosition_SummaryRun_MinVib_Histogram",
         L"OpenPosition_SummaryRun_AvgVib_Histogram"},
        {L"OpenPosition_SavedRun_MaxVib_Histogram", L"OpenPosition_SavedRun_MinVib_Histogram",
         L"OpenPosition_SavedRun_AvgVib_Histogram"},
    },
    {
        {L"ClosePosition_LastRun_MaxVib_Histogram", L"ClosePosition_LastRun_MinVib_Histogram",
         L"ClosePosition_LastRun_AvgVib_Histogram"},
        {L"ClosePosition_SummaryRun_MaxVib_Histogram", L"ClosePosition_SummaryRun_MinVib_Histogram",
         L"ClosePosition_SummaryRun_AvgVib_Histogram"},
        {L"ClosePosition_SavedRun_MaxVib_Histogram", L"ClosePosition_SavedRun_MinVib_Histogram",
         L"ClosePosition_SavedRun_AvgVib_Histogram"},
    },
};

// Ten bars have eleven borders, because the last band ends at 100.
constexpr const wchar_t* kBorders[] = {L"0", L"10", L"20", L"30", L"40", L"50", L"60", L"70", L"80", L"90", L"100"};
constexpr int kBarValues[] = {635, 636, 637, 638, 639, 640, 641, 642, 643, 644};
// From the foot of the axis upwards, whatever the numbers: 628 is the lowest field and 629 the
// topmost.
constexpr int kScaleValues[] = {628, 626, 627, 625, 624, 623, 622, 620, 621, 618, 617, 629};
static_assert(std::size(kBarValues) == VibrationOverPosition::kBands);
// The fields are filled and placed by index, so there has to be one for each value of the scale.
static_assert(std::size(kScaleValues) == std::tuple_size_v<VibrationHistogram::Scale>);

constexpr HistogramPage kPage{
    .title = {L"IDC_VH_OPEN_CLOSE_LABEL", L"NavNode_VIB_STROKE_POSITION"},
    .controls =
        {
            .retrieve = {kUpload, L"IDC_VH_OPEN_CLOSE_BUTTON_UPLOAD", L"IDC_VH_OPEN_CLOSE_BUTTON_UPLOADTIP"},
            .clear = {kClear, L"IDC_VH_OPEN_CLOSE_BUTTON_CLEAR", L"IDC_VH_OPEN_CLOSE_BUTTON_CLEARTIP"},
            .save = {kSave, L"IDC_VH_OPEN_CLOSE_BUTTON_SAVE", L"IDC_VH_OPEN_CLOSE_BUTTON_SAVETIP"},
            .load = {kLoad, L"IDC_VH_OPEN_CLOSE_BUTTON_LOAD", L"IDC_VH_OPEN_CLOSE_BUTTON_LOADTIP"},
            .back = kBack,
            .backViewId = ViewId::kVibrationHistograms,
            .dashboard = kDashboard,
            .progress = kProgress,
            .statusLines = kStatusLines,
            .clearedKey = L"Histogram Cleared",
        },
    .display = kDisplay,
    .chartKey = L"Vibration vs Stroke Position Histogram",
    .horizontalKey = L"Position(%)",
    .verticalKey = L"Vib(mG)",
    .bars = VibrationOverPosition::kBands,
    .borders = kBorders,
    .barValues = kBarValues,
    .scaleValues = kScaleValues,
    .lists = kLists,
    .file = {L"vsph", L"VH_OPEN_CLOSE_FILESAVEASTYPE", L"VH_FILESAVELOGAS", L"VH_OPEN_CLOSE_FILEOPENLOG", L""},
};

} // namespace

CAdDiagVibHisOpenClosePos::CAdDiagVibHisOpenClosePos(CGlobalSupport& support) : CHistogramView(support, kPage) {}

// Takes one row off the top of the area for the lists, in three columns that are each halved
// between label and list, and leaves the rest to the base class.
void CAdDiagVibHisOpenClosePos::BuildChart(const win::Box& area)
{
    const win::Box panel = Page::Top(area, UntitledHeight(1));
    AddPanel(panel, L"");
    for (int index = 0; const Selector& selector : kSelectors) {
        const win::Box column = Page::Column(UntitledRow(panel, 0), index++, std::size(kSelectors));
        AddItem({kNoId, win::kind::kRightLabel, Page::Column(column, 0, 2), selector.labelKey});
        const auto list = AddItem<win::ComboBox>(
            {selector.id, win::kind::kDropDownList, Page::Column(column, 1, 2), L"", selector.tipKey});
        for (const wchar_t* key : selector.entries) {
            list.Add(GetText(key));
        }
        // Each list starts on its first entry, so a retrieval has a full choice even if the user
        // touches none of them.
        list.Select(0);
    }
    CHistogramView::BuildChart(Page::Below(panel, area));
}

// Copies the choice instead of leaving it in the lists, which stay enabled during a retrieval:
// Fetch can run again after an error and must ask for the same record.
void CAdDiagVibHisOpenClosePos::BeginRetrieval()
{
    CHistogramView::BeginRetrieval();
    // A loaded file can leave a list without a selection.
    const std::optional<int> direction = Item<win::ComboBox>(kDirection).Selection();
    const std::optional<int> run = Item<win::ComboBox>(kRun).Selection();
    // If either is missing, both keep their earlier values, so that a new direction is not paired
    // with an old run.
    if (direction && run) {
        m_direction = static_cast<std::uint16_t>(*direction);
        m_run = static_cast<std::uint16_t>(*run);
    }
}

PollTask CAdDiagVibHisOpenClosePos::Fetch()
{
    // Close with Summary Run, for example, fetches kClosingObject with selector 1.
    return Exchange().Fetch(kObjects[m_direction], m_run, VibrationOverPosition::kSize);
}

void CAdDiagVibHisOpenClosePos::OnExchangeStep(CRecordExchange::Step step)
{
    constexpr int kReceived = 50;
    if (step == CRecordExchange::Step::StateRead) {
        ShowStatusProcessing();
    } else if (step == CRecordExchange::Step::PartRead) {
        // This lies between the 10 percent of BeginRetrieval and the 100 that Retrieve shows after
        // drawing. A further part sets the same value again.
        ShowProgress(kReceived);
    }
}

VibrationHistogram CAdDiagVibHisOpenClosePos::Decode(std::span<const std::uint8_t> record) const
{
    const std::optional<int> statistic = Item<win::ComboBox>(kStatistic).Selection();
    if (!statistic) {
        // Without a statistic there is nothing to pick from the record, and the result has no
        // selection either, so OnSave would do nothing with it.
        return {};
    }
    VibrationHistogram histogram = VibrationOverPosition::Decode(record, *statistic);
    // Direction and run come from the members and not from the lists, which the user may have
    // moved since the click. They are stored as doubles because the file holds plain numbers.
    histogram.selection = {static_cast<double>(m_direction), static_cast<double>(m_run),
                           static_cast<double>(*statistic)};
    return histogram;
}

void CAdDiagVibHisOpenClosePos::OnSave()
{
    if (!Shown().selection.empty()) {
        // Save is offered only after a retrieval, so the two members still describe the chart. The
        // statistic comes from the histogram, where it is the last of the three positions, because
        // its list may show another one by now.
        SaveAs(kFileNameKeys[m_direction][m_run][StoredIndex(Shown().selection.back())]);
    }
}
