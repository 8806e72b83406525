#include "rig/workbench/Gallery.h"

#include "rig/screenshot/Screenshot.h"
#include "rig/workbench/Scenes.h"

#include <set>

namespace rig {
namespace {

constexpr int kDashboard = 1;
constexpr int kAdvancedType = 146;
constexpr int kJWType = 6;

void Enter(Engineer& engineer, int functionId)
{
    if (functionId == kOnlineFunction) {
        engineer.AwaitDashboard();
    }
}

std::vector<int> ViewsOf(int typeCode, int functionId)
{
    const Plant plant(typeCode);
    Engineer engineer(plant.Dtm(), functionId);
    Enter(engineer, functionId);
    return engineer.ViewIds();
}

} // namespace

void SaveView(int typeCode, int functionId, int viewId, const std::filesystem::path& file)
{
    const Plant plant(typeCode);
    Engineer engineer(plant.Dtm(), functionId);
    Enter(engineer, functionId);
    if (viewId != 0) {
        engineer.Open(viewId);
    }
    Stage{plant, engineer}.Play(SceneFor(functionId, engineer.ShownViewId()));
    engineer.NavigationTree().Focus();
    Screenshot(engineer.Window()).SavePng(file);
}

void SaveGallery(int functionId, const std::filesystem::path& folder)
{
    const bool online = functionId == kOnlineFunction;
    std::set<int> saved;
    for (const int typeCode : {Actuator::kUsualTypeCode, kAdvancedType, kJWType}) {
        for (const int viewId : ViewsOf(typeCode, functionId)) {
            const std::wstring name = (online ? L"online-" : L"offline-") + std::to_wstring(viewId);
            if (saved.insert(viewId).second) {
                SaveView(typeCode, functionId, viewId, folder / (name + L".png"));
            } else if (online && viewId == kDashboard && typeCode == kAdvancedType) {
                SaveView(typeCode, functionId, viewId, folder / (name + L"-advanced.png"));
            }
        }
    }
}

} // namespace rig
