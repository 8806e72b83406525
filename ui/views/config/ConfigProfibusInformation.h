/*
 * Polls an identification record and the device's clock for display, with m_clock shared by the
 * tasks that read, show and copy the time.
 */
#pragma once

#include "ui/views/common/polling/PolledView.h"
#include "ui/views/config/ClockPanel.h"

/// The identification and maintenance record I&M0, and the device's clock.
class CConfigProfibusInformation final : public CPolledView {
public:
    explicit CConfigProfibusInformation(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    PollTask ReadAll() override;
    PollTask Idle() override;

    // Copying is offered only while the readings are fresh.
    void UpdateInput() override { m_clock.EnableCopy(HasFreshReadings()); }

    PollTask ReadClock();
    PollTask CopyClock();
    void BuildSupportedRecords();
    void ShowRecord();

    CClockPanel m_clock{*this};
};
