/*
 * Fills the navigation area from two fixed tables, one row per view, each naming the view it hangs
 * under and, where needed, the actuator trait that admits or bars it. Both public functions go
 * through AddEntries, which inserts a wanted view only when the tree lacks it, so the tree itself
 * is the only state and calls may be repeated. Nothing is removed here: a tree built for one
 * actuator type keeps those views when it is built again for another, unless the caller empties it
 * first.
 */
#include "gui-online/model/NavigationTree.h"

#include "ui/shell/support/DeviceFacts.h"
#include "ui/toolkit/host/IApplicationView.h"
#include "ui/toolkit/host/INavigationArea.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/views/common/ViewIds.h"

namespace {

using namespace ViewId;

using Trait = bool (ActuatorType::*)() const;

struct Entry {
    int viewId;
    const wchar_t* key;
    int parent;
    /// Which actuators have the view; all of them without a trait.
    Trait onlyWith = nullptr;
    Trait onlyWithout = nullptr;
};

constexpr Trait kAdvanced = &ActuatorType::IsAdvanced;

constexpr Entry kRootEntries[] = {
    {kRoot, L"DTM_MainNode", kNoView},
    {kDashboard, L"NavNode_DASHBOARD", kRoot},
};

// A parent must stand above its children, because AddEntries looks it up in the tree while it
// walks the rows; siblings appear in row order. The two data logger rows use one trait in opposite
// senses, so an advanced actuator gets kAdvancedDataLogger and any other gets kDataLogger.
constexpr Entry kEntries[] = {
    {kAlarms, L"NavNode_Alarms", kRoot},
    {kAlarmAnnunciator, L"NavNode_Alarm_Annunciator", kAlarms},
    {kNamurAnnunciator, L"NavNode_Namur_Annunciator", kAlarms},
    {kStatusAnnunciator, L"NavNode_StatusAnnunciator", kAlarms},
    {kFaultHistory, L"NavNode_ActuatorFaultHistory", kAlarms},

    {kDiagnostics, L"NavNode_Diagnostics", kRoot},
    {kSentovix, L"NavNode_Sentovix", kDiagnostics, &ActuatorType::HasSentovix},
    {kTravelHistogram, L"NavNode_Travel_Histogram", kDiagnostics},
    {kPartialStrokeTest, L"NavNode_PST", kDiagnostics},
    {kSelfTest, L"NavNode_BuiltSelfTest", kDiagnostics},
    {kThermistorHealth, L"NavNode_ThermistorHealth", kSelfTest},
    {kJWEncoderHealth, L"NavNode_EncoderHealth", kSelfTest, &ActuatorType::IsJW},
    {kRVEncoderHealth, L"NavNode_EncoderHealth", kSelfTest, &ActuatorType::IsRV},
    {kAdvancedDataLogger, L"NavNode_DataLogger", kDiagnostics, kAdvanced},
    {kDataLogger, L"NavNode_DataLogger", kDiagnostics, nullptr, kAdvanced},
    {kOperationLog, L"NavNode_OperationalLog", kDiagnostics},
    {kActuatorCommand, L"NavNode_ActuatorCommand", kDiagnostics},
    {kActuatorLog, L"Actuator Log", kDiagnostics, kAdvanced},
    {kTorqueTrend, L"Torque Trend", kDiagnostics, kAdvanced},
    {kVibrationHistograms, L"Vibration Histogram", kDiagnostics, kAdvanced},
    {kVibrationOverTime, L"Elapsed Time vs Vibration Histogram", kVibrationHistograms, kAdvanced},
    {kVibrationOverPosition, L"Vibration vs Stroke Position Histogram", kVibrationHistograms, kAdvanced},
    {kMotorControllerHealth, L"NavNode_Motor_ctrl_Health", kDiagnostics, &ActuatorType::HasMotorController},

    {kConfiguration, L"NavNode_Configuration", kRoot},
    {kActuator, L"NavNode_Actuator", kConfiguration},
    {kEsdSettings, L"NavNode_ESDSettings", kConfiguration},
    {kUnits, L"NavNode_Units", kConfiguration},
    {kValve, L"NavNode_Valve", kConfiguration},
    {kNetworkBoard, L"NavNode_Tuning", kConfiguration},
    {kRelays, L"NavNode_DBConfig", kConfiguration},
    {kAnalogTransmitters, L"IDC_ANLGTV_STATIC_TITLE_ANALOG_TRANS", kConfiguration},
    {kProfibusInformation, L"NavNode_PB_Information", kConfiguration},
    {kStroke, L"NavNode_Stroke", kConfiguration, &ActuatorType::IsJW},
};

void AddEntries(INavigationArea& tree, const ITextResource& texts, std::span<const Entry> entries, ActuatorType type)
{
    for (const Entry& entry : entries) {
        // Each trait is tested for null before it is called, since a call through a null member
        // pointer is undefined.
        const bool wanted =
            (!entry.onlyWith || (type.*entry.onlyWith)()) && !(entry.onlyWithout && (type.*entry.onlyWithout)());
        if (wanted && !tree.FindItemByViewId(entry.viewId)) {
            // An entry whose parent is not found lands at the top level. A row below a view that
            // depends on a trait must therefore repeat that trait, as the two rows under
            // kVibrationHistograms do.
            const HTREEITEM parent = tree.FindItemByViewId(entry.parent);
            tree.InsertEntry(entry.viewId, texts.GetText(entry.key), parent ? parent : TVI_ROOT, TVI_LAST);
        }
    }
}

} // namespace

void AddRootEntries(INavigationArea& tree, const ITextResource& texts)
{
    // The empty type has no influence, since no root row carries a trait.
    AddEntries(tree, texts, kRootEntries, {});
}

void BuildNavigationTree(INavigationArea& tree, const ITextResource& texts, ActuatorType type)
{
    // The root has to exist before the rows of kEntries look for it as their parent.
    AddRootEntries(tree, texts);
    AddEntries(tree, texts, kEntries, type);
}
