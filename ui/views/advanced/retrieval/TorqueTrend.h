#pragma once

#include "ui/views/advanced/records/TorqueProfile.h"
#include "ui/views/advanced/retrieval/RetrievalView.h"

class CPlot;

/// Draws the torque over the stroke: of the latest run and of the reference run, in both directions.
class CAdDiagTorqueTrend final : public CRetrievalView {
public:
    explicit CAdDiagTorqueTrend(CGlobalSupport& support);

private:
    void BuildChart(const win::Box& area) override;
    void BuildCurveBoxes(const win::Box& panel);
    void ShowAllCurves(bool show) const;
    void ClearChart() override;

    void BeginRetrieval() override;
    PollTask Fetch() override;
    void Draw() override;

    void OnSave() override;
    bool OnLoad() override;

    CPlot* m_plot = nullptr;
    /// Those that have arrived, in the order of their runs.
    std::vector<TorqueProfile> m_profiles;
};
