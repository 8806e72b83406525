/*
 * Gives views something to show before a picture is taken. SceneFor looks up a row by function and
 * view, and Stage::Play runs its first hook, lets view and actuator live for 40 ticks, then runs
 * its second hook. The online hooks raise faults, fetch charts or record moves on the simulated
 * actuator. The offline hooks open a second, online engineer on the same DTM, play the online
 * scene there and carry the result over in a temporary file.
 */
#include "rig/workbench/Scenes.h"

#include "rig/user/FileDialogUser.h"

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
    // Sets two bits, 3 and 5, for the two faults in the name.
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

/// Logs the valve on its way to a new setpoint and back, until the recording can be saved.
template <int start, int save>
void LogTwoMoves(const Stage& stage)
{
    // At 500 ms a tick, each move gets 27.5 seconds of the actuator's time.
    constexpr int kTicksPerMove = 55;
    Actuator& actuator = stage.plant.Station();
    stage.engineer.Click(start);
    for (const std::uint32_t setpoint : {90, 20}) {
        actuator.WriteFromBus(field::kSetpoint.record, U16(setpoint));
        stage.Run(kTicksPerMove);
    }
    stage.engineer.TickUntil([&] {
        // The actuator's clock moves only when it is advanced, so the wait has to run the stage as
        // well.
        stage.Run(1);
        return stage.engineer.IsEnabled(save);
    });
}

void RunStrokeTest(const Stage& stage)
{
    enum Control { kTarget = 884, kStart = 579, kSave = 582 };
    stage.engineer.Type(kTarget, L"75");
    // The answer must be in place before the click that may bring up the dialog.
    stage.plant.Host().PressInNextDialog(L"buttonYes");
    stage.engineer.Click(kStart);
    stage.engineer.TickUntil([&] {
        stage.plant.Station().Advance(std::chrono::milliseconds(250));
        return stage.engineer.IsEnabled(kSave);
    });
}

/// Has an online view record and save, and loads the file into its offline viewer, whose buttons have the same ids.
template <int onlineViewId, int save, int load>
void LoadWhatWasSavedOnline(const Stage& stage)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / L"Kestrovane scene.tmp";
    {
        Engineer online(stage.plant.Dtm(), kOnlineFunction);
        online.AwaitDashboard();
        online.Open(onlineViewId);
        Stage{stage.plant, online}.Play(SceneFor(kOnlineFunction, onlineViewId));
        // Has to exist before the click that opens the file dialog, as it is what answers it.
        const FileDialogUser saving(file);
        online.Click(save);
    }
    const FileDialogUser loading(file);
    stage.engineer.Click(load);
    remove(file);
}

// The ids of an offline row must agree with the online row that it plays: 301 plays online view 32
// and clicks 692, the button that RetrieveChart<691, 692> has waited for.
constexpr SceneRow kScenes[] = {
    {kOnlineFunction, 21, {.before = RaiseAlarms}},
    {kOnlineFunction, 22, {.before = RaiseNamurSignals}},
    {kOnlineFunction, 32, {.after = RetrieveChart<691, 692>}},
    {kOnlineFunction, 33, {.after = RunStrokeTest}},
    {kOnlineFunction, 35, {.after = LogTwoMoves<466, 592>}},
    {kOnlineFunction, 62, {.after = RetrieveChart<416, 416>}},
    {kOnlineFunction, 63, {.after = RetrieveChart<458, 475>}},
    {kOnlineFunction, 64, {.after = RetrieveChart<479, 482>}},
    {kOnlineFunction, 65, {.after = RetrieveChart<509, 511>}},
    {kOnlineFunction, 67, {.after = LogTwoMoves<427, 430>}},
    {kOfflineFunction, 301, {.after = LoadWhatWasSavedOnline<32, 692, 693>}},
    {kOfflineFunction, 302, {.after = LoadWhatWasSavedOnline<33, 582, 571>}},
    {kOfflineFunction, 303, {.after = LoadWhatWasSavedOnline<35, 592, 467>}},
};

} // namespace

void Stage::Run(int ticks) const
{
    constexpr std::chrono::milliseconds kTick{500};
    for (int tick = 0; tick < ticks; ++tick) {
        // The actuator goes first, so that the view's tick meets its new state.
        plant.Station().Advance(kTick);
        engineer.Tick();
    }
}

void Stage::Play(const Scene& scene) const
{
    // 40 ticks of 500 ms are 20 seconds of the actuator's time.
    constexpr int kTicksToFill = 40;
    if (scene.before) {
        scene.before(*this);
    }
    Run(kTicksToFill);
    if (scene.after) {
        scene.after(*this);
    }
}

Scene SceneFor(int functionId, int viewId)
{
    const auto found = std::ranges::find_if(
        kScenes, [&](const SceneRow& row) { return row.functionId == functionId && row.viewId == viewId; });
    // A view without a row gets an empty scene, with which Play just lets the ticks pass, so
    // callers need no check.
    return found == std::end(kScenes) ? Scene() : found->scene;
}

} // namespace rig
