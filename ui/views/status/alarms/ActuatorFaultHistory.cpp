/*
 * Shows the actuator's recorded faults as a grid with one column for each record: its date, its
 * time, and below them a coloured cell for each fault bit. `Build` creates and labels the grid,
 * and has to run before `ReadValues` fills it. The device type decides how many fault rows there
 * are and which of them are reserved.
 */
#include "ui/views/status/alarms/ActuatorFaultHistory.h"

#include "ui/views/common/diagnostics/TimeStamp.h"
#include "ui/views/status/indicators/Legend.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/grid/Grid.h"

namespace {

enum Control { kPanel = 288, kGrid = 289, kLegendPanel = 290, kBack = 295, kDashboard = 296 };
// Bit n has its row at `kFirstFaultRow` + n, for labels and colours alike: bit 10, the knob fault,
// is in row 12.
enum Row { kDateRow, kTimeRow, kFirstFaultRow };

constexpr int kLabelTwips = 2500;

/// By bit. The last exists only with the advanced diagnostics.
constexpr const wchar_t* kFaults[] = {
    L"Monitor Relay Energized",
    L"Valve Jam",
    L"Manual Move",
    L"Over Torque",
    L"Motor Over Temperature",
    L"Phase Lost",
    L"Encoder",
    L"Contactor",
    L"Motor Controller",
    L"Mainboard Memory",
    L"Knob Fault",
    L"Open Torque Switch",
    L"Close Torque Switch",
    L"Open Limit Switch",
    L"Close Limit Switch",
    L"HC/UI Comm Loss",
};

constexpr LegendRow kLegend[] = {
    {291, Theme::kHealthy, 293, L"IDC_ALMANNUV_VIEW_31"},
    {292, Theme::kAlarm, 294, L"IDC_ALMANNUV_VIEW_33"},
    {297, Theme::kNotApplicable, 298, L"Reserved"},
};

/// With the advanced diagnostics, the bits of the torque and limit switches mean nothing.
bool IsReserved(ActuatorType type, int bit)
{
    // Bits 11 to 14, which have to stay in step with the order of `kFaults`.
    constexpr unsigned kSwitchBits = 0x7800;
    return type.IsAdvanced() && (kSwitchBits >> bit & 1);
}

} // namespace

void CActuatorFaultHistory::Build()
{
    // 2 + 16 = 18 rows with the advanced diagnostics, otherwise 17. Leaving out a row drops the
    // last name, so only the end of `kFaults` can depend on the device in this way.
    const int rows = kFirstFaultRow + static_cast<int>(std::size(kFaults)) - (Device().type.IsAdvanced() ? 0 : 1);
    const win::Box panel = Page::Top(Page::kContent, Theme::kGroupTop + CGrid::HeightFor(rows) + Theme::kMargin);
    AddPanel(panel, L"NavNode_ActuatorFaultHistory", kPanel);
    m_grid = &AddWidget<CGrid>(kGrid, CPanel::ContentOf(panel));
    InitFaultGrid(rows);
    AddLegend(*this, panel, kLegend, kLegendPanel);
    // The arrow alone says where the button leads.
    AddBackButton(kBack, ViewId::kAlarms, L"TT_DBV_BUTTON_ALARMS", L"");
    AddDashboardButton(kDashboard);
}

void CActuatorFaultHistory::InitFaultGrid(int rows)
{
    m_grid->SetSize(rows, 1 + Param::kFaultHistory.size());
    m_grid->SetFixed(kFirstFaultRow, 1);
    m_grid->SetColumnWidth(0, kLabelTwips);
    m_grid->SetCellText({kDateRow, 0}, L"Alarms");
    m_grid->SetCellText({kTimeRow, 0}, L"Alarms");
    const ActuatorType type = Device().type;
    // Bounded by the rows and not by `kFaults`, so that a name without a row is passed over.
    for (int bit = 0; kFirstFaultRow + bit < rows; ++bit) {
        m_grid->SetCellText({kFirstFaultRow + bit, 0}, IsReserved(type, bit) ? L"Reserved" : kFaults[bit]);
    }
    m_grid->MergeColumn(0);
}

PollTask CActuatorFaultHistory::ReadValues()
{
    co_await Read(Param::kFaultHistory.back().faults);
    // Column 0 holds the labels. The column is advanced in the last call of a pass, so that time
    // stamp and faults of a record land in the same one.
    for (int column = 1; const Param::FaultRecord& record : Param::kFaultHistory) {
        ShowFaultTimeStamp(record.timeStamp, column);
        ShowFaultColumnBits(record.faults, column++);
    }
}

void CActuatorFaultHistory::ShowFaultTimeStamp(Param::Id id, int column)
{
    const std::uint32_t seconds = Support().GetNumericValueU32(id);
    m_grid->SetCellText({kDateRow, column}, TimeStampDate(seconds));
    m_grid->SetCellText({kTimeRow, column}, TimeStampTime(seconds));
}

void CActuatorFaultHistory::ShowFaultColumnBits(Param::Id id, int column)
{
    const std::uint16_t faults = Support().GetBitEnumValueU16(id);
    const ActuatorType type = Device().type;
    for (int bit = 0; kFirstFaultRow + bit < m_grid->RowCount(); ++bit) {
        // Faults of 0x0006 have bits 1 and 2 set, which puts the alarm colour on Valve Jam and
        // Manual Move.
        const COLORREF state = faults >> bit & 1 ? Theme::kAlarm : Theme::kHealthy;
        // Reserved wins over the bit: a set bit 11 shows no alarm on an advanced device.
        m_grid->SetCellColour({kFirstFaultRow + bit, column}, IsReserved(type, bit) ? Theme::kNotApplicable : state);
    }
}
