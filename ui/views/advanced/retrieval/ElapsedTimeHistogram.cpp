/*
 * Describes the page that plots exposure time against vibration level, and supplies what the
 * shared histogram page cannot know: which record to fetch, how to decode it, and which bands to
 * mark. CHistogramView and CRetrievalView run the rest, and call Fetch, Decode and Draw in that
 * order during a retrieval.
 */
#include "ui/views/advanced/retrieval/ElapsedTimeHistogram.h"

#include "ui/widgets/gauges/SpectrumDisplay.h"

namespace {

enum Control {
    kBack = 477,
    kDashboard = 478,
    kUpload = 479,
    kClear = 481,
    kSave = 482,
    kLoad = 483,
    kProgress = 524,
    kDisplay = 661,
};

constexpr int kStatusLines[] = {525, 526, 527, 528};

/// In G. The last band has no upper end.
constexpr const wchar_t* kBorders[] = {L"0",   L"0.4", L"0.8", L"1.2", L"1.6",  L"2.0",  L"2.4",  L"2.8",
                                       L"3.2", L"3.6", L"4.0", L"7.2", L"10.4", L"13.6", L"16.8", L"20.0"};

// The order is that of the bars from the left, not that of the numbers: the sixth bar has field
// 624 and the seventh 623. Sorting the ids would put values over the wrong bars.
constexpr int kBarValues[] = {617, 618, 619, 620, 622, 624, 623, 626, 625, 627, 629, 628, 631, 630, 632, 633};
constexpr int kScaleValues[] = {314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 616};
static_assert(std::size(kBarValues) == VibrationOverTime::kBands);
static_assert(std::size(kScaleValues) == std::tuple_size_v<VibrationHistogram::Scale>);

constexpr wchar_t kNameKey[] = L"NavNode_ElapsedTimeVibrationHistogram";

// The base classes keep references to this page and its controls, so it has to outlive every view;
// as a constant at namespace scope it does.
constexpr HistogramPage kPage{
    .title = {L"IDC_VH_LABEL", kNameKey},
    .controls =
        {
            .retrieve = {kUpload, L"IDC_VH_BUTTON_RETRIEVE", L"IDC_VH_BUTTON_RETRIEVETIP"},
            .clear = {kClear, L"IDC_VH_BUTTON_CLEAR", L"IDC_VH_BUTTON_CLEARTIP"},
            .save = {kSave, L"IDC_VH_BUTTON_SAVE", L"IDC_VH_BUTTON_SAVETIP"},
            .load = {kLoad, L"IDC_VH_BUTTON_LOAD", L"IDC_VH_BUTTON_LOADTIP"},
            .back = kBack,
            .backViewId = ViewId::kVibrationHistograms,
            .dashboard = kDashboard,
            .progress = kProgress,
            .statusLines = kStatusLines,
            .clearedKey = L"Histogram Cleared",
        },
    .display = kDisplay,
    .chartKey = L"Elapsed Time vs Vibration Histogram",
    .horizontalKey = L"Vibration(G)",
    .verticalKey = L"Time(Days)",
    .bars = VibrationOverTime::kBands,
    .borders = kBorders,
    .barValues = kBarValues,
    .scaleValues = kScaleValues,
    .lists = {},
    .file = {L"etvh", L"VH_FILESAVEASTYPE", L"VH_FILESAVELOGAS", L"VH_FILEOPENLOG", kNameKey},
};

} // namespace

CAdDiagVibrationHistogram::CAdDiagVibrationHistogram(CGlobalSupport& support) : CHistogramView(support, kPage) {}

// The button is bound to the virtual CRetrievalView::OnClear, so a click arrives here.
void CAdDiagVibrationHistogram::OnClear()
{
    CHistogramView::OnClear();
    Support().ManageEditSession(SessionCommand::Retry);
}

PollTask CAdDiagVibrationHistogram::Fetch()
{
    return Exchange().Fetch(VibrationOverTime::kObject, 0, VibrationOverTime::kSize);
}

VibrationHistogram CAdDiagVibrationHistogram::Decode(std::span<const std::uint8_t> record) const
{
    return VibrationOverTime::Decode(record);
}

void CAdDiagVibrationHistogram::Draw()
{
    // This has to come first, since it clears the chart and replaces the histogram that Shown()
    // returns below.
    CHistogramView::Draw();
    // The mark tells a band that has been reached, if only for a second, from one that never has.
    for (int band = 0; const std::uint32_t seconds : VibrationOverTime::Exposures(Exchange().Response())) {
        // The test is on the raw seconds, because one second is about 0.00001 days and its field,
        // with one decimal, would read as zero. A histogram from a file does not pass through Draw
        // and gets no marks.
        if (seconds != 0) {
            Display().SetBarPeak(band, Shown().bars[band]);
        }
        ++band;
    }
}
