#pragma once

#include "ui/views/advanced/retrieval/HistogramView.h"

/// Shows for how many days the actuator has been exposed to each level of vibration.
class CAdDiagVibrationHistogram final : public CHistogramView {
public:
    explicit CAdDiagVibrationHistogram(CGlobalSupport& support);

private:
    void OnClear() override;
    PollTask Fetch() override;
    void OnExchangeStep(CRecordExchange::Step) override { ShowStatusProcessing(); }
    VibrationHistogram Decode(std::span<const std::uint8_t> record) const override;
    void Draw() override;
};
