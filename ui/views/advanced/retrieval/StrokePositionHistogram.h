#pragma once

#include "ui/views/advanced/retrieval/HistogramView.h"

/// Shows how strongly the actuator has vibrated in each tenth of its stroke, for a direction and a run of the user's
/// choice.
class CAdDiagVibHisOpenClosePos final : public CHistogramView {
public:
    explicit CAdDiagVibHisOpenClosePos(CGlobalSupport& support);

private:
    void BuildChart(const win::Box& area) override;
    void BeginRetrieval() override;
    PollTask Fetch() override;
    void OnExchangeStep(CRecordExchange::Step step) override;
    VibrationHistogram Decode(std::span<const std::uint8_t> record) const override;
    void OnSave() override;

    /// What was asked of the actuator, whatever the lists have been set to since.
    std::uint16_t m_direction = 0;
    std::uint16_t m_run = 0;
};
