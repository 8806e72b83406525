#include "ui/views/recording/TravelHistogram.h"

#include "platform/com/Guard.h"

#include <algorithm>

namespace {

enum Control { kBack = 685, kDashboard = 682, kUpload = 691, kClear = 694, kSave = 692, kLoad = 693 };

constexpr int kHistogramCommand = 1;
constexpr UINT kPeriod = 500;
/// What the actuator needs to prepare the histogram.
constexpr UINT kPreparationTime = 5000;
constexpr int kComplete = 100;

} // namespace

CDiagTravelHistogram::CDiagTravelHistogram(CGlobalSupport& support)
    : CPolledView(support, {L"IDC_THIV_STATIC_TITLE_TRAVEL_HISTOGRAM", L"NavNode_Travel_Histogram"},
                  {.period = kPeriod})
{
}

void CDiagTravelHistogram::Activate()
{
    CPolledView::Activate();
    m_awaitingBins = false;
    // An upload left before its service time came has no service time for its bars.
    if (m_awaitingServiceTime) {
        DropBarsWithoutServiceTime();
    }
    m_panel.ResetStatus();
    EnableControls(true);
}

void CDiagTravelHistogram::Build()
{
    m_panel.Build();
    AddBackButton(kBack, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(kDashboard);
    AddActionButtons({
        {kUpload, L"IDC_BUTTON_UPLOAD", L"IDC_THIV_BUTTON_UPLOADTIP", [this] { OnUpload(); }},
        {kClear, L"IDC_BUTTON_CLEAR", L"IDC_DLOGV_BUTTON_RESETTIP", [this] { OnClear(); }},
        {kSave, L"IDC_BUTTON_SAVE", L"IDC_THIV_BUTTON_SAVETIP", [this] { WithoutPolling([this] { m_panel.Save(); }); }},
        {kLoad, L"IDC_BUTTON_LOAD", L"IDC_THIV_BUTTON_LOADTIP", [this] { WithoutPolling([this] { m_panel.Load(); }); }},
    });
}

PollTask CDiagTravelHistogram::ReadAll()
{
    SetPeriod(kPeriod);
    // The upload is not taken up again, so it is no longer in progress.
    if (std::exchange(m_awaitingBins, false)) {
        m_panel.ShowStatus(L"");
    }
    // Only an upload's bars wait for a service time: those of a file or of an earlier upload have their own.
    if (m_awaitingServiceTime) {
        co_await ReadServiceTime();
    }
}

void CDiagTravelHistogram::OnUpload()
{
    EnableControls(false);
    m_panel.ClearBins();
    m_panel.ShowStatus(L"TRAVEL_HIST_INPROGRESS");
    m_awaitingBins = true;
    m_awaitingServiceTime = true;
    ExpireBanner();
    Start(Upload());
    RestartTimer();
}

void CDiagTravelHistogram::OnClear()
{
    m_panel.ClearBins();
    m_panel.ForgetServiceTime();
    m_panel.ShowStatus(L"Histogram Cleared");
    StartIdling();
}

PollTask CDiagTravelHistogram::Upload()
{
    // One record carries the command and its argument, which asks for the histogram.
    std::vector<CPollCycle::Setting> command{{Param::kBulkArgument, L"0"},
                                             {Param::kBulkCommand, text::ToString(kHistogramCommand)}};
    co_await WriteTogetherForReading(std::move(command), Param::kBulkArgument);
    SetPeriod(kPreparationTime);
    co_await NextTick();
    SetPeriod(kPeriod);
    co_await Read(Param::kBulkData.back());
    ShowHistogram();
    // The buttons wait for it, so that no file gets these bins with another service time.
    co_await ReadServiceTime();
}

PollTask CDiagTravelHistogram::ReadServiceTime()
{
    co_await Read(Param::kServiceTime);
    if (FAILED(com::Guard([this] { m_panel.ShowServiceTime(Support().GetNumericValueDouble(Param::kServiceTime)); }))) {
        DropBarsWithoutServiceTime();
    }
    m_awaitingServiceTime = false;
    EnableControls(true);
}

void CDiagTravelHistogram::DropBarsWithoutServiceTime()
{
    m_panel.ClearBins();
    m_panel.ShowServiceTime(0);
    m_awaitingServiceTime = false;
}

void CDiagTravelHistogram::ShowHistogram()
{
    CTravelHistogramPanel::Bins bins{};
    try {
        std::ranges::transform(Param::kBulkData, bins.begin(),
                               [this](Param::Id id) { return Support().GetNumericValueDouble(id); });
        m_panel.ShowBins(bins);
        m_panel.ShowStatus(bins == CTravelHistogramPanel::Bins{} ? L"NO DATA AVAILABLE" : L"TRAVEL_HIST_COMPLETED");
    } catch (const std::exception&) {
        m_panel.ClearBins();
        Item(CTravelHistogramPanel::kStatus).SetText(L"Received data is invalid");
    }
    m_awaitingBins = false;
    Item<win::ProgressBar>(CTravelHistogramPanel::kProgress).SetPosition(kComplete);
}

void CDiagTravelHistogram::EnableControls(bool enable) const
{
    EnableItems({kUpload, kClear, kSave, kLoad, CTravelHistogramPanel::kUnit}, enable);
}
