#include "ui/views/common/recordings/TravelHistogramPanel.h"

#include "ui/shell/support/LocalNumbers.h"
#include "ui/shell/support/Units.h"
#include "ui/views/common/files/NumberFile.h"
#include "ui/views/common/files/RecordingFile.h"
#include "ui/views/common/page/PageView.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"

#include <stdexcept>

namespace {

enum Label { kBarsPanel = 974, kServiceTimeLabel = 970, kSelectUnitLabel = 971 };

constexpr RecordingFile kFile{.extension = L"thg",
                              .filterKey = L"TRAVEL_HISTOGRAM_FILESAVEASTYPE",
                              .saveTitleKey = L"TRAVEL_HIST_FILESAVELOGAS",
                              .openTitleKey = L"TRAVEL_HIST_FILEOPENLOG",
                              .nameKey = L"IDC_THIV_STATIC_TITLE_TRAVEL_HISTOGRAM",
                              .followsOverride = false};

constexpr int kBinCount = std::tuple_size_v<CTravelHistogramPanel::Bins>;
/// What follows the bins in a file.
enum Line { kServiceTimeLine = kBinCount, kUnitLine, kLineCount };

struct TimeUnit {
    const wchar_t* key;
    const wchar_t* symbol;
    /// As ConvertUnitValue knows it.
    const wchar_t* name;
    double seconds;
};

/// Files hold a position in this list.
constexpr TimeUnit kTimeUnits[] = {
    {L"Seconds", L"s", L"sec", 1},   {L"Minutes", L"min", L"min", 60},         {L"Hours", L"h", L"hour", 3600},
    {L"Days", L"d", L"days", 86400}, {L"Years", L"years", L"years", 31536000},
};

/// The frames below the bars have no titles: their rows begin at their tops.
constexpr int kUntitledHeight = CPanel::HeightFor(2) - Theme::kGroupHeader;

constexpr win::Box UntitledRow(const win::Box& panel, int row)
{
    return Page::Row(panel, row).Shifted(0, -Theme::kGroupHeader);
}

constexpr win::Box kBarsBox = Page::Top(Page::kContent, Page::kContent.height - kUntitledHeight - Theme::kMargin);
constexpr win::Box kServiceTimeBox = Page::Column(Page::Below(kBarsBox), 0, 2);
constexpr win::Box kStatusBox = Page::Column(Page::Below(kBarsBox), 1, 2);

} // namespace

void CTravelHistogramPanel::Build()
{
    SetUpSpectrumDisplay();
    BuildServiceTime();
    BuildStatus();
    ShowServiceTime(0);
}

void CTravelHistogramPanel::BuildViewer()
{
    m_viewer = true;
    Build();
}

void CTravelHistogramPanel::ResetStatus() const
{
    ShowStatus(L"");
    m_view.Item<win::ProgressBar>(kProgress).SetPosition(0);
}

void CTravelHistogramPanel::ShowBins(const Bins& bins) const
{
    for (int bin = 0; bin < kBinCount; ++bin) {
        m_bars->SetBarValue(bin, bins[bin]);
    }
}

void CTravelHistogramPanel::ClearBins() const
{
    m_bars->ClearBars();
    m_view.Item<win::ProgressBar>(kProgress).SetPosition(0);
}

void CTravelHistogramPanel::ShowServiceTime(double seconds)
{
    m_serviceSeconds = seconds;
    // The list has no selection until the first time is shown.
    m_unit.Select(m_unit.Selection().value_or(0));
    OnTimeUnitChanged();
}

void CTravelHistogramPanel::ShowStatus(const wchar_t* key) const
{
    m_view.Item(kStatus).SetText(m_view.GetText(key));
}

void CTravelHistogramPanel::Save() const
{
    SaveRecording(m_view, kFile, std::bind_front(&CTravelHistogramPanel::Store, this));
}

void CTravelHistogramPanel::Load()
{
    LoadRecording(m_view, kFile, std::bind_front(&CTravelHistogramPanel::Restore, this));
}

void CTravelHistogramPanel::SetUpSpectrumDisplay()
{
    constexpr COLORREF kBarColour = 0xE16941;
    constexpr double kTopOfScale = 120;
    constexpr double kFullTravel = 100;

    m_view.AddPanel(kBarsBox, kFile.nameKey, kBarsPanel);
    m_bars = &m_view.AddWidget<CSpectrumDisplay>(kBars, CPanel::ContentOf(kBarsBox));
    m_bars->SetBarCount(kBinCount);
    m_bars->SetBarColour(kBarColour);
    m_bars->SetMaximum(kTopOfScale);
    m_bars->SetAxisTitles(m_view.GetText(L"IDC_LABEL_TRAVELPER"), m_view.GetText(L"IDC_LABEL_OCCURENCEPER"));
    m_bars->SetScaleLabels({L"0", L"30", L"60", L"90", L"120"});

    CSpectrumDisplay::Labels borders;
    for (int border = 0; border <= kBinCount; ++border) {
        borders.push_back(DoubleToText(border * kFullTravel / kBinCount));
    }
    m_bars->SetBorderLabels(std::move(borders));
}

void CTravelHistogramPanel::BuildServiceTime()
{
    constexpr int kLabelWidth = 180;
    constexpr int kFieldWidth = 130;
    constexpr int kUnitWidth = 60;
    const win::Box time = UntitledRow(kServiceTimeBox, 0);
    const win::Box unit = UntitledRow(kServiceTimeBox, 1);

    m_view.AddPanel(kServiceTimeBox, L"");
    m_view.AddLabel(Page::Cell(time, 0, kLabelWidth), L"IDC_LABEL_ACT_SERVICETIME", kServiceTimeLabel);
    m_view.AddItem({kServiceTime, win::kind::kReadOnlyEdit.With(ES_RIGHT), Page::Cell(time, kLabelWidth, kFieldWidth),
                    L"", L"IDC_THIV_EDIT_ACTUATOR_SERVICE_TIMETIP"});
    m_view.AddLabel(Page::Cell(time, kLabelWidth + kFieldWidth + Theme::kGap, kUnitWidth), L"", kUnitLabel);

    m_view.AddLabel(Page::Cell(unit, 0, kLabelWidth), L"IDC_LABEL_SELECT_TIMEUNITS", kSelectUnitLabel);
    m_unit = m_view.AddItem<win::ComboBox>(
        {kUnit, win::kind::kDropDownList, Page::Cell(unit, kLabelWidth, kFieldWidth), L"", L"TT_TRVHIST_CMB_UNITS"});
    for (const TimeUnit& timeUnit : kTimeUnits) {
        m_unit.Add(m_view.GetText(timeUnit.key));
    }
    m_view.On(kUnit, CBN_SELCHANGE, [this] { OnTimeUnitChanged(); });
}

void CTravelHistogramPanel::BuildStatus()
{
    const win::ControlKind kind = m_viewer ? win::kind::kBorderlessReadOnlyEdit : win::kind::kReadOnlyEdit;
    m_view.AddPanel(kStatusBox, L"");
    m_view.AddItem({kStatus, kind.With(ES_CENTER), UntitledRow(kStatusBox, 0)});
    m_view.AddItem({kProgress, win::kind::kProgressBar, Page::Progress(UntitledRow(kStatusBox, 1))});
}

void CTravelHistogramPanel::OnTimeUnitChanged()
{
    if (const std::optional<int> selection = m_unit.Selection()) {
        const TimeUnit& unit = kTimeUnits[*selection];
        const double time = ConvertUnitValue(L"sec", unit.name, m_serviceSeconds);
        ShowTimeInField(time, DoubleToText(time));
        m_view.Item(kUnitLabel).SetText(unit.symbol);
    }
}

void CTravelHistogramPanel::ShowTimeInField(double number, const std::wstring& text)
{
    m_shownServiceTime = number;
    m_view.Item(kServiceTime).SetText(text);
}

void CTravelHistogramPanel::Store(const std::filesystem::path& path) const
{
    ShowStatus(L"");
    double lines[kLineCount];
    for (int bin = 0; bin < kBinCount; ++bin) {
        lines[bin] = m_bars->BarValue(bin);
    }
    lines[kServiceTimeLine] = m_shownServiceTime;
    lines[kUnitLine] = m_unit.Selection().value_or(-1);
    NumberFile::Write(path, lines);
}

void CTravelHistogramPanel::Restore(const std::filesystem::path& path)
{
    // A file that names no unit would leave its bars beside the service time of the bars before.
    const std::vector<float> lines = NumberFile::Read(path, kLineCount, NumberFile::Empty::Refused);
    const std::optional<int> unitIndex = StoredPosition(lines[kUnitLine], std::size(kTimeUnits));
    if (!unitIndex) {
        throw std::runtime_error("The file names no unit of time");
    }
    Bins bins;
    std::copy_n(lines.begin(), kBinCount, bins.begin());
    ShowBins(bins);
    ShowStatus(L"TRAVEL_HIST_FILESAVELODED");

    const TimeUnit& unit = kTimeUnits[*unitIndex];
    ShowTimeInField(lines[kServiceTimeLine], FloatToText(lines[kServiceTimeLine]));
    m_unit.Select(*unitIndex);
    m_view.Item(kUnitLabel).SetText(unit.symbol);
    m_serviceSeconds = lines[kServiceTimeLine] * unit.seconds;
}
