#pragma once

#include "ui/views/common/polling/PolledView.h"
#include "ui/views/status/indicators/IndicatorPanel.h"

struct FaultSourcesPage;

/// A lamp for each cause that one health word reports.
class CFaultSourcesView : public CPolledView {
protected:
    CFaultSourcesView(CGlobalSupport& support, const FaultSourcesPage& page);

    PollTask ReadSources();

private:
    void Build() final;
    PollTask ReadAll() final { return ReadSources(); }

    const FaultSourcesPage& m_page;
    CLampPanel m_lamps;
};

/// The causes of a motor controller fault, as they were when the view was opened.
class CDiagMotorControllerHealth final : public CFaultSourcesView {
public:
    explicit CDiagMotorControllerHealth(CGlobalSupport& support);
};

/// Where the relays that switch the motor disagree with their commands, read as fast as the actuator answers.
class CDiagSentovix final : public CFaultSourcesView {
public:
    explicit CDiagSentovix(CGlobalSupport& support);

private:
    PollTask Idle() override;
};
