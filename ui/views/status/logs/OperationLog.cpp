#include "ui/views/status/logs/OperationLog.h"

#include "platform/com/Guard.h"
#include "ui/shell/support/LocalNumbers.h"
#include "ui/widgets/Panel.h"

namespace {

enum Control { kBack = 326, kDashboard = 327, kPanel = 2051 };

struct Counter {
    Param::Id parameter;
    int id;
    const wchar_t* tipKey;
    int labelId;
    const wchar_t* labelKey;
    int unitId = CPageView::kNoId;
    const wchar_t* unitKey = nullptr;
};

/// Two to a line.
constexpr Counter kCounters[] = {
    {Param::kMotorRunTime, 312, L"IDC_OPERLOGV_EDIT_MOTOR_RUN_TIME_TIP", 2043,
     L"IDC_OPERLOGV_STATIC_MOTOR_RUN_TIME_LABEL", 2048, L"IDC_OPERLOGV_STATIC_MOTOR_RUN_TIME_SEC_LABEL"},
    {Param::kStrokeTime, 229, L"IDC_OPERLOGV_EDIT_STROKE_TIME_TIP", 2044, L"IDC_OPERLOGV_STATIC_STROKE_TIME_LABEL",
     2049, L"IDC_OPERLOGV_STATIC_STROKE_TIME_SEC_LABEL"},
    {Param::kManualOperations, 227, L"IDC_OPERLOGV_EDIT_MANUAL_OPER_COUNT_TIP", 2045,
     L"IDC_OPERLOGV_STATIC_MANUAL_OPR_CNT_LABEL"},
    {Param::kDriveSleeveTurns, 313, L"IDC_OPERLOGV_EDIT_DRIVE_SLEEVE_COUNT_TIP", 1065,
     L"IDC_OPERLOGV_STATIC_DRIVE_SLEEVE_COUNT_LABEL"},
    {Param::kOpenContactorOperations, 322, L"IDC_OPERLOGV_EDIT_OPEN_CONTAC_OPER_COUNT_TIP", 314,
     L"IDC_OPERLOGV_STATIC_OPEN_CONOPR_CNT_LABEL"},
    {Param::kCloseContactorOperations, 323, L"IDC_OPERLOGV_EDIT_CLOSE_CONTAC_OPER_COUNT_TIP", 317,
     L"IDC_OPERLOGV_STATIC_CLOSE_CONOPR_CNT_LABEL"},
    {Param::kOpenCycles, 230, L"IDC_OPERLOGV_EDIT_OPEN_CYCLE_COUNT_TIP", 2046,
     L"IDC_OPERLOGV_STATIC_OPEN_CYCLE_CNT_LABEL"},
    {Param::kCloseCycles, 231, L"IDC_OPERLOGV_EDIT_CLOSE_CYCLE_COUNT_TIP", 2047,
     L"IDC_OPERLOGV_STATIC_CLOSE_CYCLE_CNT_LABEL"},
};

constexpr int kColumns = 2;
constexpr int kLabelWidth = 200;
constexpr int kFieldWidth = 120;
constexpr int kUnitWidth = 40;
constexpr win::Box kPanelBox = Page::Top(Page::kContent, CPanel::HeightFor(std::size(kCounters) / kColumns));

} // namespace

void CDiagOperationLog::Build()
{
    AddPanel(kPanelBox, L"NavNode_OperationalLog", kPanel);
    for (int index = 0; const Counter& counter : kCounters) {
        const win::Box cell = Page::Column(Page::Row(kPanelBox, index / kColumns), index % kColumns, kColumns);
        AddLabel(Page::Cell(cell, 0, kLabelWidth), counter.labelKey, counter.labelId);
        AddItem({counter.id, win::kind::kReadOnlyEdit.With(ES_RIGHT), Page::Cell(cell, kLabelWidth, kFieldWidth), L"",
                 counter.tipKey});
        if (counter.unitKey) {
            AddLabel(Page::Cell(cell, kLabelWidth + kFieldWidth + Theme::kGap, kUnitWidth), counter.unitKey,
                     counter.unitId);
        }
        ++index;
    }
    AddBackButton(kBack, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(kDashboard);
}

PollTask CDiagOperationLog::ReadValues()
{
    // The stroke time comes last in a record that holds all but the contactors' counters.
    co_await Read(Param::kStrokeTime);
    co_await Read(Param::kCloseContactorOperations);
    co_await Read(Param::kOpenContactorOperations);
    com::Guard([this] { RefreshCounters(); });
}

void CDiagOperationLog::RefreshCounters()
{
    for (const Counter& counter : kCounters) {
        Item(counter.id).SetText(DoubleToText(Support().GetNumericValueDouble(counter.parameter), 1));
    }
}
