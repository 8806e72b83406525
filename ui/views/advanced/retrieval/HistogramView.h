#pragma once

#include "ui/views/advanced/records/VibrationHistogram.h"
#include "ui/views/advanced/retrieval/RetrievalView.h"
#include "ui/views/common/files/RecordingFile.h"

class CSpectrumDisplay;

/// All that tells the page of one vibration histogram from that of the other.
struct HistogramPage {
    PageTitle title;
    RetrievalControls controls;
    int display;
    const wchar_t* chartKey;
    const wchar_t* horizontalKey;
    const wchar_t* verticalKey;
    std::size_t bars;
    /// From the left border of the first bar.
    std::span<const wchar_t* const> borders;
    /// The fields that show the values of the bars, from the left.
    std::span<const int> barValues;
    /// Those that show the scale, from the foot of the value axis.
    std::span<const int> scaleValues;
    /// The lists whose positions travel in the file.
    std::span<const int> lists;
    RecordingFile file;
};

/// Draws, saves and loads a vibration histogram. A derived class fetches and decodes it.
class CHistogramView : public CRetrievalView {
protected:
    CHistogramView(CGlobalSupport& support, const HistogramPage& page);

    void BuildChart(const win::Box& area) override;
    void BeginRetrieval() override;
    void Draw() override;
    void OnSave() override { SaveAs(m_page.file.nameKey); }

    virtual VibrationHistogram Decode(std::span<const std::uint8_t> record) const = 0;

    /// The key gives the beginning of the proposed name.
    void SaveAs(const wchar_t* nameKey) const;
    CSpectrumDisplay& Display() const { return *m_display; }
    const VibrationHistogram& Shown() const { return m_shown; }

private:
    void OnPlaced() override;
    /// Where the values stand beside a display with these bounds: those of the bars, then those of the scale.
    std::vector<win::Box> ValueBoxes(const win::Box& display) const;
    void ShowValues(std::span<const double> bars, std::span<const double> scale) const;
    void ClearChart() final;
    bool OnLoad() final;
    /// `statusKey` is for a histogram that has data.
    void ShowHistogram(VibrationHistogram histogram, const wchar_t* statusKey);

    const HistogramPage& m_page;
    CSpectrumDisplay* m_display = nullptr;
    VibrationHistogram m_shown;
};
