#include "ui/views/status/dashboard/Dashboard.h"

#include "ui/widgets/displays/ImageDisplay.h"

namespace {

using namespace DashboardGrid;

constexpr int kPicture = 1066;
constexpr win::Box kTorque = Page::Top(Page::Below(kMiscellaneous, kMiddle), CPanel::HeightFor(3));
constexpr win::Box kPictureArea = Page::Below(kControlMode, kRight);

constexpr DashboardPage kPage{
    .setpoint = {662, 617, 621, L"TT_DBV_STATIC_SETPOINT_BAR", L"TT_DBV_STATIC_SETPOINT_BOX"},
    .position = {663, 616, 618, L"TT_DBV_STATIC_POSITION_BAR", L"TT_DBV_STATIC_POSITION_BOX"},
    .deviationPanel = 832,
    .deviation = {677, 921},
    .deviationTipKey = L"TT_DBV_STATIC_DEVIATION_BOX",
    .miscellaneousPanel = 2575,
    .operation = {671, 927},
    .voltage = {672, 922},
    .frequency = {673, 923},
    .torquePanel = 667,
    .openTorque = {669, 2840},
    .closeTorque = {686, 2841},
    .torque = {670, 2842},
    .temperaturePanel = 2735,
    .motor = {3014, 2733, 924},
    .compartment = {3015, 2734, 925},
    .operationModePanel = 664,
    .operationModes = {{{3006, 273}, {3007, 280}, {3008, 277}}},
    .dtmMode = 294,
    .inputModePanel = 2721,
    .inputModes = {{{3002, 274}, {3003, 278}, {3004, 275}, {3005, 276}}},
    .controlModePanel = 2722,
    .controlModes = {{{3009, 279}, {3010, 281}}},
    .hubButtons = {298, 299, 300},
    .hubTipKeys = {L"TT_DBV_BUTTON_ALARMS", L"TT_DBV_BUTTON_DIAGNOSTICS", L"TT_DBV_BUTTON_CONFIGURATION"},
    .soundButton = 301,
    .soundShown = false,
    .travelArea = kLeft,
    .temperatureArea = Page::Below(kTorque, kMiddle),
    .torqueArea = kTorque,
};

} // namespace

CDashboard::CDashboard(CGlobalSupport& support) : CDashboardBase(support, kPage) {}

void CDashboard::Build()
{
    CDashboardBase::Build();
    AddPanel(kPictureArea, L"");
    AddWidget<CImageDisplay>(kPicture, kPictureArea.Inset(Theme::kGap, Theme::kGap))
        .LoadPicture(CGlobalSupport::GetDtmModulePath() / L"Image" / L"Device.bmp");

    for (const bool positionControl : {false, true}) {
        const Labelled choice = kPage.controlModes[positionControl];
        const auto choose = [this, choice, positionControl] {
            if (Item(choice.id).IsEnabled()) {
                SwitchControlMode(positionControl);
            }
        };
        OnClick(choice.id, choose);
    }
}

void CDashboard::UpdateInput()
{
    CDashboardBase::UpdateInput();
    for (const Labelled& choice : kPage.controlModes) {
        Item(choice.id).Enable(HasFreshReadings() && !IsObserver());
    }
}
