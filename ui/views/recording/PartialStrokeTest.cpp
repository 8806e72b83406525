#include "ui/views/recording/PartialStrokeTest.h"

#include "platform/com/Guard.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/views/common/recordings/AnalogScale.h"

namespace {

using enum CStrokeTestPanel::Field;

enum Control { kBack = 755, kDashboard = 563, kStart = 579, kStop = 569, kClearAll = 570, kSave = 582, kLoad = 571 };

constexpr UINT kPeriod = 500;
/// What the actuator needs to act on a command.
constexpr UINT kCommandTime = 2000;

constexpr std::uint32_t kKnobFault = 0x0400;

/// Of a scale that the view does not know.
constexpr int kNoScale = -1;

} // namespace

CDiagPartialStrokeTest::CDiagPartialStrokeTest(CGlobalSupport& support)
    : CPolledView(support, {L"IDC_PST_STATIC_LABEL", L"NavNode_PST"}, {.period = kPeriod})
{
}

void CDiagPartialStrokeTest::Activate()
{
    m_showsOwnTest = false;
    m_afterError = false;
    m_proposes = true;
    CPolledView::Activate();
    UpdateInput();
}

void CDiagPartialStrokeTest::Deactivate()
{
    SetRunning(false);
    CPolledView::Deactivate();
}

void CDiagPartialStrokeTest::Build()
{
    m_panel.Build();
    On(kTarget, EN_KILLFOCUS, [this] { AdjustTargetPosition(); });
    AddBackButton(kBack, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(kDashboard);
    AddActionButtons({
        {kStart, L"IDC_PST_BUTTON_START", L"IDC_PST_BUTTON_STARTTIP", [this] { OnStart(); }},
        {kStop, L"IDC_PST_BUTTON_STOP", L"IDC_PST_BUTTON_STOPTIP", [this] { OnStop(); }},
        {kClearAll, L"IDC_PST_BUTTON_CLEAR_ALL", L"IDC_PST_BUTTON_CLEAR_ALLTIP", [this] { OnClearAll(); }},
        {kSave, L"IDC_PST_BUTTON_SAVE", L"IDC_PST_BUTTON_SAVETIP",
         [this] { WithoutPolling([this] { m_panel.Save(); }); }},
        {kLoad, L"IDC_PST_BUTTON_LOAD", L"IDC_PST_BUTTON_LOADTIP", [this] { OnLoad(); }},
    });
}

PollTask CDiagPartialStrokeTest::ReadAll()
{
    AbandonTest();
    co_await ReadScale();
    const std::vector<Param::Id> conditions{Param::kFaults, Param::kStatus};
    co_await ReadTogether(conditions, conditions.back());

    co_await Read(Param::kPosition);
    m_readingsToShow = true;
}

PollTask CDiagPartialStrokeTest::ReadScale()
{
    co_await Read(Param::kAnalogScale);
    m_scaleIndex = Support().FindEnumIndex(Param::kAnalogScale).value_or(kNoScale);
    m_panel.SetDeviceScale(m_scaleIndex);
    co_await Read(Param::kDeadband);
    m_deadband = Support().GetNumericValueDouble(Param::kDeadband);
}

PollTask CDiagPartialStrokeTest::Idle()
{
    if (std::exchange(m_readingsToShow, false)) {
        CheckStartConditions();
        m_panel.ShowReadings(Position(), m_deadband);
        if (m_proposes) {
            ProposeTarget();
        }
    }
    for (;;) {
        co_await IdleUntilBanner();
        // The banner reads the knob's position with the status, which keeps Start as it allows. Its fault is read
        // with the conditions of the reads and of a start.
        ShowStartConditions();
        co_await Read(Param::kPosition);
        m_panel.Show(kPresentPosition, Position());
    }
}

void CDiagPartialStrokeTest::OnCommunicationError()
{
    // An answer that is still on its way must not carry the test on.
    Start({});
    m_afterError = true;
    AbandonTest();
}

void CDiagPartialStrokeTest::UpdateInput()
{
    EnableControls(!m_running);
}

void CDiagPartialStrokeTest::OnStart()
{
    // A target that is no number would be a stroke to wherever it was read as, which nobody chose. The question
    // comes with the target that the stroke will have, also where the field has not lost the focus.
    if (!CanStart() || AdjustTargetPosition() == Adjustment::NoNumber) {
        return;
    }
    m_asked = ShownDestination();
    Start({});
    Support().SetItem(L"SetTitle", GetText(L"NavNode_PST"));
    Ask(GetText(L"IDD_PST_MOVE_ACTUATOR"), std::bind_front(&CDiagPartialStrokeTest::OnStartAnswered, this));
}

void CDiagPartialStrokeTest::OnStartAnswered(bool confirmed)
{
    // A communication error may have come while the user was asked.
    confirmed = confirmed && CanStart();
    m_showsOwnTest = confirmed;
    SetRunning(confirmed);
    if (confirmed) {
        m_run = {};
        m_panel.PrepareTest(Position(), m_deadband);
        m_panel.ResetPlotDisplay();
    }
    ExpireBanner();
    confirmed ? Start(RunTest()) : StartIdling();
    RestartTimer();
}

void CDiagPartialStrokeTest::OnStop()
{
    Item(kStop).Enable(false);
    Item(kTarget).Enable();
    m_showsOwnTest = false;
    m_run.OnStopRequested();
    SetPeriod(kPeriod);
    Start(StopTest());
    RestartTimer();
}

void CDiagPartialStrokeTest::OnClearAll()
{
    // What it proposes comes from the readings.
    if (!HasFreshReadings()) {
        return;
    }
    ResetTestDisplay();
    m_panel.ShowReadings(Position(), m_deadband);
    m_panel.ResetPlotDisplay();
    StartIdling();
}

void CDiagPartialStrokeTest::OnLoad()
{
    WithoutPolling([this] {
        // A file saved before any test holds the target 0, which nobody chose, and a target of another scale would
        // be read in this actuator's. The panel keeps what the file holds for the file alone.
        if (m_panel.Load() && !m_panel.OffersRecordedTarget()) {
            ProposeTarget();
        }
    });
    UpdateInput();
}

PollTask CDiagPartialStrokeTest::RunTest()
{
    // What the Yes may start is decided on the conditions of now: the knob may have been turned, or have failed, since
    // they were last read.
    const std::vector<Param::Id> conditions{Param::kFaults, Param::kStatus, Param::kPosition};
    co_await ReadTogether(conditions, conditions.back());
    if (!CanStart()) {
        m_showsOwnTest = false;
        m_panel.Clear();
        SetRunning(false);
        ShowStartConditions();
        co_return;
    }
    m_panel.Show(kStartPosition, Position());
    // The valve may have moved while the user was asked, and the reads after an error may have moved the target into
    // another scale. A stroke that would then go elsewhere than the question said is asked for again.
    if (AdjustTargetPosition() != Adjustment::Kept || ShownDestination() != m_asked) {
        m_showsOwnTest = false;
        m_panel.Clear();
        SetRunning(false);
        OnStart();
        co_return;
    }
    m_panel.StartPlot();
    co_await Send(Command::Start);
    m_run.OnStarted();
    co_await FollowTest();
}

PollTask CDiagPartialStrokeTest::StopTest()
{
    co_await Send(Command::Stop);
    co_await FollowTest();
}

PollTask CDiagPartialStrokeTest::Send(Command command)
{
    // One record carries the command and the target.
    std::vector<CPollCycle::Setting> settings{{Param::kPstCommand, text::ToString(static_cast<int>(command))}};
    if (command == Command::Start) {
        // The stroke goes where the question said.
        const double percent = StrokeTarget::ScaleToPercent(m_asked.target, m_asked.scaleIndex);
        settings.push_back({Param::kPstTargetPosition, text::FormatGeneral(percent)});
    }
    try {
        co_await WriteTogether(std::move(settings), Param::kPstTargetPosition);
    } catch (const std::exception&) {
        Support().ShowError(L"PST_COMMAND_REFUSED");
        throw;
    }
    SetPeriod(kCommandTime);
}

PollTask CDiagPartialStrokeTest::FollowTest()
{
    using enum CStrokeTestRun::Next;
    CStrokeTestRun::Next next = AskAgain;
    while (next == AskAgain || next == Sample) {
        co_await Read(Param::kPstStatus);
        SetPeriod(kPeriod);
        next = m_run.OnStatus(static_cast<StrokeStatus>(Support().GetEnumValueU8(Param::kPstStatus)),
                              static_cast<StrokeResult>(Support().GetEnumValueU8(Param::kPstResult)));
        m_panel.ShowProgress(m_run.Outcome());
        if (next == Sample || next == LastSample) {
            co_await AddSample();
        }
    }
    // The test has ended, and stays shown until the user clears it or runs another.
    m_showsOwnTest = false;
    SetRunning(false);
    m_panel.FitAxes();
}

PollTask CDiagPartialStrokeTest::AddSample()
{
    co_await Read(Param::kPosition);
    co_await Read(Param::kTorque);
    const double torque = Support().GetNumericValueU16(Param::kTorque);
    m_panel.AddSample(m_run.OnSample(torque), Position(), torque);
    m_panel.Show(kMaximumTorque, m_run.MaximumTorque());
}

void CDiagPartialStrokeTest::CheckStartConditions()
{
    const bool blocked = IsKnobBlocking();
    // The test that the view shows is the user's to clear, also where the knob was turned during an interruption.
    if (blocked && !m_afterError) {
        ResetTestDisplay();
    }
    ShowStartConditions();
}

void CDiagPartialStrokeTest::ShowStartConditions()
{
    m_panel.ShowWarning(IsKnobBlocking() ? L"IDD_WARNING_KNOB_REMOTE" : L"");
    Item(kStart).Enable(!m_running && CanStart());
}

CDiagPartialStrokeTest::Adjustment CDiagPartialStrokeTest::AdjustTargetPosition()
{
    const std::optional<double> entered = m_panel.Target();
    if (!entered) {
        return Adjustment::NoNumber;
    }
    // Against where the valve is and the actuator's deadband: the fields may show those of a file, even in another
    // scale, or of a test that began elsewhere. Until those are read Start waits, and the run adjusts.
    if (!KnowsTheActuator()) {
        return Adjustment::Kept;
    }
    // A target that needs no change keeps the digits that the user typed: those are what the actuator gets.
    const double adjusted = StrokeTarget::Adjust(*entered, Position(), m_deadband, m_scaleIndex);
    if (adjusted == *entered) {
        return Adjustment::Kept;
    }
    m_panel.Show(kTarget, adjusted);
    return Adjustment::Moved;
}

void CDiagPartialStrokeTest::ProposeTarget()
{
    // Only from a position read in the scale in which the field shows it. A cleared target of 0 would have Start close
    // the valve, which nobody chose: until then Start waits, and the reads propose.
    m_proposes = !KnowsTheActuator();
    m_panel.Show(kTarget, m_proposes ? 0 : StrokeTarget::Propose(Position(), m_deadband));
}

void CDiagPartialStrokeTest::ResetTestDisplay()
{
    m_showsOwnTest = false;
    m_panel.Clear();
    ProposeTarget();
    ExpireBanner();
    EnableControls(true);
}

void CDiagPartialStrokeTest::AbandonTest()
{
    SetRunning(false);
    if (m_showsOwnTest) {
        ResetTestDisplay();
    }
}

void CDiagPartialStrokeTest::SetRunning(bool running)
{
    if (std::exchange(m_running, running) != running) {
        Controller().SetToolbarHidden(running);
        Controller().SetNavigationHidden(running);
    }
    SetPeriod(kPeriod);
    EnableControls(!running);
}

void CDiagPartialStrokeTest::EnableControls(bool enable) const
{
    EnableItems({kSave, kLoad, kBack, kDashboard}, enable);
    // Conditions that are not read are not met.
    EnableItems({kTarget, kClearAll}, enable && HasFreshReadings());
    Item(kStop).Enable(!enable);
    // Stop comes up in Start's place, and stays at hand while the test runs.
    Item(kStart).Enable(enable && CanStart(), Item(kStop));
}

bool CDiagPartialStrokeTest::IsKnobBlocking() const
{
    return (Support().GetBitEnumValueU32(Param::kStatus) & kKnobInLocalOrStop) ||
           (Support().GetBitEnumValueU32(Param::kFaults) & kKnobFault);
}

bool CDiagPartialStrokeTest::KnowsTheActuator() const
{
    return HasFreshReadings() && FindAnalogScale(m_scaleIndex);
}

bool CDiagPartialStrokeTest::CanStart() const
{
    // A DTM that no longer answers must not keep the user in this view.
    return KnowsTheActuator() && com::GuardOr(false, [this] { return !IsKnobBlocking(); });
}

double CDiagPartialStrokeTest::Position() const
{
    return Support().GetNumericValueU16(Param::kPosition);
}
