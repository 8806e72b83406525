#include "ui/views/advanced/retrieval/HistogramView.h"

#include "ui/shell/support/LocalNumbers.h"
#include "ui/views/common/files/NumberFile.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"

namespace {

constexpr COLORREF kBarColour = 0xE16941;
/// Until the first histogram gives the axis its scale.
constexpr double kTopOfScale = 120;

CSpectrumDisplay::Labels LabelsOf(std::span<const double> numbers)
{
    CSpectrumDisplay::Labels labels;
    for (const double number : numbers) {
        labels.push_back(DoubleToText(number, 1));
    }
    return labels;
}

} // namespace

CHistogramView::CHistogramView(CGlobalSupport& support, const HistogramPage& page)
    : CRetrievalView(support, page.title, page.controls), m_page(page)
{
}

void CHistogramView::BuildChart(const win::Box& area)
{
    AddPanel(area, m_page.chartKey);
    m_display = &AddWidget<CSpectrumDisplay>(m_page.display, CPanel::ContentOf(area));
    m_display->SetBarCount(static_cast<int>(m_page.bars));
    m_display->SetBarColour(kBarColour);
    m_display->SetMaximum(kTopOfScale);
    m_display->SetAxisTitles(GetText(m_page.horizontalKey), GetText(m_page.verticalKey));
    m_display->SetBorderLabels({m_page.borders.begin(), m_page.borders.end()});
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
    RecordingFile file = m_page.file;
    file.nameKey = nameKey;
    SaveRecording(*this, file, [this](const std::filesystem::path& path) {
        ShowStatus({});
        NumberFile::Write(path, m_shown.Numbers());
        ShowStatus({L"Histogram Saved"});
    });
}

void CHistogramView::ClearChart()
{
    m_shown = {};
    m_display->ClearBars();
    m_display->SetBarLabels({});
    m_display->SetScaleLabels({});
}

void CHistogramView::OnLoad()
{
    LoadRecording(*this, m_page.file, [this](const std::filesystem::path& path) {
        const std::size_t count = VibrationHistogram::NumberCount(m_page.bars, m_page.lists.size());
        ShowHistogram(VibrationHistogram::FromNumbers(NumberFile::Read(path, count), m_page.bars), L"Histogram Loaded");
        for (std::size_t list = 0; list < m_page.lists.size(); ++list) {
            Item<win::ComboBox>(m_page.lists[list]).Select(StoredIndex(m_shown.selection[list]));
        }
    });
}

void CHistogramView::ShowHistogram(VibrationHistogram histogram, const wchar_t* statusKey)
{
    ClearChart();
    m_shown = std::move(histogram);
    for (int bar = 0; const double value : m_shown.bars) {
        m_display->SetBarValue(bar++, value);
    }
    m_display->SetMaximum(m_shown.scale.back());
    if (m_shown.HasData()) {
        m_display->SetBarLabels(LabelsOf(m_shown.bars));
        m_display->SetScaleLabels(LabelsOf(m_shown.scale));
        ShowStatus({statusKey});
    } else {
        ShowStatus(
            {L"NO_DATA_AVAILABLE", L"POSSIBLE_REASONS", L"NO_DATA_AVAILABLE_POINT_1", L"NO_DATA_AVAILABLE_POINT_2"});
    }
}
