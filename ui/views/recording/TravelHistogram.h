#pragma once

#include "ui/views/common/polling/PolledView.h"
#include "ui/views/common/recordings/TravelHistogramPanel.h"

/// Shows how the valve's travel has been spread over its stroke.
class CDiagTravelHistogram final : public CPolledView {
public:
    explicit CDiagTravelHistogram(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    /// Also what an upload that an error cut short leaves: it is not taken up again, but the service time of its bars
    /// is read.
    PollTask ReadAll() override;

    void OnUpload();
    void OnClear();
    PollTask Upload();
    PollTask ReadServiceTime();
    /// Bars that have no service time of their own are not shown beside another.
    void DropBarsWithoutServiceTime();
    void ShowHistogram();
    void EnableControls(bool enable) const;

    CTravelHistogramPanel m_panel{*this};
    bool m_awaitingBins = false;
    /// From an upload's start until the service time for its bars is shown.
    bool m_awaitingServiceTime = false;
};
