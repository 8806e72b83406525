/*
 * Shows one health word as a panel of lamps, with a table for each of two screens. A
 * FaultSourcesPage holds all in which the screens differ, and CFaultSourcesView turns it into
 * widgets in Build and into colours in ReadSources. The motor controller screen adds nothing to
 * that, while CDiagSentovix replaces Idle with a loop that keeps reading.
 */
#include "ui/views/status/health/FaultSources.h"

#include "ui/views/status/indicators/Legend.h"
#include "ui/widgets/Panel.h"

struct FaultSourcesPage {
    PageTitle title;
    int panel;
    const wchar_t* panelKey;
    std::span<const IndicatorRow> sources;
    int columns;
    // The word whose bits the rows of `sources` pick out. ReadSources takes it as 16 bits wide, so
    // a row's bit must lie between 0 and 15.
    Param::Id word;
    int back;
    int dashboard;
};

namespace {

// Bits 2 and 8 have no row and light nothing. A lamp's place follows from its row and not from its
// bit: bit 3 has the third lamp.
constexpr IndicatorRow kMotorControllerSources[] = {
    {0, 1984, 1992, L"IDC_MCHV_STATIC_FAILURE_00_LABEL"},
    {1, 1985, 1993, L"IDC_MCHV_STATIC_FAILURE_01_LABEL"},
    {3, 1986, 1994, L"IDC_MCHV_STATIC_FAILURE_02_LABEL"},
    {4, 1987, 1995, L"IDC_MCHV_STATIC_FAILURE_03_LABEL"},
    {5, 1988, 1996, L"IDC_MCHV_STATIC_FAILURE_04_LABEL"},
    {6, 1989, 1997, L"IDC_MCHV_STATIC_FAILURE_05_LABEL"},
    {7, 2001, 2000, L"IDC_LBL_COPFLT"},
    {9, 1990, 1998, L"IDC_MCHV_STATIC_FAILURE_06_LABEL"},
    {10, 1991, 1999, L"IDC_MCHV_STATIC_FAILURE_07_LABEL"},
};

constexpr IndicatorRow kSentovixSources[] = {
    {0, 928, 1049, L"IDC_SENTXV_STATIC_FAILURE_00_LABEL"},  {1, 930, 1050, L"IDC_SENTXV_STATIC_FAILURE_01_LABEL"},
    {2, 931, 1051, L"IDC_SENTXV_STATIC_FAILURE_02_LABEL"},  {3, 932, 1052, L"IDC_SENTXV_STATIC_FAILURE_03_LABEL"},
    {4, 933, 1053, L"IDC_SENTXV_STATIC_FAILURE_04_LABEL"},  {5, 934, 1054, L"IDC_SENTXV_STATIC_FAILURE_05_LABEL"},
    {6, 935, 1055, L"IDC_SENTXV_STATIC_FAILURE_06_LABEL"},  {7, 936, 1056, L"IDC_SENTXV_STATIC_FAILURE_07_LABEL"},
    {8, 937, 1057, L"IDC_SENTXV_STATIC_FAILURE_08_LABEL"},  {9, 938, 1058, L"IDC_SENTXV_STATIC_FAILURE_09_LABEL"},
    {10, 939, 1059, L"IDC_SENTXV_STATIC_FAILURE_10_LABEL"}, {11, 940, 1060, L"IDC_SENTXV_STATIC_FAILURE_11_LABEL"},
    {12, 941, 1061, L"IDC_SENTXV_STATIC_FAILURE_12_LABEL"}, {13, 942, 1062, L"IDC_SENTXV_STATIC_FAILURE_13_LABEL"},
    {14, 943, 1063, L"IDC_SENTXV_STATIC_FAILURE_14_LABEL"},
};

constexpr FaultSourcesPage kMotorControllerPage{
    .title = {L"IDC_MCHV_LABEL_MCH", L"NavNode_Motor_ctrl_Health"},
    .panel = 1983,
    .panelKey = L"IDC_MCHV_SRC_MCH_GB",
    .sources = kMotorControllerSources,
    .columns = 1,
    .word = Param::kMotorControllerHealth,
    .back = 1979,
    .dashboard = 1980,
};

constexpr FaultSourcesPage kSentovixPage{
    .title = {L"IDC_SENTXV_LABEL_SENTOVIX", L"NavNode_Sentovix"},
    .panel = 3016,
    .panelKey = L"IDC_SENTXV_GB_LBL_SENTOVIX",
    .sources = kSentovixSources,
    .columns = 2,
    .word = Param::kSentovixHealth,
    .back = 343,
    .dashboard = 344,
};

constexpr LegendRow kLegend[] = {
    {3009, Theme::kHealthy, 3011, L"Healthy"},
    {3010, Theme::kAlarm, 3012, L"Alarm"},
};

} // namespace

// The page is kept by reference and its rows as a span, so both must outlive the view. The
// constants above do, having static storage.
CFaultSourcesView::CFaultSourcesView(CGlobalSupport& support, const FaultSourcesPage& page)
    : CPolledView(support, page.title), m_page(page), m_lamps(*this, page.sources)
{
}

void CFaultSourcesView::Build()
{
    // Rounds up, as CIndicatorPanel::Build does, so that the panel is high enough for its longest
    // column: 15 sources in two columns need (15 + 2 - 1) / 2 = 8 lines.
    const int lines = (static_cast<int>(m_page.sources.size()) + m_page.columns - 1) / m_page.columns;
    const win::Box panel = Page::Top(Page::kContent, CPanel::HeightFor(lines));
    m_lamps.Build({m_page.panel, m_page.panelKey, panel, m_page.columns});
    AddLegend(*this, panel, kLegend);
    AddBackButton(m_page.back, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(m_page.dashboard);
}

PollTask CFaultSourcesView::ReadSources()
{
    co_await Read(m_page.word);
    m_lamps.Show(Support().GetBitEnumValueU16(m_page.word));
}

CDiagMotorControllerHealth::CDiagMotorControllerHealth(CGlobalSupport& support)
    : CFaultSourcesView(support, kMotorControllerPage)
{
}

CDiagSentovix::CDiagSentovix(CGlobalSupport& support) : CFaultSourcesView(support, kSentovixPage) {}

PollTask CDiagSentovix::Idle()
{
    for (;;) {
        // The loop has no exit and no wait besides its reads, so the banner gets its turn here,
        // ahead of the next reading of the sources.
        if (CountDownToBanner()) {
            co_await RefreshBanner();
        }
        co_await ReadSources();
    }
}
