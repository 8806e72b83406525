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
    /// What adjusting a target to where the valve is does to it.
    enum class Adjustment { NoNumber, Kept, Moved };
    /// Where a test strokes to: the number of the target's field, in a scale of the actuator.
    struct Destination {
        double target = 0;
        int scaleIndex = 0;

        bool operator==(const Destination&) const = default;
    };

    void Build() override;
    PollTask ReadAll() override;
    PollTask Idle() override;
    void OnCommunicationError() override;
    void UpdateInput() override;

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
    /// The warning, and Start as the conditions last read allow it.
    void ShowStartConditions();
    /// For a text that is no number, the target that the field held is put back.
    Adjustment AdjustTargetPosition();
    /// From the position and the deadband read, or else as soon as they have been.
    void ProposeTarget();
    void ResetTestDisplay();
    void AbandonTest();
    void SetRunning(bool running);
    void EnableControls(bool enable) const;
    /// The knob away from Remote, or its fault: either keeps a test from starting.
    bool IsKnobBlocking() const;
    /// The readings are fresh, and in a scale that the view knows: only then is a target proposed, adjusted or sent.
    bool KnowsTheActuator() const;
    bool CanStart() const;
    /// As the field shows it now.
    Destination ShownDestination() const { return {m_panel.Number(CStrokeTestPanel::kTarget), m_scaleIndex}; }
    double Position() const;

    CStrokeTestPanel m_panel{*this};
    CStrokeTestRun m_run;
    // What the view has read of the actuator, which `HasFreshReadings` tells whether to trust.
    /// As files number scales, the position among the choices of its parameter; negative for a value that has none.
    int m_scaleIndex = 0;
    double m_deadband = 0;
    /// The target's field awaits a proposal: after an activation, and after a reset that came before the readings.
    bool m_proposes = false;
    bool m_running = false;
    /// The panel shows a test that runs here and has not been stopped, which a communication error voids.
    bool m_showsOwnTest = false;
    /// The reads are those after a communication error, not after an activation.
    bool m_afterError = false;
    /// As the question of Start showed it.
    Destination m_asked;
    /// All has been read, and is shown once the readings are fresh.
    bool m_readingsToShow = false;
};
