#pragma once

#include "platform/window/Controls.h"

#include <array>
#include <filesystem>
#include <string>

class CPageView;
class CSpectrumDisplay;

/// The content of a travel histogram's page: the bars, the actuator's service time and a status line, with their file.
class CTravelHistogramPanel {
public:
    enum Control {
        kBars = 942,
        kServiceTime = 327,
        kUnitLabel = 297,
        kUnit = 827,
        kStatus = 325,
        kProgress = 326,
    };

    /// How often the valve was in each sixteenth of its travel, in percent.
    using Bins = std::array<double, 16>;

    explicit CTravelHistogramPanel(CPageView& view) : m_view(view) {}

    void Build();
    /// For a page that only shows files.
    void BuildViewer();
    /// Empties the status line and the progress bar. The bars keep their service time and unit, so that a file saved
    /// later has them together.
    void ResetStatus() const;

    void ShowBins(const Bins& bins) const;
    void ClearBins() const;
    /// Shows it in the unit that is chosen.
    void ShowServiceTime(double seconds);
    /// The field keeps its text until another unit is chosen.
    void ForgetServiceTime() { m_serviceSeconds = 0; }
    void ShowStatus(const wchar_t* key) const;

    void Save() const;
    void Load();

private:
    void SetUpSpectrumDisplay();
    void BuildServiceTime();
    void BuildStatus();
    void OnTimeUnitChanged();
    void ShowTimeInField(double number, const std::wstring& text);
    void Store(const std::filesystem::path& path) const;
    void Restore(const std::filesystem::path& path);

    CPageView& m_view;
    CSpectrumDisplay* m_bars = nullptr;
    win::ComboBox m_unit;
    bool m_viewer = false;
    double m_serviceSeconds = 0;
    /// What the service-time field shows, in its unit. A file gets this number and not one read back from the text,
    /// which the user's locale may no longer read as it was written.
    double m_shownServiceTime = 0;
};
