/*
 * Builds and refreshes two screens of encoder health, each with a status text on top and details
 * below. CEncoderHealth owns the shared part: Build lays out the summary and hands the area under
 * it to BuildDetails, and ReadValues reads two words, sets the status and then awaits ReadDetails.
 * The derived classes supply those two hooks, one with a grid coloured bit by bit, the other with
 * two lamp panels. BuildDetails must have run before ReadDetails, which uses the widgets it made.
 */
#include "ui/views/status/health/EncoderHealth.h"

#include "platform/text/Format.h"
#include "ui/views/status/indicators/Legend.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/grid/Grid.h"

namespace {

// A mask for the word of Param::kIndications, while kEncoderFault is one for Param::kFaults.
// StatusKey must keep each mask with its own word.
constexpr std::uint16_t kEncoderWarning = 0x01;
constexpr std::uint16_t kEncoderFault = 0x40;

constexpr win::Box kSummary = Page::Top(Page::kContent, CPanel::HeightFor(1));

namespace RV {

constexpr int kGrid = 923;
constexpr int kHeaderRows = 2;
// Ten wheels of three pairs take bits 0 to 29, so they fit the 32-bit word that ReadDetails
// shifts.
constexpr int kWheels = 10;
constexpr int kPairs = 3;
constexpr int kColumnTwips = 1234;

struct Encoder {
    Param::Id health;
    int firstColumn;
    /// Added to a bit, gives the number of its sensor.
    int firstNumber;

    // Bits run through the pairs of one wheel before they go on to the next. Bit 7 of the primary
    // encoder is in row 2 + 7 / 3 = 4 and column 1 + 7 % 3 = 2; the secondary has it three columns
    // further right.
    constexpr GridCell CellOf(int bit) const { return {kHeaderRows + bit / kPairs, firstColumn + bit % kPairs}; }
};

constexpr Encoder kEncoders[] = {
    {Param::kRvPrimaryEncoderHealth, 1, 100},
    {Param::kRvSecondaryEncoderHealth, 1 + kPairs, 0},
};

constexpr LegendRow kLegend[] = {
    {3019, Theme::kHealthy, 3022, L"IDC_ALMANNUV_VIEW_31"},
    {3020, Theme::kAlarm, 3023, L"IDC_ALMANNUV_VIEW_33"},
};

std::wstring SensorText(const Encoder& encoder, int bit)
{
    // The first wheel has one pair only, which takes the number before those of the second.
    if (bit > 0 && bit < kPairs) {
        return L"NA";
    }
    // Bit 0 is raised to 2 and so reads 102 on the primary encoder and 002 on the secondary. From
    // bit 3 on, the bit itself counts, up to 129 and 029.
    return text::Format(L"%03d", encoder.firstNumber + std::max(bit, kPairs - 1));
}

} // namespace RV

namespace JW {

enum Control { kPrimaryPanel = 2007, kSecondaryPanel = 2008 };

constexpr IndicatorRow kPrimary[] = {
    {0, 2009, 2025, L"IDC_ENCD_JW_STATIC_FAILURE_00_LABEL"}, {1, 2010, 2026, L"IDC_ENCD_JW_STATIC_FAILURE_01_LABEL"},
    {2, 2011, 2027, L"IDC_ENCD_JW_STATIC_FAILURE_02_LABEL"}, {3, 2012, 2028, L"IDC_ENCD_JW_STATIC_FAILURE_03_LABEL"},
    {4, 2013, 2029, L"IDC_ENCD_JW_STATIC_FAILURE_04_LABEL"}, {5, 2014, 2030, L"IDC_ENCD_JW_STATIC_FAILURE_05_LABEL"},
    {6, 2015, 2031, L"IDC_ENCD_JW_STATIC_FAILURE_06_LABEL"}, {7, 2016, 2032, L"IDC_ENCD_JW_STATIC_FAILURE_07_LABEL"},
};

// Bits start at 0 again, because the secondary encoder has a byte of its own, though the ids and
// keys run on from kPrimary.
constexpr IndicatorRow kSecondary[] = {
    {0, 2017, 2033, L"IDC_ENCD_JW_STATIC_FAILURE_08_LABEL"}, {1, 2018, 2034, L"IDC_ENCD_JW_STATIC_FAILURE_09_LABEL"},
    {2, 2019, 2035, L"IDC_ENCD_JW_STATIC_FAILURE_10_LABEL"}, {3, 2020, 2036, L"IDC_ENCD_JW_STATIC_FAILURE_11_LABEL"},
    {4, 2021, 2037, L"IDC_ENCD_JW_STATIC_FAILURE_12_LABEL"}, {5, 2022, 2038, L"IDC_ENCD_JW_STATIC_FAILURE_13_LABEL"},
    {6, 2023, 2039, L"IDC_ENCD_JW_STATIC_FAILURE_14_LABEL"}, {7, 2024, 2040, L"IDC_ENCD_JW_STATIC_FAILURE_15_LABEL"},
};

// Must agree with the default BitColours, with which the lamp panels paint a set bit kAlarm and a
// clear one kHealthy.
constexpr LegendRow kLegend[] = {
    {3009, Theme::kHealthy, 3011, L"IDC_ALMANNUV_VIEW_31"},
    {3010, Theme::kAlarm, 3012, L"IDC_ALMANNUV_VIEW_33"},
};

} // namespace JW

} // namespace

// Copies `controls`, so the temporary that a derived constructor passes need not outlive the call.
CEncoderHealth::CEncoderHealth(CGlobalSupport& support, const Controls& controls)
    : CMonitorView(support, {L"IDC_ENCODHV_JW_LABEL_ENCODH", L"NavNode_EncoderHealth"}), m_controls(controls)
{
}

void CEncoderHealth::Build()
{
    constexpr win::Box kRow = Page::Row(kSummary, 0);
    AddPanel(kSummary, L"IDC_ENCODHV_JW_LABEL_ENCODH", m_controls.panel);
    AddLabel(Page::Column(kRow, 0, 6), L"IDC_ENCODHV_STATIC_ENCODER_HEALTH_JW_STATUS_LABEL", m_controls.label);
    AddItem({m_controls.status, win::kind::kReadOnlyEdit, Page::Column(kRow, 1, 6), L"", m_controls.statusTipKey});
    BuildDetails(Page::Below(kSummary));
    AddBackButton(m_controls.back, ViewId::kSelfTest, L"IDC_BST_TIP");
    AddDashboardButton(m_controls.dashboard);
}

PollTask CEncoderHealth::ReadValues()
{
    co_await Read(Param::kFaults);
    co_await Read(Param::kIndications);
    Item(m_controls.status).SetText(GetText(StatusKey()));
    co_await ReadDetails();
}

const wchar_t* CEncoderHealth::StatusKey() const
{
    if (Support().GetBitEnumValueU16(Param::kIndications) & kEncoderWarning) {
        return L"IDC_ALMANNUV_VIEW_32";
    }
    return Support().GetBitEnumValueU16(Param::kFaults) & kEncoderFault ? L"IDC_ALMANNUV_VIEW_33" : L"IDC_GOOD";
}

CRVEncoderHealth::CRVEncoderHealth(CGlobalSupport& support)
    : CEncoderHealth(support, {.panel = 286,
                               .label = 284,
                               .status = 849,
                               .statusTipKey = L"IDC_ENCODHV_EDIT_ENCODER_HEALTH_STATUSTIP",
                               .back = 332,
                               .dashboard = 333})
{
}

void CRVEncoderHealth::BuildDetails(const win::Box& area)
{
    // Two header rows and ten wheels make 12 rows. The frame is taller than the grid by a margin
    // above and one below, which Inset takes off again.
    constexpr int kRows = RV::kHeaderRows + RV::kWheels;
    // The grid's own headers name what it shows, so its frame has no title.
    const win::Box panel = Page::Top(area, CGrid::HeightFor(kRows) + 2 * Theme::kMargin);
    AddPanel(panel, L"");
    m_grid = &AddWidget<CGrid>(RV::kGrid, panel.Inset(Theme::kMargin, Theme::kMargin));
    // One column of wheel numbers and two encoders of three pairs make 7 columns, as many as the
    // names in the header that LabelCells sets.
    m_grid->SetSize(kRows, 1 + std::size(RV::kEncoders) * RV::kPairs);
    m_grid->SetFixed(RV::kHeaderRows, 1);
    for (int column = 0; column < m_grid->ColumnCount(); ++column) {
        m_grid->SetColumnWidth(column, RV::kColumnTwips);
    }
    LabelCells();
    m_grid->MergeRow(0);
    m_grid->MergeColumn(0);
    AddLegend(*this, panel, RV::kLegend);
}

void CRVEncoderHealth::LabelCells() const
{
    m_grid->SetHeader(L"WHEEL|PRIMARY|PRIMARY|PRIMARY|SECONDARY|SECONDARY|SECONDARY");
    m_grid->SetCellText({1, 0}, L"WHEEL");
    for (int wheel = 0; wheel < RV::kWheels; ++wheel) {
        m_grid->SetCellText({RV::kHeaderRows + wheel, 0}, text::ToString(wheel));
    }
    for (const RV::Encoder& encoder : RV::kEncoders) {
        for (int pair = 0; pair < RV::kPairs; ++pair) {
            m_grid->SetCellText({1, encoder.firstColumn + pair}, text::Format(L"Pair%d", pair + 1));
        }
        for (int bit = 0; bit < RV::kWheels * RV::kPairs; ++bit) {
            m_grid->SetCellText(encoder.CellOf(bit), RV::SensorText(encoder, bit));
        }
    }
}

PollTask CRVEncoderHealth::ReadDetails()
{
    co_await Read(Param::kRvSecondaryEncoderHealth);
    for (const RV::Encoder& encoder : RV::kEncoders) {
        const std::uint32_t faults = Support().GetBitEnumValueU32(encoder.health);
        for (int bit = 0; bit < RV::kWheels * RV::kPairs; ++bit) {
            // The shift comes before the mask, so the lowest bit of the shifted word decides. The
            // NA cells take their colour from bits 1 and 2 in the same way.
            m_grid->SetCellColour(encoder.CellOf(bit), faults >> bit & 1 ? Theme::kAlarm : Theme::kHealthy);
        }
    }
}

// The lamp panels just keep a reference to this view and a span over a static table, so they can
// be made here; their widgets come with BuildDetails.
CJWEncoderHealth::CJWEncoderHealth(CGlobalSupport& support)
    : CEncoderHealth(support, {.panel = 2006,
                               .label = 2000,
                               .status = 2001,
                               .statusTipKey = L"IDC_ENCODHV_EDIT_ENCODER_HEALTH_JW_STATUSTIP",
                               .back = 2002,
                               .dashboard = 2003}),
      m_primary(*this, JW::kPrimary),
      m_secondary(*this, JW::kSecondary)
{
}

void CJWEncoderHealth::BuildDetails(const win::Box& area)
{
    // The height comes from kPrimary alone, so kSecondary must not have more rows.
    const win::Box panels = Page::Top(area, CPanel::HeightFor(std::size(JW::kPrimary)));
    m_primary.Build({JW::kPrimaryPanel, L"Primary", Page::Column(panels, 0, 2)});
    m_secondary.Build({JW::kSecondaryPanel, L"Secondary", Page::Column(panels, 1, 2)});
    AddLegend(*this, panels, JW::kLegend);
}

PollTask CJWEncoderHealth::ReadDetails()
{
    co_await Read(Param::kJwSecondaryEncoderHealth);
    m_primary.Show(Support().GetBitEnumValueU8(Param::kJwPrimaryEncoderHealth));
    m_secondary.Show(Support().GetBitEnumValueU8(Param::kJwSecondaryEncoderHealth));
}
