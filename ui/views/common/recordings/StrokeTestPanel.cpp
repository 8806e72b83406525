#include "ui/views/common/recordings/StrokeTestPanel.h"

#include "ui/shell/support/LocalNumbers.h"
#include "ui/views/common/files/RecordingFile.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/common/plots/PlotSetup.h"
#include "ui/views/common/recordings/AnalogScale.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/Label.h"
#include "ui/widgets/displays/RoundLed.h"
#include "ui/widgets/plot/Plot.h"

#include <algorithm>
#include <utility>

namespace {

using enum CStrokeTestPanel::Field;

constexpr RecordingFile kFile{L"pst", L"PST_FILESAVEASTYPE", L"PST_FILESAVEAS", L"PST_FILEOPEN", L"NavNode_PST", L'_'};

constexpr AxisRow kTimeAxis{L"TAxis", L"IDD_DIAGNOSTIC_PST_X_TIME", 0, 10};
constexpr AxisRow kScaleAxis{L"Percent", L"IDD_DIAGNOSTIC_PST_Y_PERCENT", 0, 100, -10, 110};
constexpr AxisRow kAxes[] = {kTimeAxis, kScaleAxis};

constexpr ChannelRow kPositionTrace{L"Position", L"IDC_PST_PLOT_LEGEND_POSITION", 0x0A0AFF, kScaleAxis.name, 0};
constexpr ChannelRow kTorqueTrace{L"Torque", L"IDC_PST_PLOT_LEGEND_TORQUE", 0x000080, kScaleAxis.name, 4};
constexpr ChannelBox kPositionBox{268, L"IDC_PST_CHECK_POSITION", L"IDC_PST_CHECK_POSITIONTIP"};
constexpr ChannelBox kTorqueBox{270, L"IDC_PST_CHECK_TORQUE", L"IDC_PST_CHECK_TORQUETIP"};

constexpr win::Box kSide = Page::Column(Page::kContent, 0, 3);

/// The panels beside the plot. A viewer's settings lack the present position.
struct PanelBoxes {
    win::Box settings;
    win::Box conditions;
    win::Box results;
    win::Box channels;
    win::Box status;
};

constexpr PanelBoxes BoxesFor(int settingRows)
{
    PanelBoxes boxes{.settings = Page::Top(kSide, CPanel::HeightFor(settingRows))};
    boxes.conditions = Page::Top(Page::Below(boxes.settings, kSide), CPanel::HeightFor(2));
    boxes.results = Page::Top(Page::Below(boxes.conditions, kSide), CPanel::HeightFor(4));
    boxes.channels = {kSide.x, kSide.Bottom() - CPanel::HeightFor(1), kSide.width, CPanel::HeightFor(1)};
    boxes.status =
        Page::Top(Page::Below(boxes.results, kSide), boxes.channels.y - boxes.results.Bottom() - 2 * Theme::kMargin);
    return boxes;
}

constexpr PanelBoxes kTestBoxes = BoxesFor(2);
constexpr PanelBoxes kViewerBoxes = BoxesFor(1);

const PanelBoxes& BoxesOf(bool viewer)
{
    return viewer ? kViewerBoxes : kTestBoxes;
}

/// Of the numbers that a file gives the fields. Those read from the actuator are shown as they are.
constexpr int kFileDecimals = 1;

constexpr int kLabelWidth = 156;
constexpr int kFieldWidth = 92;
constexpr int kUnitWidth = 20;

/// Whose scale a field's number is in.
enum class Source {
    /// The test or the file in the plot.
    kRecording,
    /// The actuator as it is now.
    kActuator,
    /// The next test on the actuator, in the last of its scales that is known.
    kTarget,
};

struct FieldRow {
    int id;
    win::Box PanelBoxes::*panel;
    int row;
    int labelId;
    const wchar_t* labelKey;
    const wchar_t* tipKey;
    // The "%" behind the field, where it has one. A viewer's are other items than those of the test's page.
    std::optional<int> unitId{};
    std::optional<int> viewerUnitId{};
    Source source = Source::kRecording;
};

constexpr FieldRow kFields[] = {
    {kPresentPosition, &PanelBoxes::settings, 0, 2156, L"IDC_PST_STATIC_INITIAL_POSITION",
     L"IDC_PST_EDIT_INITIAL_POSITIONTIP", 313, std::nullopt, Source::kActuator},
    {kTarget, &PanelBoxes::settings, 1, 2148, L"IDC_PST_STATIC_TARGET_POSITION", L"IDC_PST_EDIT_TARGET_POSITIONTIP",
     310, 288, Source::kTarget},
    {kStartPosition, &PanelBoxes::conditions, 0, 2149, L"IDC_PST_STATIC_INITIAL_POSITION",
     L"IDC_PST_EDIT_INITIAL_POSITIONTIP", 311, 289},
    // Only a viewer has a unit behind the deadband, and it has no id.
    {kDeadband, &PanelBoxes::conditions, 1, 2150, L"IDC_PST_STATIC_DEAD_BAND", L"IDC_PST_EDIT_DEAD_BANDTIP",
     std::nullopt, CPageView::kNoId},
    {kPosition, &PanelBoxes::results, 0, 2153, L"IDC_PST_STATIC_CURRENT_POSITION", L"IDC_PST_EDIT_CURRENT_POSITIONTIP",
     312, 292},
    {kMaximumTorque, &PanelBoxes::results, 1, 2152, L"IDC_PST_STATIC_MAXIMUM_TORQUE", L"IDC_PST_EDIT_MAXIMUM_TORQUETIP",
     382, 290},
    {kTorque, &PanelBoxes::results, 2, 2154, L"IDC_PST_STATIC_CURRENT_TORQUE", L"IDC_PST_EDIT_CURRENT_TORQUETIP", 383,
     291},
    {CStrokeTestPanel::kResult, &PanelBoxes::results, 3, 2151, L"IDC_PST_STATIC_PST_RESULT",
     L"IDC_PST_EDIT_PST_RESULTTIP"},
};

/// The order of the settings in a file.
namespace Setting {
enum Index { kMaximumTorque, kPosition, kTorque, kTarget, kStatus, kResult, kStart, kDeadband, kScale, kCount };
}

/// The settings that are saved as their fields show them.
constexpr std::pair<Setting::Index, CStrokeTestPanel::Field> kStoredFields[] = {
    {Setting::kMaximumTorque, kMaximumTorque}, {Setting::kPosition, kPosition}, {Setting::kTorque, kTorque},
    {Setting::kStart, kStartPosition},         {Setting::kDeadband, kDeadband},
};

struct StatusLook {
    /// Null for a blank.
    const wchar_t* key;
    COLORREF colour;
};

/// In the order of `StrokeStatus`.
constexpr StatusLook kStatusLooks[] = {
    {L"Not Started", Theme::kNoValue},
    {L"IDD_PST_IN_PROG", Theme::kWarning},
    {L"IDD_PST_COMPLETED", Theme::kHealthy},
    {L"IDD_PST_ABORTED", Theme::kAlarm},
};

/// What the status and the result show where there is nothing to tell.
constexpr wchar_t kBlank[] = L" ";

/// Titles the positions of an actuator whose scale is none that the view knows.
constexpr wchar_t kUnknownScaleKey[] = L"UNKNOWN_VALUE";

/// For a file that holds no test.
constexpr StatusLook kNoStatus{nullptr, Theme::kNotGiven};

/// A test that the user has stopped has no verdict, and the test's page leaves its result empty. A viewer shows the
/// blank of any other test without one.
std::wstring ResultText(const CPageView& view, StrokeResult result, bool viewer)
{
    switch (result) {
    case StrokeResult::Passed:
        return view.GetText(L"IDD_PASSED");
    case StrokeResult::Failed:
        return view.GetText(L"IDD_FAILED");
    case StrokeResult::Stopped:
        return viewer ? kBlank : L"";
    default:
        return kBlank;
    }
}

/// A failed test is red, whatever its status.
COLORREF LampColour(const StrokeOutcome& outcome, COLORREF ofStatus)
{
    return outcome.result == StrokeResult::Failed ? Theme::kAlarm : ofStatus;
}

std::optional<int> UnitOf(const FieldRow& field, bool viewer)
{
    return viewer ? field.viewerUnitId : field.unitId;
}

/// Null for none, as for an index of no scale that there is.
const AnalogScale* FindScale(std::optional<int> index)
{
    return index ? FindAnalogScale(*index) : nullptr;
}

/// The actuator gives its positions as 16-bit numbers, whatever its scale.
constexpr double kLargestPosition = 0xFFFF;

/// A target within the scale of the recording. A scale that the view does not know is that of an actuator that gave
/// another value than the choices: its recording keeps its numbers, and offers no target for a test.
bool IsRecordable(std::span<const double> settings)
{
    const AnalogScale* scale = FindAnalogScale(StoredIndex(settings[Setting::kScale]));
    const double target = settings[Setting::kTarget];
    return target >= 0 && target <= (scale ? scale->fullScale : kLargestPosition);
}

} // namespace

void CStrokeTestPanel::Build()
{
    BuildFields();
    BuildStatus();
    SetUpPlot();
    ShowOutcome({});
}

void CStrokeTestPanel::BuildViewer()
{
    m_viewer = true;
    Build();
    m_view.Item(kTarget).Enable(false);
    // Until a file is loaded.
    m_view.Item(kStatus).SetText(L"");
}

double CStrokeTestPanel::Number(Field field) const
{
    return GetControlDouble(m_view.Item(field));
}

std::optional<double> CStrokeTestPanel::Target()
{
    const std::wstring text = m_view.Item(kTarget).Text();
    const std::optional<double> target = TextToDouble(text);
    if (!target) {
        m_view.Item(kTarget).SetText(m_heldTarget);
        return std::nullopt;
    }
    m_heldTarget = text;
    return target;
}

void CStrokeTestPanel::Show(Field field, double number)
{
    ShowText(field, DoubleToText(number));
}

void CStrokeTestPanel::ShowOutcome(const StrokeOutcome& outcome)
{
    DisplayOutcome(outcome, false);
}

void CStrokeTestPanel::ShowProgress(const StrokeOutcome& outcome)
{
    DisplayOutcome(outcome, outcome.status == StrokeStatus::Completed && outcome.result == StrokeResult::None);
}

void CStrokeTestPanel::DisplayOutcome(const StrokeOutcome& outcome, bool keepLamp)
{
    m_outcome = outcome;
    const auto status = static_cast<std::size_t>(outcome.status);
    const StatusLook look = status < std::size(kStatusLooks) ? kStatusLooks[status] : kNoStatus;
    m_view.Item(kStatus).SetText(look.key ? m_view.GetText(look.key) : kBlank);
    m_view.Item(kResult).SetText(ResultText(m_view, outcome.result, m_viewer));
    if (!keepLamp) {
        m_led->SetColour(LampColour(outcome, look.colour));
    }
}

void CStrokeTestPanel::ShowWarning(const wchar_t* key) const
{
    m_view.Item(kWarning).SetText(m_view.GetText(key));
}

void CStrokeTestPanel::SetDeviceScale(int index)
{
    m_deviceScale = index;
    // Before Start can send it: the number would be read in the new scale, and the valve sent elsewhere.
    if (const AnalogScale* device = DeviceScale()) {
        if (const AnalogScale* held = std::exchange(m_targetScale, device); held && held != device) {
            RescaleTarget(*held, *device);
        }
    }
    ShowScale();
}

void CStrokeTestPanel::ShowReadings(double position, double deadband)
{
    m_readingsScale = m_deviceScale;
    Show(kPresentPosition, position);
    if (!m_recordedScale) {
        Show(kStartPosition, position);
        Show(kDeadband, deadband);
    }
    ShowScale();
}

void CStrokeTestPanel::Clear()
{
    m_plot->ClearAllData();
    for (const Field field : {kPosition, kTorque, kMaximumTorque}) {
        Show(field, 0);
    }
    ShowOutcome({});
    m_target = 0;
    m_recordedScale.reset();
    // The initial conditions that a file gave are no longer its own, and are saved as the fields show them.
    m_fileNumbers.clear();
    ShowScale();
}

void CStrokeTestPanel::PrepareTest(double start, double deadband)
{
    Clear();
    // A test that the user stops before the stroke begins is saved with these, not with a target of 0, a file's
    // conditions or a scale that nobody chose.
    Show(kStartPosition, start);
    Show(kDeadband, deadband);
    m_target = Number(kTarget);
    m_recordedScale = m_deviceScale;
    ShowScale();
}

void CStrokeTestPanel::ClearCurves() const
{
    m_plot->ClearAllData();
}

void CStrokeTestPanel::ResetPlotDisplay() const
{
    m_plot->ResetDisplay();
}

void CStrokeTestPanel::StartPlot()
{
    const double start = Number(kStartPosition);
    m_target = Number(kTarget);
    m_plot->YAxis().SetMinimum(kScaleAxis.minimum);
    m_plot->YAxis().SetSpan(std::max(start, m_target));
    m_plot->XAxis().SetSpan(kTimeAxis.span);
    m_plot->GetChannelByName(kPositionTrace.name).AddPoint(0, start);
    m_plot->GetChannelByName(kTorqueTrace.name).AddPoint(0, 0);
}

void CStrokeTestPanel::AddSample(double time, double position, double torque)
{
    Show(kPosition, position);
    Show(kTorque, torque);
    m_plot->GetChannelByName(kPositionTrace.name).AddPoint(time, position);
    m_plot->GetChannelByName(kTorqueTrace.name).AddPoint(time, torque);
}

void CStrokeTestPanel::FitAxes() const
{
    m_plot->XAxis().FitToData();
    m_plot->YAxis().FitToData();
}

void CStrokeTestPanel::Save() const
{
    SaveRecording(m_view, kFile, std::bind_front(&CStrokeTestPanel::Store, this));
}

bool CStrokeTestPanel::Load()
{
    return LoadRecording(m_view, kFile, std::bind_front(&CStrokeTestPanel::Restore, this));
}

bool CStrokeTestPanel::OffersRecordedTarget() const
{
    return RecordedTargetOnDevice().has_value();
}

void CStrokeTestPanel::BuildFields()
{
    const PanelBoxes& boxes = BoxesOf(m_viewer);
    m_view.AddPanel(boxes.settings, L"Partial Stroke Test Settings");
    m_view.AddPanel(boxes.conditions, L"Initial Conditions");
    m_view.AddPanel(boxes.results, L"Test Results");
    for (const FieldRow& field : kFields) {
        // A viewer shows no present position, and the target takes its row.
        if (m_viewer && field.id == kPresentPosition) {
            continue;
        }
        const bool movedUp = m_viewer && field.panel == &PanelBoxes::settings;
        const win::Box row = Page::Row(boxes.*field.panel, field.row - (movedUp ? 1 : 0));
        const win::ControlKind kind = field.id == kTarget ? win::kind::kEdit : win::kind::kReadOnlyEdit;
        m_view.AddLabel(Page::Cell(row, 0, kLabelWidth), field.labelKey, field.labelId);
        m_view.AddItem({field.id, kind.With(ES_RIGHT), Page::Cell(row, kLabelWidth, kFieldWidth), L"", field.tipKey});
        if (const std::optional<int> unitId = UnitOf(field, m_viewer)) {
            const win::Box unit = Page::Cell(row, kLabelWidth + kFieldWidth + Theme::kGap, kUnitWidth);
            m_view.AddLabel(unit, L"", *unitId).SetText(L"%");
        }
    }
}

void CStrokeTestPanel::BuildStatus()
{
    constexpr int kTextOffset = Theme::kFieldHeight + Theme::kGap;
    const win::Box panel = BoxesOf(m_viewer).status;
    const win::Box row = Page::Row(panel, 0);
    m_view.AddPanel(panel, L"Test Status");
    // A viewer has no lamp: the status has the line to itself.
    m_led = &m_view.AddWidget<CRoundLed>(kLed, Page::Cell(row, 0, Theme::kFieldHeight),
                                         L"IDC_PST_STATIC_ILEDROUNDX_PST_STATUS_GBTIP");
    m_led->Show(!m_viewer);
    const int textOffset = m_viewer ? 0 : kTextOffset;
    const win::ControlKind kind = m_viewer ? win::kind::kBorderlessReadOnlyEdit : win::kind::kReadOnlyEdit;
    m_view.AddItem({kStatus, kind, Page::Cell(row, textOffset, row.width - textOffset)});
    m_view.AddWidget<CLabel>(kWarning, Page::Below(row, CPanel::ContentOf(panel))).SetTextColour(Theme::kAlertText);
}

bool CStrokeTestPanel::HoldsTest() const
{
    // A file may hold any number.
    using enum StrokeStatus;
    return m_outcome.status == InProgress || m_outcome.status == Completed || m_outcome.status == Stopped;
}

std::optional<double> CStrokeTestPanel::RecordedTargetOnDevice() const
{
    const AnalogScale* recorded = FindAnalogScale(Scale());
    const AnalogScale* device = DeviceScale();
    if (!HoldsTest() || !recorded || !device) {
        return std::nullopt;
    }
    // Within one scale the target keeps the digits of the file.
    return Rescale(m_target, *recorded, *device);
}

const AnalogScale* CStrokeTestPanel::DeviceScale() const
{
    return FindScale(m_deviceScale);
}

void CStrokeTestPanel::RescaleTarget(const AnalogScale& from, const AnalogScale& to)
{
    // A text that is no number stands for the target that the field held, as Start would take it.
    std::optional<double> target = TextToDouble(m_view.Item(kTarget).Text());
    if (!target) {
        target = TextToDouble(m_heldTarget);
    }
    if (target) {
        ShowText(kTarget, DoubleToText(Rescale(*target, from, to), kFileDecimals));
    }
}

void CStrokeTestPanel::ShowText(Field field, const std::wstring& text)
{
    m_view.Item(field).SetText(text);
    m_fileNumbers.erase(field);
    if (field == kTarget) {
        m_heldTarget = text;
    }
}

double CStrokeTestPanel::StoredNumber(Field field) const
{
    const auto number = m_fileNumbers.find(field);
    return number != m_fileNumbers.end() ? number->second : Number(field);
}

void CStrokeTestPanel::SetUpPlot()
{
    const win::Box panel = BoxesOf(m_viewer).channels;
    const win::Box row = Page::Row(panel, 0);
    m_view.AddPanel(panel, L"Graph Channel Selection");
    AddChannelBox(m_view, kPositionBox, Page::Column(row, 0, 2), m_plot, kPositionTrace.name);
    AddChannelBox(m_view, kTorqueBox, Page::Column(row, 1, 2), m_plot, kTorqueTrace.name);

    m_plot = &m_view.AddWidget<CXYPlot>(kPlot, Page::Column(Page::kContent, 1, 3, 2));
    ::SetUpPlot(m_view, *m_plot, L"NavNode_PST", kAxes);
    AddPlotChannel(m_view, *m_plot, kPositionTrace);
    AddPlotChannel(m_view, *m_plot, kTorqueTrace);
    AddSettingsChannel(*m_plot);
}

void CStrokeTestPanel::ShowScale() const
{
    // A scale that is not known has no unit, as its numbers are no percent, and the title says that it is not known.
    const AnalogScale* scale = FindAnalogScale(Scale());
    const wchar_t* titleKey = !scale ? kUnknownScaleKey : scale->IsPercent() ? kScaleAxis.titleKey : scale->titleKey;
    m_plot->YAxis().SetTitle(m_view.GetText(titleKey));
    // A viewer tells the scale by the title alone.
    if (m_viewer) {
        return;
    }
    const auto scaleOf = [&](Source source) {
        switch (source) {
        case Source::kActuator:
            return FindScale(m_readingsScale);
        case Source::kTarget:
            return m_targetScale;
        default:
            return scale;
        }
    };
    for (const FieldRow& field : kFields) {
        if (field.unitId) {
            const AnalogScale* unit = scaleOf(field.source);
            m_view.Item(*field.unitId).SetText(unit && unit->IsPercent() ? L"%" : L"");
        }
    }
}

void CStrokeTestPanel::Store(const std::filesystem::path& path) const
{
    double settings[Setting::kCount];
    for (const auto& [setting, field] : kStoredFields) {
        settings[setting] = StoredNumber(field);
    }
    settings[Setting::kTarget] = m_target;
    settings[Setting::kStatus] = static_cast<int>(m_outcome.status);
    settings[Setting::kResult] = static_cast<int>(m_outcome.result);
    settings[Setting::kScale] = Scale();
    SavePlot(*m_plot, path, settings);
}

void CStrokeTestPanel::Restore(const std::filesystem::path& path)
{
    const std::vector<double> settings = LoadPlot(*m_plot, path, Setting::kCount, IsRecordable);
    for (const auto& [setting, field] : kStoredFields) {
        ShowText(field, DoubleToText(settings[setting], kFileDecimals));
        // A file saved again as it was loaded keeps its digits.
        m_fileNumbers[field] = settings[setting];
    }
    m_target = settings[Setting::kTarget];
    m_recordedScale = StoredIndex(settings[Setting::kScale]);
    ShowOutcome({static_cast<StrokeStatus>(StoredIndex(settings[Setting::kStatus])),
                 static_cast<StrokeResult>(StoredIndex(settings[Setting::kResult]))});
    if (m_outcome.status == StrokeStatus::NotStarted) {
        m_view.Item(kStatus).SetText(kBlank);
        m_led->SetColour(LampColour(m_outcome, kNoStatus.colour));
    }
    // The target's field is read in the actuator's scale, and a viewer has no other than the file's. Where the
    // field cannot take the file's target, the test's page proposes one.
    if (const std::optional<double> target = m_viewer ? std::optional(m_target) : RecordedTargetOnDevice()) {
        ShowText(kTarget, DoubleToText(*target, kFileDecimals));
    }
    ShowScale();
    m_plot->YAxis().SetSpan(m_target);
    FitAxes();
}
