#pragma once

#include "platform/window/Controls.h"
#include "ui/views/common/files/RecordingFile.h"
#include "ui/views/common/plots/PlotSetup.h"

class CSpinEdit;

/// What a data logger records at one moment, in the order of its channels.
struct LoggerSample {
    double setpoint = 0;
    double position = 0;
    double deviation = 0;
    double supplyVoltage = 0;
    double torque = 0;
    double motorTemperature = 0;
    double compartmentTemperature = 0;
    double vibrationX = 0;
    double vibrationY = 0;
    double vibrationZ = 0;
};

/// What the numbers of a recording mean, in the actuator's codes.
struct LoggerUnits {
    int motorTemperature = 0;
    int compartmentTemperature = 0;
    int analogScale = 0;
};

/// Where data loggers differ.
struct LoggerKind {
    struct Ids {
        int selectionPanel, selectAll, unselectAll;
        int timePanel, intervalLabel, interval, intervalUnit, durationLabel, durationUnitLabel, durationUnit;
        int plot;
    };

    RecordingFile file;
    /// In seconds. Files hold a position in this list.
    std::span<const int> intervals;
    /// The check boxes, one for each channel that is recorded: the first seven of a sample, or all.
    std::span<const int> channelIds;
    Ids ids;
};

extern const LoggerKind kPlainLogger;
extern const LoggerKind kAdvancedLogger;

/// The content of a data logger's page: the channels' check boxes, the time settings, and the plot with its file.
class CDataLoggerPanel {
public:
    static constexpr int kDurationId = 8000;

    CDataLoggerPanel(CPageView& view, const LoggerKind& kind) : m_view(view), m_kind(kind) {}

    void Build();
    /// For a page that only shows files: the time settings are fixed, and each list has its first entry alone.
    void BuildViewer();
    void EnableTimeSettings(bool enable) const;

    /// Both in seconds.
    int Interval() const;
    int Duration() const;

    /// What is in the plot keeps the units with which it was recorded.
    void SetDeviceUnits(const LoggerUnits& units);

    /// Empties the plot, and fits it to the time settings and the device's units.
    void BeginRecording();
    void AddSamplePoints(int time, const LoggerSample& sample) const;
    void Clear();
    /// Leaves the settings and the axes as they are.
    void ClearCurves() const;

    void Save() const;
    void Load();

private:
    void BuildSelection();
    void BuildTimeSettings();
    void SetUpPlot();
    void SelectAll(bool select) const;
    void Restore(const std::filesystem::path& path);
    /// To the time settings and the units; the scale axis keeps its minimum.
    void FitAxes() const;
    void TitleAxes() const;
    void SetTemperatureAxisTitle(const AxisRow& axis, int unitCode) const;
    LoggerUnits Units() const { return m_recordedUnits.value_or(m_deviceUnits); }

    CPageView& m_view;
    const LoggerKind& m_kind;
    win::ComboBox m_interval;
    win::ComboBox m_durationUnit;
    CSpinEdit* m_duration = nullptr;
    CPlot* m_plot = nullptr;
    LoggerUnits m_deviceUnits;
    /// Of the recording or the file in the plot.
    std::optional<LoggerUnits> m_recordedUnits;
};
