/*
 * Pairs the ids of the status views, from the root page and the dashboards to alarms, health and
 * logs, with functions that build them from a support object. An id stands for one fixed class,
 * except that of the dashboard, whose class depends on the connected device.
 */
#include "ui/views/status/StatusViews.h"

#include "ui/views/status/alarms/ActuatorFaultHistory.h"
#include "ui/views/status/alarms/AlarmAnnunciatorView.h"
#include "ui/views/status/alarms/NamurAnnunciator.h"
#include "ui/views/status/alarms/StatusAnnunciator.h"
#include "ui/views/status/command/ActuatorCommand.h"
#include "ui/views/status/dashboard/AdDashboard.h"
#include "ui/views/status/dashboard/Dashboard.h"
#include "ui/views/status/health/EncoderHealth.h"
#include "ui/views/status/health/FaultSources.h"
#include "ui/views/status/health/ThermistorHealth.h"
#include "ui/views/status/logs/ActuatorLog.h"
#include "ui/views/status/logs/OperationLog.h"
#include "ui/views/status/navigation/Hubs.h"
#include "ui/views/status/navigation/RootPage.h"

namespace {

// Stands in the table where the other entries have an instance of `MakeView`, so it has to keep a
// signature that the table accepts. The device type is asked when the dashboard is made, not when
// the table is built. Callers get either class as the common base and need not know which.
std::unique_ptr<CApplicationViewBase> MakeDashboard(CGlobalSupport& support)
{
    return support.Device().type.IsAdvanced() ? MakeView<CAdDashboard>(support) : MakeView<CDashboard>(support);
}

} // namespace

// None of these ids occurs in `RecordingViews`, so the two tables do not compete for a view.
ViewTable StatusViews()
{
    return {
        {ViewId::kRoot, MakeView<CRootPage_MD>},
        {ViewId::kDashboard, MakeDashboard},
        {ViewId::kAlarms, MakeView<CMainAlarmsView>},
        {ViewId::kDiagnostics, MakeView<CMainDiagnosticsView>},
        {ViewId::kConfiguration, MakeView<CMainConfigView>},
        {ViewId::kSelfTest, MakeView<CDiagBuiltInSelfTestView>},
        {ViewId::kVibrationHistograms, MakeView<CDiagVibHist>},
        {ViewId::kAlarmAnnunciator, MakeView<CAlarmAnnunciatorView>},
        {ViewId::kNamurAnnunciator, MakeView<CNamurAnnunciator>},
        {ViewId::kStatusAnnunciator, MakeView<CStatusAnnunciator>},
        {ViewId::kFaultHistory, MakeView<CActuatorFaultHistory>},
        {ViewId::kSentovix, MakeView<CDiagSentovix>},
        {ViewId::kThermistorHealth, MakeView<CBstThermistorhealth>},
        {ViewId::kRVEncoderHealth, MakeView<CRVEncoderHealth>},
        {ViewId::kJWEncoderHealth, MakeView<CJWEncoderHealth>},
        {ViewId::kMotorControllerHealth, MakeView<CDiagMotorControllerHealth>},
        {ViewId::kOperationLog, MakeView<CDiagOperationLog>},
        {ViewId::kActuatorCommand, MakeView<CActuatorCommand>},
        {ViewId::kActuatorLog, MakeView<CDiagActuatorLog>},
    };
}
