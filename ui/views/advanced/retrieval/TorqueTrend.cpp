/*
 * Retrieves one torque record per run and draws four curves of each over the position. A run index
 * and a statistic index tie the tables together: they pick the channel, its check box, its dash
 * and marker, and the curve within the decoded profile. A retrieval goes through BeginRetrieval,
 * Fetch and Draw, and m_profiles carries the records from Fetch to Draw. Saving and loading work
 * on the plot itself and leave m_profiles alone.
 */
#include "ui/views/advanced/retrieval/TorqueTrend.h"

#include "ui/views/common/files/RecordingFile.h"
#include "ui/views/common/plots/PlotSetup.h"
#include "ui/widgets/plot/Plot.h"

namespace {

// The ids 454 to 457 and 462 to 473 belong to the check boxes in kTraces, so a new control must
// avoid those as well as the ones listed here.
enum Control {
    kRetrieve = 458,
    kSelectAll = 459,
    kUnselectAll = 460,
    kPlot = 461,
    kClear = 474,
    kSave = 475,
    kLoad = 479,
    kStatus = 516,
    kProgress = 517,
    kBack = 658,
    kDashboard = 659,
};

constexpr int kStatusLines[] = {kStatus};

constexpr RetrievalControls kControls{
    .retrieve = {kRetrieve, L"IDC_TORQ_TRND_BUTTON_RETRIEVE", L"IDC_TORQ_TRND_BUTTON_RETRIEVETIP"},
    .clear = {kClear, L"IDC_TORQ_TRND_BUTTON_RESET", L"IDC_TORQ_TRND_BUTTON_RESETTIP"},
    .save = {kSave, L"IDC_TORQ_TRND_BUTTON_SAVE", L"IDC_TORQ_TRND_BUTTON_SAVETIP"},
    .load = {kLoad, L"IDC_TORQ_TRND_BUTTON_LOAD", L"IDC_TORQ_TRND_BUTTON_LOADTIP"},
    .back = kBack,
    .backViewId = ViewId::kDiagnostics,
    .dashboard = kDashboard,
    .progress = kProgress,
    .statusLines = kStatusLines,
    .clearedKey = L"Graphs Cleared",
};

constexpr wchar_t kNameKey[] = L"NavNode_TorqueTrend";
constexpr RecordingFile kTorqueTrendFile{L"trd", L"TORQ_TRND_FILESAVEASTYPE", L"TORQ_TRND_FILESAVELOGAS",
                                         L"TORQ_TRND_FILEOPENLOG", kNameKey};

constexpr AxisRow kPositionAxis{L"TAxis", L"Position [%]", -1, 101};
constexpr AxisRow kTorqueAxis{
    .name = L"Percent", .titleKey = L"Torque Percent [%]", .minimum = 0, .span = 105, .upperBound = 110};
constexpr AxisRow kAxes[] = {kPositionAxis, kTorqueAxis};

/// One of the curves that every run has.
struct Statistic {
    TorqueProfile::Curve TorqueProfile::*curve;
    int style;
};

// The order must match the inner order of kTraces, since one index serves both: index 1 is the
// maximum here and the Max entry of each run there.
constexpr Statistic kStatistics[] = {{&TorqueProfile::minimum, 1},
                                     {&TorqueProfile::maximum, 0},
                                     {&TorqueProfile::average, 2},
                                     {&TorqueProfile::longTermAverage, 5}};
constexpr int kStatisticCount = std::size(kStatistics);

/// The marker tells the statistic, and the dash the run.
constexpr LineDash kRunDashes[] = {LineDash::Solid, LineDash::Dashed, LineDash::Dotted, LineDash::DashDot};
// The dashes are looked up by run index, so a further run without a dash fails to compile instead
// of reading past the array.
static_assert(std::size(kRunDashes) == TorqueProfile::kRunCount);

// What is particular to one curve. The channel is found again by its name, so no two may share
// one. COLORREF holds blue in the highest of its three colour bytes, so 0x0A0AFF is a red and
// 0xC00000 a blue.
struct Trace {
    const wchar_t* name;
    const wchar_t* legendKey;
    COLORREF colour;
    ChannelBox box;
};

// The outer index is also the selector that Fetch sends, so the blocks must keep the order in
// which the actuator numbers its runs. An entry left out would still compile, with null names.
constexpr Trace kTraces[TorqueProfile::kRunCount][kStatisticCount] = {
    {
        {L"OpenRecentMin",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENRECENTMIN",
         0xC00000,
         {454, L"IDC_TORQ_TRND_CHK_OPEN_RECENT_MIN", L"IDC_TORQ_TRND_CHK_OPEN_RECENT_MINTIP"}},
        {L"OpenRecentMax",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENRECENTMAX",
         0x0A0AFF,
         {462, L"IDC_TORQ_TRND_CHK_OPEN_RECENT_MAX", L"IDC_TORQ_TRND_CHK_OPEN_RECENT_MAXTIP"}},
        {L"OpenRecentAvg",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENRECENTAVG",
         0x0066FF,
         {466, L"IDC_TORQ_TRND_CHK_OPEN_RECENT_AVG", L"IDC_TORQ_TRND_CHK_OPEN_RECENT_AVGTIP"}},
        {L"OpenRecentLTA",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENRECENTLTA",
         0x808080,
         {470, L"IDC_TORQ_TRND_CHK_OPEN_RECENT_LTA", L"IDC_TORQ_TRND_CHK_OPEN_RECENT_LTATIP"}},
    },
    {
        {L"OpenRefMin",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENREFMIN",
         0x800080,
         {456, L"IDC_TORQ_TRND_CHK_OPEN_REF_MIN", L"IDC_TORQ_TRND_CHK_OPEN_REF_MINTIP"}},
        {L"OpenRefMax",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENREFMAX",
         0x308020,
         {464, L"IDC_TORQ_TRND_CHK_OPEN_REF_MAX", L"IDC_TORQ_TRND_CHK_OPEN_REF_MAXTIP"}},
        {L"OpenRefAvg",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENREFAVG",
         0x663300,
         {468, L"IDC_TORQ_TRND_CHK_OPEN_REF_AVG", L"IDC_TORQ_TRND_CHK_OPEN_REF_AVGTIP"}},
        {L"OpenRefLTA",
         L"IDC_TORQUETREND_PLOT_LEGEND_OPENREFLTA",
         0x99CCFF,
         {472, L"IDC_TORQ_TRND_CHK_OPEN_REF_LTA", L"IDC_TORQ_TRND_CHK_OPEN_REF_LTATIP"}},
    },
    {
        {L"CloseRecentMin",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSERECENTMIN",
         0x000080,
         {455, L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_MIN", L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_MINTIP"}},
        {L"CloseRecentMax",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSERECENTMAX",
         0x00FF00,
         {463, L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_MAX", L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_MAXTIP"}},
        {L"CloseRecentAvg",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSERECENTAVG",
         0xCC00CC,
         {467, L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_AVG", L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_AVGTIP"}},
        {L"CloseRecentLTA",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSERECENTLTA",
         0x004000,
         {471, L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_LTA", L"IDC_TORQ_TRND_CHK_CLOSE_RECENT_LTATIP"}},
    },
    {
        {L"CloseRefMin",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSEREFMIN",
         0xFF00FF,
         {457, L"IDC_TORQ_TRND_CHK_CLOSE_REF_MIN", L"IDC_TORQ_TRND_CHK_CLOSE_REF_MINTIP"}},
        {L"CloseRefMax",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSEREFMAX",
         0x000080,
         {465, L"IDC_TORQ_TRND_CHK_CLOSE_REF_MAX", L"IDC_TORQ_TRND_CHK_CLOSE_REF_MAXTIP"}},
        {L"CloseRefAvg",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSEREFAVG",
         0xC0C0C0,
         {469, L"IDC_TORQ_TRND_CHK_CLOSE_REF_AVG", L"IDC_TORQ_TRND_CHK_CLOSE_REF_AVGTIP"}},
        {L"CloseRefLTA",
         L"IDC_TORQUETREND_PLOT_LEGEND_CLOSEREFLTA",
         0x00CCFF,
         {473, L"IDC_TORQ_TRND_CHK_CLOSE_REF_LTA", L"IDC_TORQ_TRND_CHK_CLOSE_REF_LTATIP"}},
    },
};

// Goes through all statistics of one run before the next, and passes both indices so that the
// visitor can reach the parallel tables. Run 2 with statistic 1 gives CloseRecentMax.
void ForEachTrace(std::invocable<const Trace&, int, int> auto visit)
{
    for (int run = 0; run < TorqueProfile::kRunCount; ++run) {
        for (int statistic = 0; statistic < kStatisticCount; ++statistic) {
            visit(kTraces[run][statistic], run, statistic);
        }
    }
}

} // namespace

CAdDiagTorqueTrend::CAdDiagTorqueTrend(CGlobalSupport& support)
    : CRetrievalView(support, {L"IDC_TORQ_TRND_LABEL", kNameKey}, kControls)
{
}

void CAdDiagTorqueTrend::BuildChart(const win::Box& area)
{
    const win::Box curves = Page::Top(area, UntitledHeight(1) + (kStatisticCount - 1) * Theme::kFieldHeight);
    BuildCurveBoxes(curves);

    m_plot = &AddWidget<CPlot>(kPlot, Page::Below(curves, area));
    // The axes come first because each channel below refers to one of them by name.
    SetUpPlot(*this, *m_plot, kNameKey, kAxes);
    ForEachTrace([this](const Trace& trace, int run, int statistic) {
        AddPlotChannel(*this, *m_plot,
                       {trace.name, trace.legendKey, trace.colour, kTorqueAxis.name, kStatistics[statistic].style,
                        kRunDashes[run], LegendCell{run, statistic}});
    });
    AddSettingsChannel(*m_plot);
}

void CAdDiagTorqueTrend::BuildCurveBoxes(const win::Box& panel)
{
    AddPanel(panel, L"");
    const win::Box row = UntitledRow(panel, 0);
    const win::Box boxes = Page::Cell(row, 0, row.width - Theme::kButtonWidth - Theme::kMargin);
    ForEachTrace([&](const Trace& trace, int run, int statistic) {
        // A column per run and a line per statistic: CloseRecentAvg, with run 2 and statistic 2,
        // lands in the third column on the third line.
        const win::Box column = Page::Column(boxes, run, TorqueProfile::kRunCount);
        AddChannelBox(*this, trace.box, column.Shifted(0, statistic * Theme::kFieldHeight), m_plot, trace.name);
    });

    const win::Box button{row.Right() - Theme::kButtonWidth, row.y, Theme::kButtonWidth, Theme::kButtonHeight};
    AddItem({kSelectAll, win::kind::kButton, button, L"IDC_TORQ_TRND_BUTTON_SELECT_ALL",
             L"IDC_TORQ_TRND_BUTTON_SELECT_ALLTIP"});
    AddItem({kUnselectAll, win::kind::kButton, button.Shifted(0, button.height + Theme::kGap),
             L"IDC_TORQ_TRND_BUTTON_UNSEL_ALL", L"IDC_TORQ_TRND_BUTTON_UNSEL_ALLTIP"});
    OnClick(kSelectAll, [this] { ShowAllCurves(true); });
    OnClick(kUnselectAll, [this] { ShowAllCurves(false); });
}

void CAdDiagTorqueTrend::ShowAllCurves(bool show) const
{
    // Box and channel are set together, so that the ticks keep agreeing with the curves on view.
    ForEachTrace([&](const Trace& trace, int, int) {
        Item<win::Button>(trace.box.id).SetChecked(show);
        m_plot->GetChannelByName(trace.name).SetVisible(show);
    });
}

void CAdDiagTorqueTrend::ClearChart()
{
    // Fetch counts on from the number of profiles held, so without this a retrieval after a
    // complete one would ask for nothing.
    m_profiles.clear();
    m_plot->ClearAllData();
    m_plot->ResetDisplay();
}

void CAdDiagTorqueTrend::BeginRetrieval()
{
    constexpr int kBegun = 5;
    ShowProgress(kBegun);
    ShowStatusProcessing();
}

// The size of m_profiles is the next run to ask for: with two held, only runs 2 and 3 are fetched.
// When an exchange throws, the profiles already decoded stay.
PollTask CAdDiagTorqueTrend::Fetch()
{
    constexpr int kProgressPerRun = 20;
    for (auto run = static_cast<std::uint16_t>(m_profiles.size()); run < TorqueProfile::kRunCount; ++run) {
        co_await Exchange().Fetch(TorqueProfile::kObject, run, TorqueProfile::kSize);
        // The response is a view of the exchange's own buffer, which the next fetch clears, so it
        // is decoded before going on.
        m_profiles.push_back(DecodeTorqueProfile(Exchange().Response()));
        // Gives 20, 40, 60 and 80 over the four runs, after the 5 of BeginRetrieval.
        ShowProgress((run + 1) * kProgressPerRun);
    }
}

// Needs the profiles of all runs, as the index into m_profiles is not checked.
void CAdDiagTorqueTrend::Draw()
{
    ForEachTrace([this](const Trace& trace, int run, int statistic) {
        CPlotChannel& channel = m_plot->GetChannelByName(trace.name);
        // The values carry no position of their own; their index is taken for it, so the first
        // lies at 0 and the next at 1.
        for (int position = 0; const double torque : m_profiles[run].*kStatistics[statistic].curve) {
            channel.AddPoint(position++, torque);
        }
    });
    m_plot->ResetDisplay();
    ShowStatus({L"Graphs Updated"});
}

void CAdDiagTorqueTrend::OnSave()
{
    if (SaveRecording(*this, kTorqueTrendFile,
                      [this](const std::filesystem::path& path) { SavePlot(*m_plot, path); })) {
        ShowStatus({L"Graph Saved"});
    }
}

// The file fills the plot without passing through m_profiles or Draw. When LoadRecording reports
// false, the axis and the status line are not touched here.
bool CAdDiagTorqueTrend::OnLoad()
{
    constexpr double kLowestTorque = -1;
    if (!LoadRecording(*this, kTorqueTrendFile,
                       [this](const std::filesystem::path& path) { LoadPlot(*m_plot, path); })) {
        return false;
    }
    // After a load the torque axis starts at -1 with an upper bound of 105, in place of the 0 and
    // 110 it is built with.
    m_plot->YAxis().SetMinimum(kLowestTorque);
    m_plot->YAxis().SetUpperBound(kTorqueAxis.span);
    m_plot->ResetDisplay();
    ShowStatus({L"Graphs Loaded"});
    return true;
}
