#include "ui/views/status/navigation/Hubs.h"

namespace {

using namespace ViewId;

constexpr int kSlowBannerTicks = 20;

constexpr HubLink kAlarmLinks[] = {
    {309, L"NavNode_Alarm_Annunciator", L"IDC_NAVIGATE_ALARM_ANNUN_TIP", kAlarmAnnunciator},
    {602, L"NavNode_Namur_Annunciator", L"IDC_NAVIGATE_NAMMUR_ANNUN_TIP", kNamurAnnunciator},
    {601, L"NavNode_StatusAnnunciator", L"IDC_NAVIGATE_STATUS_ANNUN_TIP", kStatusAnnunciator},
    {603, L"NavNode_ActuatorFaultHistory", L"IDC_NAVIGATE_ACTUATOR_FAULT_HIST_TIP", kFaultHistory},
};

constexpr HubLink kDiagnosticsLinks[] = {
    {2041, L"NavNode_Sentovix", L"NAVIGATION_BUTTON_SENTOVIX", kSentovix, Fitted::kSentovix},
    {2042, L"NavNode_Travel_Histogram", L"NAVIGATION_BUTTON_HISTOGRAM", kTravelHistogram},
    {2045, L"NavNode_PST", L"NAVIGATION_BUTTON_PST", kPartialStrokeTest},
    {2046, L"NavNode_BuiltSelfTest", L"NAVIGATION_BUTTON_BUITINTEST", kSelfTest},
    {2047, L"IDC_DLOGV_LABEL_DATALOGGER", L"NAVIGATION_BUTTON_DATALOGGER", kDataLogger, Fitted::Always,
     Fitted::kAdvanced, kAdvancedDataLogger},
    {2048, L"NavNode_OperationalLog", L"NAVIGATION_BUTTON_OPERATIONLOG", kOperationLog},
    {2049, L"IDC_MCHV_LABEL_MCH", L"NAVIGATION_BUTTON_MOTORHEALTH", kMotorControllerHealth, Fitted::kMotorController},
    {2050, L"NavNode_ActuatorCommand", L"NAVIGATION_BUTTON_ACTCOMMAND", kActuatorCommand},
    {2051, L"NavNode_TorqueProfiles", L"NAVIGATION_BUTTON_TORQUEPROFILES", kTorqueTrend, Fitted::kAdvanced},
    {2053, L"NavNode_VibrationHistogram", L"NAVIGATION_BUTTON_VIBRATIONHISTOGRAM", kVibrationHistograms,
     Fitted::kAdvanced},
    {2052, L"NavNode_ActuatorLog", L"NAVIGATION_BUTTON_ACTUATORLOG", kActuatorLog, Fitted::kAdvanced},
};

constexpr HubLink kConfigurationLinks[] = {
    {238, L"NavNode_Actuator", L"IDC_NAVIGATE_ACTUATOR_VIEW_TIP", kActuator},
    {239, L"NavNode_ESDSettings", L"IDC_NAVIGATE_ESDSETTINGSVIEW_TIP", kEsdSettings},
    {240, L"NavNode_Units", L"IDC_NAVIGATE_UNITSVIEW_TIP", kUnits},
    {241, L"NavNode_Valve", L"IDC_NAVIGATE_VALVE_VIEW_TIP", kValve},
    {242, L"NavNode_Tuning", L"IDC_NAVIGATE_TUNING_VIEW_TIP", kNetworkBoard},
    {243, L"NavNode_DBConfig", L"IDC_NAVIGATE_DOCONFIG_VIEW_TIP", kRelays},
    {244, L"IDC_ANLGTV_STATIC_TITLE_ANALOG_TRANS", L"IDC_NAVIGATE_AOCONFIG_VIEW_TIP", kAnalogTransmitters},
    {245, L"NavNode_PB_Information", L"IDC_NAVIGATE_PROFIINFO_VIEW_TIP", kProfibusInformation},
    {246, L"NavNode_Stroke", L"IDC_NAVIGATE_STROKE_VIEW_TIP", kStroke, Fitted::kJW},
};

constexpr HubLink kSelfTestLinks[] = {
    {357, L"NavNode_ThermistorHealth", L"IDC_THERMISTORHEALTH_TIP", kThermistorHealth},
    {358, L"IDC_ENCODHV_LABEL_ENCODH", L"IDC_ENOCDERHEALTH_TIP", kRVEncoderHealth, Fitted::Always, Fitted::kJW,
     kJWEncoderHealth},
};

constexpr HubLink kVibrationLinks[] = {
    {528, L"Elapsed Time vs Vibration Histogram", L"IDC_VH_BUTTON_ELAPSEDTIME_VIBTIP", kVibrationOverTime},
    {529, L"Vibration vs Stroke Position Histogram", L"IDC_VH_BUTTON_STROKE_POSITIONTIP", kVibrationOverPosition},
};

} // namespace

constexpr HubPage kAlarmsHub{
    .titleKey = L"NavNode_Alarms",
    .panelId = 1004,
    .panelKey = L"Annunciators Options",
    .links = kAlarmLinks,
    .dashboardButton = 596,
};

constexpr HubPage kDiagnosticsHub{
    .titleKey = L"NavNode_Diagnostics",
    .panelId = 2341,
    .panelKey = L"LABEL_DIAGNOSTICS_OPTIONS",
    .links = kDiagnosticsLinks,
    .dashboardButton = 406,
    .showsKnownStatus = true,
};

constexpr HubPage kConfigurationHub{
    .titleKey = L"NavNode_Configuration",
    .panelId = 1009,
    .panelKey = L"Configuration Options",
    .links = kConfigurationLinks,
    .dashboardButton = 327,
};

constexpr HubPage kSelfTestHub{
    .titleKey = L"NavNode_BuiltSelfTest",
    .panelId = 279,
    .panelKey = L"NavNode_BuiltSelfTest",
    .links = kSelfTestLinks,
    .dashboardButton = 330,
    .backButton = 329,
    .showsKnownStatus = true,
    .bannerTicks = kSlowBannerTicks,
};

constexpr HubPage kVibrationHub{
    .titleKey = L"Vibration Histogram",
    .panelId = 526,
    .panelKey = L"Vibration Histogram",
    .links = kVibrationLinks,
    .dashboardButton = 670,
    .backButton = 669,
    .showsKnownStatus = true,
    .bannerTicks = kSlowBannerTicks,
};
