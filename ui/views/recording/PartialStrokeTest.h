#pragma once

#include "ui/views/common/polling/PolledView.h"
#include "ui/views/common/recordings/StrokeTestPanel.h"
#include "ui/views/recording/StrokeTestRun.h"

/// Has the actuator move the valve part of its way, and draws position and torque meanwhile. While a test
/// runs the toolbar and the navigation tree are hidden, so that the Stop button stays at hand.
class CDiagPartialStrokeTest final : public CPolledView {
public:
    explicit CDiagPartialStrokeTest(CGlobalSupport& support);

    void Activate() override;
    void Deactivate() override;

private:
    enum class Command { Start = 1, Stop = 2 };

    void Build() override;
    PollTask Begin() override;
    PollTask Idle() override;
    PollTask Resume() override;
    void OnCommunicationError() override;

    void OnStart();
    void OnStartAnswered(bool confirmed);
    void OnStop();
    void OnClearAll();
    void OnLoad();

    /// With the deadband, which is in its units.
    PollTask ReadScale();
    PollTask RunTest();
    PollTask StopTest();
    PollTask Send(Command command);
    PollTask FollowTest();
    PollTask AddSample();

    void CheckStartConditions();
    /// False, and the target that the field held put back, for a text that is no number.
    bool AdjustTargetPosition();
    /// From the position and the deadband last read, as the first reads after an activation do.
    void ProposeTarget();
    void ResetTestDisplay();
    void AbandonTest();
    void SetRunning(bool running);
    void EnableControls(bool enable) const;
    bool IsKnobAway() const;
    double Position() const;

    CStrokeTestPanel m_panel{*this};
    CStrokeTestRun m_run;
    int m_scaleIndex = 0;
    double m_deadband = 0;
    /// The scale, the deadband and the position have been read since the view was shown. No test starts without them.
    bool m_prepared = false;
    /// A communication error has left them to be read again, before the view idles or a test starts.
    bool m_stale = false;
    bool m_running = false;
    /// The panel shows a test that was started here and not stopped, which a communication error voids.
    bool m_showsOwnTest = false;
};
