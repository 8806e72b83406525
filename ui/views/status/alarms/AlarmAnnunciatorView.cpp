/*
 * Builds and refreshes a page with two panels of bit boxes, a table of outputs with the monitor
 * relay below them, and a legend of colours. Constant tables tie bits and controls to their ids
 * and texts, and constexpr functions place the cells of the relay table. Build creates the widgets
 * and keeps pointers to the table's boxes, so it has to run before Activate and the Show methods
 * write through them. ReadAll fetches the hardware options and then runs ReadValues, which
 * requests parameters before the Show methods decode them.
 */
#include "ui/views/status/alarms/AlarmAnnunciatorView.h"

#include "platform/com/Guard.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/EditDisplay.h"

namespace {

using namespace Fitted;

enum Control {
    kBack = 326,
    kDashboard = 327,
    kRelayPanel = 853,
    kAlarmPanel = 954,
    kWarningPanel = 955,
    kLegendPanel = 2605,
    // Each of these is followed by those of the other seven outputs.
    kFirstAction = 914,
    // The blocks of ids lie end to end: actions take 914 to 921, functions 922 to 929 and states
    // 930 to 937, with the monitor relay's state at 938. A ninth output would run each block into
    // the next, so it would need new ids.
    kFirstFunction = 922,
    kFirstState = 930,
    kFirstOutputLabel = 962,
    kMonitorState = 938,
    kMonitorLabel = 971,
};

// Stands where a row has its label id: the rows of the two tables below have none of their own.
constexpr int kNone = CPageView::kNoId;
constexpr std::uint16_t kMonitorRelayEnergized = 0x0001;

// The first value of a row is its bit number in the 16-bit word of Param::kFaults, which
// ReadValues hands over whole. Bit 0 is also read by ShowContactStates, as the state of the
// monitor relay.
constexpr IndicatorRow kAlarms[] = {
    {0, 909, kNone, L"ALMANNU_CTRL_MonRelEner"},
    {1, 907, kNone, L"ALMANNU_CTRL_ValveJam"},
    {2, 908, kNone, L"ALMANNU_CTRL_ManMove"},
    {3, 767, kNone, L"ALMANNU_CTRL_OverTrq"},
    {4, 905, kNone, L"ALMANNU_CTRL_MotrOvTemp"},
    {5, 896, kNone, L"ALMANNU_CTRL_PhaseLost"},
    {6, 895, kNone, L"ALMANNU_CTRL_Encoder"},
    {7, 893, kNone, L"ALMANNU_CTRL_Contactor"},
    {8, 894, kNone, L"ALMANNU_CTRL_MtrController", kMotorController},
    {9, 897, kNone, L"ALMANNU_CTRL_MBMem"},
    {10, 899, kNone, L"Knob Fault"},
    {11, 904, kNone, L"ALMANNU_CTRL_OpTrqSwitch", kNotAdvanced, L"ALMANNU_CTRL_ReservBit11"},
    {12, 913, kNone, L"ALMANNU_CTRL_ClsTrqSwitch", kNotAdvanced, L"ALMANNU_CTRL_ReservBit12"},
    {13, 892, kNone, L"ALMANNU_CTRL_OpLimSwitch", kNotAdvanced, L"ALMANNU_CTRL_ReservBit13"},
    {14, 903, kNone, L"ALMANNU_CTRL_ClsLimSwitch", kNotAdvanced, L"ALMANNU_CTRL_ReservBit14"},
    {15, 898, kNone, L"ALMANNU_CTRL_ReservBit15", kAdvanced, L"ALMANNU_CTRL_HcUiCommLoss"},
};

// These bits belong to Param::kIndications, not to the fault word, so equal numbers in the two
// tables are unrelated: bit 9 here is 0x0200 of the indications. Some rows name a condition that
// ties them to the equipment of the device.
constexpr IndicatorRow kWarnings[] = {
    {0, 911, kNone, L"ALMANNU_CTRL_Encoder"},
    {1, 912, kNone, L"ALMANNU_CTRL_MotrTemp"},
    {2, 910, kNone, L"ALMANNU_CTRL_PhaseRev"},
    {3, 940, kNone, L"ALMANNU_CTRL_LineFrqTooLow"},
    {4, 941, kNone, L"ALMANNU_CTRL_LineVoltTooLow"},
    {5, 942, kNone, L"ALMANNU_CTRL_OpTrqTmrExp"},
    {6, 943, kNone, L"ALMANNU_CTRL_ClsTrqTmrExp"},
    {7, 944, kNone, L"ALMANNU_CTRL_MainAnaInLst"},
    {8, 945, kNone, L"ALMANNU_CTRL_AnaBrd1InLst", kAnalogInput1},
    {9, 9461, kNone, L"ALMANNU_CTRL_AnaBrd2InLst", Either<kAdvanced, kAnalogInput2>, L"ALMANNU_CTRL_KnobMenu"},
    {10, 902, kNone, L"ALMANNU_CTRL_AlogBoard1", kAnalogBoard1},
    {11, 901, kNone, L"ALMANNU_CTRL_AlogBoard2", kAnalogBoard2},
    {12, 900, kNone, L"ALMANNU_CTRL_DigOutBoard1", kRelayBoard1, L"ALMANNU_CTRL_ReservBit"},
    {13, 891, kNone, L"ALMANNU_CTRL_DigOutBoard2", kRelayBoard2},
    {14, 9131, kNone, L"ALMANNU_CTRL_ReservBit", kAdvanced, L"ALMANNU_CTRL_AdIndicatorActive"},
    {15, 9491, kNone, L"ALMANNU_CTRL_ReservBit", kAdvanced, L"ALMANNU_CTRL_RtdVibLimitExced"},
};

// Where advancedKey is left out it takes the value of key, so an output with one name for both
// types of device needs only one entry.
struct OutputName {
    const wchar_t* key;
    const wchar_t* advancedKey = key;
};

// The position in this table is the output's index, which also selects its line, its ids and its
// place in m_outputs. A missing entry would leave a null key.
constexpr OutputName kOutputNames[kOutputCount] = {
    {L"IDC_ALARMANNUNV_LBL_R1/S1", L"IDC_ALARMANNUNV_LBL_S1"},
    {L"IDC_ALARMANNUNV_LBL_R2/S2", L"IDC_ALARMANNUNV_LBL_S2"},
    {L"IDC_ALARMANNUNV_LBL_R3", L"IDC_ALARMANNUNV_LBL_S3"},
    {L"IDC_ALARMANNUNV_LBL_R4", L"IDC_ALARMANNUNV_LBL_S4"},
    {L"R5:"},
    {L"R6:"},
    {L"R7:"},
    {L"R8:"},
};

// The check box gets key and tipKey, and the label beside it gets labelKey, which is the same text
// as key unless a row gives another.
struct MonitorCondition {
    std::uint32_t bit;
    int id;
    const wchar_t* key;
    const wchar_t* tipKey;
    int labelId;
    const wchar_t* labelKey = key;
};

// The order is that of the cells on the page, not of the bits. A settings word of 0x12 checks the
// first box (0x10) and the fourth (0x02).
constexpr MonitorCondition kMonitorConditions[] = {
    {0x10, 1027, L"ALMANNU_CHKLBL_ESDSig", L"IDC_DLOGV_CHK_SETPOINTTIP", 972},
    {0x08, 1026, L"ALMANNU_CHKLBL_InhabitSig", L"IDC_DLOGV_CHK_POSITIONTIP", 973},
    {0x04, 1025, L"ALMANNU_CHKLBL_OvrTrq", L"IDC_DLOGV_CHK_DEVIATIONTIP", 974},
    {0x02, 1034, L"ALMANNU_CHKLBL_LclStopOff", L"IDC_DLOGV_CHK_SUPPLY_VOLTAGETIP", 975,
     L"IDC_STATUSANNUNV_LBL_KNOBINSTOP"},
    {0x01, 1035, L"ALMANNU_CHKLBL_LclSelected", L"IDC_DLOGV_CHK_MOTOR_CURRENTTIP", 976,
     L"IDC_STATUSANNUNV_LBL_KNOBINLCL"},
};

struct LegendBox {
    int id;
    const wchar_t* key;
    COLORREF colour;
};

constexpr LegendBox kLegend[] = {
    {2607, L"IDC_ALMANNUV_VIEW_31", Theme::kHealthy},
    {2608, L"IDC_ALMANNUV_VIEW_32", Theme::kWarning},
    {2609, L"IDC_ALMANNUV_VIEW_33", Theme::kAlarm},
    {3035, L"IDC_DEVIDENT_NOT_AVAILABLE", Theme::kNotAvailable},
};

constexpr int kBoxColumns = 2;
// Sixteen rows in two columns take eight lines, which is the height reserved here. The legend
// below has four entries in two columns and so needs two.
constexpr win::Box kUpper = Page::Top(Page::kContent, CPanel::HeightFor(8));
constexpr win::Box kRelays = Page::Column(Page::Below(kUpper), 0, 3, 2);
constexpr win::Box kLegendBox = Page::Top(Page::Column(Page::Below(kUpper), 2, 3), CPanel::HeightFor(2));

// The values index kEdges in TableCell, so their order is that of the columns from left to right.
// The ids run differently: those of the actions come before those of the functions.
enum TableColumn { kName, kFunction, kAction, kState };

/// Line 0 holds the headings, and the monitor relay comes after the outputs. Its conditions take the place of a
/// function and an action, and a second line.
constexpr std::size_t kMonitorLine = kOutputCount + 1;
constexpr std::size_t kConditionsPerLine = 3;
/// A little closer than the rows of other panels, so that all lines fit.
constexpr int kLinePitch = Theme::kFieldHeight + Theme::kGap / 2;

constexpr win::Box TableLine(std::size_t line)
{
    return Page::Row(kRelays, 0).Shifted(0, static_cast<int>(line) * kLinePitch - Theme::kGap / 2);
}

// A cell runs from its own edge to the next one, less a gap. The function column starts at 120 and
// is 320 - 120 = 200 wide before the gap is taken off. A further column needs another edge at the
// end.
constexpr win::Box TableCell(std::size_t line, TableColumn column)
{
    constexpr int kEdges[] = {0, 120, 320, 456, 596};
    return Page::Cell(TableLine(line), kEdges[column], kEdges[column + 1] - kEdges[column] - Theme::kGap);
}

// Divides the width of the function and action columns into three and wraps after each third
// condition. Index 4 gives 4 / 3 = 1 and 4 % 3 = 1: the second line of the monitor relay, middle
// cell.
constexpr win::Box ConditionCell(std::size_t index)
{
    const win::Box first = TableCell(kMonitorLine + index / kConditionsPerLine, kFunction);
    const win::Box span{first.x, first.y, TableCell(kMonitorLine, kAction).Right() - first.x, first.height};
    return Page::Column(span, static_cast<int>(index % kConditionsPerLine), kConditionsPerLine);
}

// The last condition lies on the lowest line, so testing it alone covers the whole table. A change
// to the pitch, the outputs or the conditions that makes the table too tall stops the build.
static_assert(ConditionCell(std::size(kMonitorConditions) - 1).Bottom() <= kRelays.Bottom() - Theme::kMargin,
              "The relay table fits its panel");

constexpr ItemRow kHeadings[] = {
    {970, win::kind::kCentredLabel, TableCell(0, kFunction), L"ALMANNU_LBL_ConfgFun"},
    {960, win::kind::kCentredLabel, TableCell(0, kAction), L"ALMANNU_LBL_ConfigAct"},
    {961, win::kind::kCentredLabel, TableCell(0, kState), L"ALMANNU_LBL_ContactState"},
};

const wchar_t* ContactKey(bool energized)
{
    return energized ? L"ALMANNU_CTRL_Energized" : L"ALMANNU_CTRL_DeEnergized";
}

} // namespace

// The warnings replace the colour of a set bit by the one that the legend shows for warnings; the
// alarms keep the panel's default.
CAlarmAnnunciatorView::CAlarmAnnunciatorView(CGlobalSupport& support)
    : CMonitorView(support, {L"NavNode_Alarm_Annunciator"}, {.declined = PollOptions::Declined::LeaveForRoot}),
      m_alarms(*this, kAlarms),
      m_warnings(*this, kWarnings, {.set = Theme::kWarning})
{
}

// The boxes of an output that the device lacks are made inactive here, and the Show methods later
// skip the same outputs by the same test. The pointers in m_outputs are null until Build has
// filled them.
void CAlarmAnnunciatorView::Activate()
{
    CMonitorView::Activate();
    m_alarms.ShowAvailability();
    m_warnings.ShowAvailability();
    const DeviceFacts device = Device();
    for (std::size_t output = 0; output < kOutputCount; ++output) {
        const auto [function, action, state] = m_outputs[output];
        for (CEditDisplay* box : {function, action, state}) {
            box->SetActive(HasOutput(device, output));
        }
    }
}

void CAlarmAnnunciatorView::Build()
{
    m_alarms.Build({kAlarmPanel, L"IDC_Alarm_Annun_Alarms", Page::Column(kUpper, 0, 2), kBoxColumns});
    m_warnings.Build({kWarningPanel, L"ALMANNU_GBLBL_Warnings", Page::Column(kUpper, 1, 2), kBoxColumns});
    BuildRelayTable();
    BuildLegend();
    AddBackButton(kBack, ViewId::kAlarms, L"TT_DBV_BUTTON_ALARMS");
    AddDashboardButton(kDashboard);
}

void CAlarmAnnunciatorView::BuildRelayTable()
{
    const bool advanced = Device().type.IsAdvanced();
    AddPanel(kRelays, L"ALMANNU_GBLBL_RelayStates", kRelayPanel);
    AddItems(kHeadings);
    // The boxes hold settings and contacts, not states, and so have the colour of a plain control.
    const auto addBox = [this](int id, const win::Box& bounds) {
        auto& box = AddWidget<CEditDisplay>(id, bounds);
        box.SetColour(Theme::kButtonFace);
        return &box;
    };
    for (int output = 0; const OutputName& name : kOutputNames) {
        const int line = output + 1;
        AddLabel(TableCell(line, kName), advanced ? name.advancedKey : name.key, kFirstOutputLabel + output);
        m_outputs[output] = {addBox(kFirstFunction + output, TableCell(line, kFunction)),
                             addBox(kFirstAction + output, TableCell(line, kAction)),
                             addBox(kFirstState + output, TableCell(line, kState))};
        ++output;
    }
    AddLabel(TableCell(kMonitorLine, kName), advanced ? L"ALMANNU_LBL_SMSettings" : L"ALMANNU_LBL_RMSettings",
             kMonitorLabel);
    BuildMonitorConditions();
    m_monitorRelay = addBox(kMonitorState, TableCell(kMonitorLine, kState));
}

void CAlarmAnnunciatorView::BuildMonitorConditions()
{
    // Only shown: the user sets them in the relay configuration. A disabled check box greys its text, so it is cut
    // down to its mark and has a label beside it.
    constexpr int kLabelOffset = Theme::kIconSize + Theme::kGap;
    for (std::size_t index = 0; const MonitorCondition& condition : kMonitorConditions) {
        const win::Box cell = ConditionCell(index++);
        AddItem({condition.id, win::kind::kCheckBox.With(WS_DISABLED), Page::Cell(cell, 0, Theme::kIconSize),
                 condition.key, condition.tipKey});
        AddLabel(Page::Cell(cell, kLabelOffset, cell.width - kLabelOffset), condition.labelKey, condition.labelId);
    }
}

// Each entry is a box that carries both the colour and its meaning. Entry 3 goes to row 3 / 2 = 1
// and column 3 % 2 = 1.
void CAlarmAnnunciatorView::BuildLegend()
{
    AddPanel(kLegendBox, L"Legend", kLegendPanel);
    for (int index = 0; const LegendBox& entry : kLegend) {
        const win::Box cell =
            Page::Column(Page::Row(kLegendBox, index / kBoxColumns), index % kBoxColumns, kBoxColumns);
        auto& box = AddWidget<CEditDisplay>(entry.id, cell);
        box.SetColour(entry.colour);
        box.SetText(GetText(entry.key));
        ++index;
    }
}

// The options come first because ReadValues chooses its requests, and the outputs that it fills,
// by what Device() says.
PollTask CAlarmAnnunciatorView::ReadAll()
{
    co_await ReadHardwareOptions(*this);
    co_await ReadValues();
}

PollTask CAlarmAnnunciatorView::ReadValues()
{
    co_await Read(Param::kFaults);
    m_alarms.Show(Support().GetBitEnumValueU16(Param::kFaults));
    co_await Read(Param::kIndications);
    com::Guard([&] { m_warnings.Show(Support().GetBitEnumValueU16(Param::kIndications)); });

    // Outputs from 0 on have their settings either in the first relays or in the switches. The
    // word for the monitor conditions has to come from the same source, so both are chosen in one
    // branch.
    if (ReadsFirstRelays(Device())) {
        co_await Read(Param::kR1.function, Param::kRelaySettings);
        ShowRelaySettings(kFirstRelays, 0);
        ShowMonitorConditions(Param::kRelaySettings);
    } else {
        co_await ReadSwitches(*this);
        ShowRelaySettings(kSwitches, 0);
        ShowMonitorConditions(Param::kSwitchSettings);
    }
    // The second bank's settings are requested only with the second relay board, and their boxes
    // start after those of the first bank.
    if (kRelayBoard2(Device())) {
        co_await Read(Param::kR8.position);
        ShowRelaySettings(kSecondRelays, kOutputsPerBank);
    }

    co_await Read(Param::kUserIo);
    ShowContactStates();
}

// Writes the function and action of each output in the bank, starting at firstOutput. The index
// advances for outputs that are skipped too, or later settings would land on the wrong line. The
// bank must end within kOutputCount.
void CAlarmAnnunciatorView::ShowRelaySettings(const OutputBank& bank, std::size_t firstOutput)
{
    const auto choice = [this](Param::Id id) { return Support().GetChoiceText(Support().GetEnumValueU8(id), id); };
    com::Guard([&] {
        const DeviceFacts device = Device();
        for (std::size_t output = firstOutput; const Param::DiscreteOutput& settings : bank) {
            if (HasOutput(device, output)) {
                m_outputs[output].function->SetText(choice(settings.function));
                m_outputs[output].action->SetText(choice(settings.contactType));
            }
            ++output;
        }
    });
}

// Both the relay and the switch settings word use the bits of kMonitorConditions. Each box is set
// or cleared every time, so a condition that was switched off loses its mark.
void CAlarmAnnunciatorView::ShowMonitorConditions(Param::Id settings)
{
    com::Guard([&] {
        const std::uint32_t word = Support().GetBitEnumValueU32(settings);
        for (const MonitorCondition& condition : kMonitorConditions) {
            Item<win::Button>(condition.id).SetChecked(word & condition.bit);
        }
    });
}

// Makes no request of its own: Param::kUserIo and Param::kFaults must have been read earlier in
// the round, as ReadValues does.
void CAlarmAnnunciatorView::ShowContactStates()
{
    const std::uint16_t contacts = Support().GetBitEnumValueU16(Param::kUserIo);
    const DeviceFacts device = Device();
    for (std::size_t output = 0; output < kOutputCount; ++output) {
        if (HasOutput(device, output)) {
            // The shift binds before the mask, so output n takes bit n. With contacts at 0x0005,
            // outputs 0 and 2 show as energized.
            m_outputs[output].state->SetText(GetText(ContactKey(contacts >> output & 1)));
        }
    }
    // The monitor relay has no bit among the contacts used above; its state is bit 0 of the fault
    // word.
    m_monitorRelay->SetText(GetText(ContactKey(Support().GetBitEnumValueU16(Param::kFaults) & kMonitorRelayEnergized)));
}
