#include "rig/workbench/Scenes.h"

namespace rig {
namespace {

struct SceneRow {
    int functionId;
    int viewId;
    Scene scene;
};

/// Something for the alarm views to report.
void RaiseAlarms(const Stage& stage)
{
    constexpr std::uint32_t kOverTorqueAndPhaseLost = 0x0028;
    stage.plant.Station().SetFaults(kOverTorqueAndPhaseLost);
}

void RaiseNamurSignals(const Stage& stage)
{
    constexpr std::uint32_t kOverTorque = 0x02;
    constexpr std::uint32_t kEncoderWarning = 0x01;
    stage.plant.Station().SetNamur(NamurSignal::Failure, kOverTorque);
    stage.plant.Station().SetNamur(NamurSignal::MaintenanceRequest, kEncoderWarning);
}

/// Presses the button that fetches a chart, and waits until the chart can be saved.
template <int retrieve, int save>
void RetrieveChart(const Stage& stage)
{
    stage.engineer.Click(retrieve);
    stage.engineer.TickUntil([&] { return stage.engineer.IsEnabled(save); });
}

constexpr SceneRow kScenes[] = {
    {kOnlineFunction, 21, {.before = RaiseAlarms}},
    {kOnlineFunction, 22, {.before = RaiseNamurSignals}},
    {kOnlineFunction, 62, {.after = RetrieveChart<416, 416>}},
    {kOnlineFunction, 63, {.after = RetrieveChart<458, 475>}},
    {kOnlineFunction, 64, {.after = RetrieveChart<479, 482>}},
    {kOnlineFunction, 65, {.after = RetrieveChart<509, 511>}},
};

} // namespace

void Stage::Run(int ticks) const
{
    constexpr std::chrono::milliseconds kTick{500};
    for (int tick = 0; tick < ticks; ++tick) {
        plant.Station().Advance(kTick);
        engineer.Tick();
    }
}

Scene SceneFor(int functionId, int viewId)
{
    const auto found = std::ranges::find_if(
        kScenes, [&](const SceneRow& row) { return row.functionId == functionId && row.viewId == viewId; });
    return found == std::end(kScenes) ? Scene() : found->scene;
}

} // namespace rig
