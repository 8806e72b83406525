/*
 * Takes pictures of views: it builds a simulated plant, opens the user interface on its DTM, plays
 * the scene that belongs to the view and saves the window as a PNG. SaveGallery first opens the
 * function once per actuator type to collect view ids, then has the pictures taken one at a time
 * through Photograph. Each picture gets a new plant, so what one scene does to the actuator cannot
 * show in the next. Online, a second pass takes the variants, whose setup reaches the actuator
 * before the user interface exists.
 */
#include "rig/workbench/Gallery.h"

#include "rig/screenshot/Screenshot.h"
#include "rig/workbench/Scenes.h"

#include <set>
#include <span>

namespace rig {
namespace {

constexpr int kDashboard = 1;
constexpr int kAdvancedType = 146;
constexpr int kJWType = 6;

// Has to run before view ids are read or a view is opened, because online the dashboard must have
// come up first. Offline it returns at once.
void Enter(Engineer& engineer, int functionId)
{
    if (functionId == kOnlineFunction) {
        engineer.AwaitDashboard();
    }
}

/// A state of an online view that its usual picture does not show.
struct Variant {
    int viewId;
    const wchar_t* name;
    /// Makes the actuator what the state needs, before the user interface meets it.
    void (*setUp)(Actuator&);
    /// Whether the view is let fill itself; if not, the picture shows it as it opens.
    bool fills = true;
};

constexpr Variant kVariants[] = {
    {47, L"online-47-not-fitted",
     [](Actuator& actuator) {
         // Binary 1110: bit 0, the first transmitter, is clear, and bits 1 to 3 are set.
         constexpr std::uint32_t kAllBoardsButTheFirstTransmitter = 0x0E;
         actuator.SetNumber(field::kHardwareOptions, kAllBoardsButTheFirstTransmitter);
     }},
    {68, L"online-68-not-read", nullptr, false},
};

std::vector<int> ViewsOf(int typeCode, int functionId)
{
    const Plant plant(typeCode);
    Engineer engineer(plant.Dtm(), functionId);
    Enter(engineer, functionId);
    return engineer.ViewIds();
}

void Photograph(const Plant& plant, int functionId, int viewId, bool fills, const std::filesystem::path& file,
                SIZE size)
{
    Engineer engineer(plant.Dtm(), functionId);
    // Resized before a view is opened, so that the scene already plays at the size of the picture.
    if (size.cx != kPictureSize.cx || size.cy != kPictureSize.cy) {
        engineer.Window().Move({0, 0, size.cx, size.cy});
    }
    Enter(engineer, functionId);
    if (viewId != 0) {
        engineer.Open(viewId);
    }
    if (fills) {
        // Asks the engineer which view is shown instead of using viewId, since viewId may be 0 and
        // the starting view can have a scene too.
        Stage{plant, engineer}.Play(SceneFor(functionId, engineer.ShownViewId()));
    }
    // Scenes click and type in different controls; the tree gets the focus whichever came last.
    engineer.NavigationTree().Focus();
    Screenshot(engineer.Window()).SavePng(file);
}

} // namespace

void SaveView(int typeCode, int functionId, int viewId, const std::filesystem::path& file, SIZE size)
{
    Photograph(Plant(typeCode), functionId, viewId, true, file, size);
}

void SaveGallery(int functionId, const std::filesystem::path& folder, SIZE size)
{
    const bool online = functionId == kOnlineFunction;
    std::set<int> saved;
    for (const int typeCode : {Actuator::kUsualTypeCode, kAdvancedType, kJWType}) {
        for (const int viewId : ViewsOf(typeCode, functionId)) {
            const std::wstring name = (online ? L"online-" : L"offline-") + std::to_wstring(viewId);
            // The first type whose tree has a view takes its picture, so later types add just the
            // ids that are new.
            if (saved.insert(viewId).second) {
                SaveView(typeCode, functionId, viewId, folder / (name + L".png"), size);
            } else if (online && viewId == kDashboard && typeCode == kAdvancedType) {
                // The dashboard is pictured twice online: once an earlier type has saved
                // online-1.png, the advanced type adds online-1-advanced.png.
                SaveView(typeCode, functionId, viewId, folder / (name + L"-advanced.png"), size);
            }
        }
    }
    // Offline the span is empty and the loop does nothing.
    for (const Variant& variant : online ? std::span(kVariants) : std::span<const Variant>()) {
        const Plant plant(Actuator::kUsualTypeCode);
        if (variant.setUp) {
            variant.setUp(plant.Station());
        }
        Photograph(plant, functionId, variant.viewId, variant.fills, folder / (variant.name + std::wstring(L".png")),
                   size);
    }
}

} // namespace rig
