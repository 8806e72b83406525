/*
 * Draws a histogram as bars, with a field above each bar and one beside each level of the scale,
 * and writes it to a file or reads it back. A retrieved record, through Draw, and a file, through
 * OnLoad, both end in ShowHistogram, which stores the histogram in m_shown. Saving takes its
 * numbers from there and not from the controls. The page description gives the ids, texts and
 * counts, and a derived class gives the decoding.
 */
#include "ui/views/advanced/retrieval/HistogramView.h"

#include "ui/shell/support/LocalNumbers.h"
#include "ui/views/common/files/NumberFile.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"

namespace {

constexpr COLORREF kBarColour = 0xE16941;
/// Until the first histogram gives the axis its scale.
constexpr double kTopOfScale = 120;

constexpr win::ControlKind kBarValue = win::kind::kReadOnlyEdit.With(ES_CENTER);
constexpr win::ControlKind kScaleValue = win::kind::kReadOnlyEdit.With(ES_RIGHT);
constexpr int kScaleWidth = 64;
constexpr int kBarValueWidth = 56;
/// Between a bar's column and its field, on either side.
constexpr int kBarValueInset = 2;

/// The display draws a line across the plot at each value of the scale, and leaves their numbers to the fields.
CSpectrumDisplay::Labels UnlabelledLevels()
{
    // This gives one label without text for each level.
    return CSpectrumDisplay::Labels(std::tuple_size_v<VibrationHistogram::Scale>);
}

} // namespace

CHistogramView::CHistogramView(CGlobalSupport& support, const HistogramPage& page)
    : CRetrievalView(support, page.title, page.controls), m_page(page)
{
}

void CHistogramView::BuildChart(const win::Box& area)
{
    // The scale's fields stand left of the display, under the axis' title, and those of the bars above it.
    AddPanel(area, m_page.chartKey);
    const win::Box content = CPanel::ContentOf(area);
    AddLabel(Page::Cell(Page::Top(content, Theme::kFieldHeight), 0, kScaleWidth), m_page.verticalKey);
    const int left = kScaleWidth + Theme::kGap;
    const int top = Theme::kFieldHeight + Theme::kGap;
    const win::Box display{content.x + left, content.y + top, content.width - left, content.height - top};

    m_display = &AddWidget<CSpectrumDisplay>(m_page.display, display);
    m_display->SetBarCount(static_cast<int>(m_page.bars));
    m_display->SetBarColour(kBarColour);
    m_display->SetMaximum(kTopOfScale);
    m_display->SetAxisTitles(GetText(m_page.horizontalKey), L"");
    m_display->SetBorderLabels({m_page.borders.begin(), m_page.borders.end()});
    m_display->SetScaleLabels({});

    // ValueBoxes measures the display, so the display must exist and know its number of bars by
    // now.
    const std::vector<win::Box> boxes = ValueBoxes(display);
    for (auto box = boxes.begin(); const int id : m_page.barValues) {
        AddItem({id, kBarValue, *box++});
    }
    // The boxes of the scale follow those of the bars: with 10 bars, the first scale field takes
    // the box at index 10.
    for (auto box = boxes.begin() + std::ssize(m_page.barValues); const int id : m_page.scaleValues) {
        AddItem({id, kScaleValue, *box++});
    }
}

void CHistogramView::BeginRetrieval()
{
    constexpr int kBegun = 10;
    ShowProgress(kBegun);
}

void CHistogramView::Draw()
{
    ShowHistogram(Decode(Exchange().Response()), L"Histogram Updated");
}

void CHistogramView::SaveAs(const wchar_t* nameKey) const
{
    // The page description is constant and shared, so the name is replaced in a copy that serves
    // this one save.
    RecordingFile file = m_page.file;
    file.nameKey = nameKey;
    SaveRecording(*this, file, [this](const std::filesystem::path& path) {
        // The old message goes before the write and the new one comes only once Write has
        // returned, so a write that throws is not reported as saved.
        ShowStatus({});
        NumberFile::Write(path, m_shown.Numbers());
        ShowStatus({L"Histogram Saved"});
    });
}

void CHistogramView::OnPlaced()
{
    // A wider page spreads the bars, and their fields must follow them. Before the page is built, there are none.
    if (!m_display) {
        return;
    }
    const std::vector<win::Box> boxes = ValueBoxes(m_display->Bounds());
    // The ids run in the order in which ValueBoxes lists its boxes, bars before scale, so that one
    // iterator serves both.
    for (auto box = boxes.begin(); const std::span<const int> ids : {m_page.barValues, m_page.scaleValues}) {
        for (const int id : ids) {
            Item(id).Move(*box++);
        }
    }
}

std::vector<win::Box> CHistogramView::ValueBoxes(const win::Box& display) const
{
    // The display gives its plot area and columns relative to itself, while the fields are placed
    // on the page; hence the shifts by the display's origin.
    const win::Box area = m_display->PlotArea().Shifted(display.x, display.y);
    std::vector<win::Box> boxes;
    for (int bar = 0; bar < std::ssize(m_page.barValues); ++bar) {
        const win::Box column = m_display->BarColumn(bar).Shifted(display.x, display.y);
        // A field is centred on its bar and shrinks with a narrow column: one of 80 gets a field
        // of 56 set in by 12, and one of 40 gets a field of 36 set in by 2.
        const int width = std::min(kBarValueWidth, column.width - 2 * kBarValueInset);
        boxes.push_back({column.x + (column.width - width) / 2, display.y - Theme::kGap - Theme::kFieldHeight, width,
                         Theme::kFieldHeight});
    }
    const int steps = static_cast<int>(m_page.scaleValues.size()) - 1;
    for (int level = 0; level <= steps; ++level) {
        // Each level is worked out from the foot, so rounding does not add up. With 12 fields
        // there are 11 steps: in a plot 220 high, level 1 lies 20 above the foot and level 11 at
        // the top.
        const int y = area.Bottom() - MulDiv(area.height, level, steps);
        boxes.push_back(
            {display.x - Theme::kGap - kScaleWidth, y - Theme::kFieldHeight / 2, kScaleWidth, Theme::kFieldHeight});
    }
    return boxes;
}

// Fields for which there is no number are emptied, so two empty spans clear them all.
void CHistogramView::ShowValues(std::span<const double> bars, std::span<const double> scale) const
{
    const auto show = [this](std::span<const int> ids, std::span<const double> numbers) {
        for (std::size_t index = 0; index < ids.size(); ++index) {
            Item(ids[index]).SetText(index < numbers.size() ? DoubleToText(numbers[index], 1) : std::wstring());
        }
    };
    show(m_page.barValues, bars);
    show(m_page.scaleValues, scale);
}

// Forgets the histogram as well as its drawing, so nothing stale is left for a save. It uses the
// display without a check and therefore needs BuildChart to have run.
void CHistogramView::ClearChart()
{
    m_shown = {};
    m_display->ClearBars();
    m_display->SetScaleLabels({});
    ShowValues({}, {});
}

bool CHistogramView::OnLoad()
{
    return LoadRecording(*this, m_page.file, [this](const std::filesystem::path& path) {
        const std::size_t count = VibrationHistogram::NumberCount(m_page.bars, m_page.lists.size());
        // The file is read and converted before ShowHistogram touches the chart, so one that
        // cannot be read leaves the present chart standing.
        ShowHistogram(VibrationHistogram::FromNumbers(NumberFile::Read(path, count), m_page.bars), L"Histogram Loaded");
        for (std::size_t list = 0; list < m_page.lists.size(); ++list) {
            // The lists are set to what the file was saved with, so that they agree with the
            // chart. The selection holds their positions in the order of the page's lists.
            Item<win::ComboBox>(m_page.lists[list]).Select(StoredIndex(m_shown.selection[list]));
        }
    });
}

void CHistogramView::ShowHistogram(VibrationHistogram histogram, const wchar_t* statusKey)
{
    // This must precede the assignment, because ClearChart resets m_shown and would wipe the new
    // histogram.
    ClearChart();
    m_shown = std::move(histogram);
    for (int bar = 0; const double value : m_shown.bars) {
        m_display->SetBarValue(bar++, value);
    }
    // The scale runs upwards from the foot, so its last value is the top of the axis.
    m_display->SetMaximum(m_shown.scale.back());
    if (m_shown.HasData()) {
        m_display->SetScaleLabels(UnlabelledLevels());
        ShowValues(m_shown.bars, m_shown.scale);
        ShowStatus({statusKey});
    } else {
        // The fields stay empty, as ClearChart left them, and the reasons take the place of the
        // caller's message.
        ShowStatus(
            {L"NO_DATA_AVAILABLE", L"POSSIBLE_REASONS", L"NO_DATA_AVAILABLE_POINT_1", L"NO_DATA_AVAILABLE_POINT_2"});
    }
}
