#include "ui/offline/viewers/Viewers.h"

#include "ui/offline/OfflineViewIds.h"

namespace {

enum HistogramControl { kHistogramBack = 685, kHistogramSave = 692, kHistogramLoad = 693, kHistogramClear = 694 };
enum StrokeControl { kStrokeBack = 755, kStrokeSave = 582, kStrokeLoad = 571, kStrokeClear = 583 };
enum LoggerControl { kLoggerBack = 453, kLoggerSave = 592, kLoggerLoad = 467, kLoggerClear = 593 };

constexpr wchar_t kClearKey[] = L"IDC_BUTTON_CLEAR";

void AddButtons(CPageView& view, int backId, const PageButton& save, const PageButton& clear, const PageButton& load)
{
    view.AddBackButton(backId, OfflineViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    view.AddActionButtons({save, clear, load});
    view.Item(save.id).Show(false);
}

} // namespace

CDiagTravelHistogram::CDiagTravelHistogram(CGlobalSupport& support)
    : CPageView(support, {L"IDC_THIV_STATIC_TITLE_TRAVEL_HISTOGRAM", L"NavNode_Travel_Histogram"})
{
}

void CDiagTravelHistogram::Activate()
{
    CPageView::Activate();
    m_panel.ResetStatus();
}

void CDiagTravelHistogram::Build()
{
    m_panel.BuildViewer();
    Item(CTravelHistogramPanel::kUnit).Enable(false);
    Item(CTravelHistogramPanel::kProgress).Show(false);

    const auto clear = [this] {
        m_panel.ClearBins();
        m_panel.ShowStatus(L"");
    };
    AddButtons(*this, kHistogramBack,
               {kHistogramSave, L"IDC_BUTTON_SAVE", L"IDC_THIV_BUTTON_SAVETIP", [this] { m_panel.Save(); }},
               {kHistogramClear, kClearKey, L"", clear},
               {kHistogramLoad, L"IDC_BUTTON_LOAD", L"IDC_THIV_BUTTON_LOADTIP", [this] { m_panel.Load(); }});
}

CDiagPartialStrokeTest::CDiagPartialStrokeTest(CGlobalSupport& support)
    : CPageView(support, {L"IDC_PST_STATIC_LABEL", L"NavNode_PST"})
{
}

void CDiagPartialStrokeTest::Build()
{
    m_panel.BuildViewer();
    AddButtons(*this, kStrokeBack,
               {kStrokeSave, L"IDC_PST_BUTTON_SAVE", L"IDC_PST_BUTTON_SAVETIP", [this] { m_panel.Save(); }},
               {kStrokeClear, kClearKey, L"", [this] { m_panel.ClearCurves(); }},
               {kStrokeLoad, L"IDC_PST_BUTTON_LOAD", L"IDC_PST_BUTTON_LOADTIP", [this] { m_panel.Load(); }});
}

CDiagDataLogger::CDiagDataLogger(CGlobalSupport& support)
    : CPageView(support, {L"IDC_DLOGV_LABEL_DATALOGGER", L"NavNode_DataLogger"})
{
}

void CDiagDataLogger::Build()
{
    m_panel.BuildViewer();
    AddButtons(*this, kLoggerBack,
               {kLoggerSave, L"IDC_DLOGV_BUTTON_SAVE", L"IDC_DLOGV_BUTTON_SAVETIP", [this] { m_panel.Save(); }},
               {kLoggerClear, kClearKey, L"", [this] { m_panel.ClearCurves(); }},
               {kLoggerLoad, L"IDC_DLOGV_BUTTON_LOAD", L"IDC_DLOGV_BUTTON_LOADTIP", [this] { m_panel.Load(); }});
}
