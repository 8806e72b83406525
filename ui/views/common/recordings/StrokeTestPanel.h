#pragma once

#include "platform/window/WindowHandle.h"
#include "ui/views/common/recordings/StrokeTestOutcome.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class CPageView;
class CPlot;
class CRoundLed;
struct AnalogScale;

/// The content of a partial stroke test's page: settings, results, status and the plot, with their file.
class CStrokeTestPanel {
public:
    /// The fields that hold numbers, in the units of the analog scale.
    enum Field {
        kPresentPosition = 886,
        kTarget = 884,
        kStartPosition = 882,
        kDeadband = 883,
        kPosition = 881,
        kMaximumTorque = 880,
        kTorque = 593,
    };
    enum Control { kResult = 581, kLed = 935, kStatus = 885, kWarning = 2171, kPlot = 736 };

    explicit CStrokeTestPanel(CPageView& view) : m_view(view) {}

    void Build();
    /// For a page that only shows files: there is no present position and no lamp, and the target is fixed.
    void BuildViewer();

    /// 0 for a text that is no number.
    double Number(Field field) const;
    /// The number in the target's field. A text that is no number is never taken: the field gets back the target
    /// that it held, and there is none.
    std::optional<double> Target();
    /// With every digit that it has, as the user writes numbers.
    void Show(Field field, double number);
    /// As a file holds it, or as a reset leaves it.
    void ShowOutcome(const StrokeOutcome& outcome);
    /// As the actuator reports it while a test runs: a test that it completes without a verdict leaves the lamp as
    /// it was.
    void ShowProgress(const StrokeOutcome& outcome);
    void ShowWarning(const wchar_t* key) const;
    /// What is in the plot keeps the scale with which it was recorded, and the actuator's numbers that the fields show
    /// keep theirs until `ShowReadings` shows them anew. A target that the field holds in another scale is moved into
    /// this one, with the unit behind it. An index of no scale that there is leaves the target in the last scale that
    /// was known.
    void SetDeviceScale(int index);
    /// The present position, and the initial conditions of the next test where the plot holds no test or file: those
    /// keep their own, in their own scale. The units are then those of the actuator's scale; where that is none that
    /// there is, they are blank, and a plot that holds no test says that the scale is not known.
    void ShowReadings(double position, double deadband);

    /// Empties the plot and the results. The initial conditions are those of the next test, which `ShowReadings` shows.
    void Clear();
    /// As `Clear`, for the test that the user has just confirmed: its target is that of the field, and its conditions
    /// and scale are those of the actuator.
    void PrepareTest(double start, double deadband);
    /// Leaves the results as they are.
    void ClearCurves() const;
    /// Ends the user's scrolling and zooming.
    void ResetPlotDisplay() const;
    /// Begins the curves at the start position, with room for the way to the target.
    void StartPlot();
    void AddSample(double time, double position, double torque);
    void FitAxes() const;

    void Save() const;
    /// Whether a file has been loaded.
    bool Load();
    /// Whether the target's field shows the target of the loaded test for the next one: a file saved before any test
    /// holds none, and one of another scale holds one only where both scales are known.
    bool OffersRecordedTarget() const;

private:
    void BuildFields();
    void BuildStatus();
    void ShowText(Field field, const std::wstring& text);
    /// As the file had it, while the field shows it rounded.
    double StoredNumber(Field field) const;
    /// Whether the plot shows a test, rather than a file saved before any.
    bool HoldsTest() const;
    /// The target of the test in the plot, in the scale of the actuator.
    std::optional<double> RecordedTargetOnDevice() const;
    void DisplayOutcome(const StrokeOutcome& outcome, bool keepLamp);
    void SetUpPlot();
    void ShowScale() const;
    /// The scale of the numbers in the recording's fields: the plot's title and the file name it.
    int Scale() const { return m_recordedScale.value_or(m_readingsScale.value_or(0)); }
    /// Null until the actuator's scale is read.
    const AnalogScale* DeviceScale() const;
    /// Keeps the valve position that the target's field shows.
    void RescaleTarget(const AnalogScale& from, const AnalogScale& to);
    void Store(const std::filesystem::path& path) const;
    void Restore(const std::filesystem::path& path);

    CPageView& m_view;
    CPlot* m_plot = nullptr;
    CRoundLed* m_led = nullptr;
    /// Until it is read, and for ever in a viewer.
    std::optional<int> m_deviceScale;
    /// The actuator's when the readings were last shown, which is that of their numbers until they are shown again.
    std::optional<int> m_readingsScale;
    /// The last scale of the actuator that is known, in which the target's field holds its number.
    const AnalogScale* m_targetScale = nullptr;
    bool m_viewer = false;

    // Of the test or the file in the plot, until it is cleared. The target's field may hold that of the next test
    // already. The scale is there whenever a test or a file is.
    std::optional<int> m_recordedScale;
    double m_target = 0;
    StrokeOutcome m_outcome;
    /// The last number that the target's field showed.
    std::wstring m_heldTarget;
    /// The numbers of the file behind the fields that still show them.
    std::map<Field, double> m_fileNumbers;
};
