#pragma once

#include "ui/views/common/polling/PolledView.h"
#include "ui/views/common/recordings/DataLoggerPanel.h"

/// Records live values at a fixed interval. Its clock counts ticks, and stands still while values are on their way.
class CDiagDataLogger : public CPolledView {
public:
    explicit CDiagDataLogger(CGlobalSupport& support);

    void Activate() override;

protected:
    struct Buttons {
        int back, dashboard, start, stop, reset, save, load;
    };

    static constexpr UINT kPeriod = 500;

    CDiagDataLogger(CGlobalSupport& support, const LoggerKind& kind, const Buttons& buttons);

    virtual void OnStart();
    /// Fills `m_sample`. It begins on the tick on which the sample is due.
    virtual PollTask TakeSample();

    LoggerSample m_sample;
    /// How much of the interval to the next sample has passed.
    int m_ticksCounted = 0;

private:
    void Build() override;
    PollTask ReadAll() override;
    PollTask Record(int interval, int duration);
    void OnStop();
    void ShowRecording(bool recording) const;
    void EnableSettingsControls(bool enable) const;

    Buttons m_buttons;
    CDataLoggerPanel m_panel;
};
