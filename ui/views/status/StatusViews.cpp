#include "ui/views/status/StatusViews.h"

#include "ui/views/status/navigation/Hubs.h"
#include "ui/views/status/navigation/RootPage.h"

ViewTable StatusViews()
{
    return {
        {ViewId::kRoot, MakeView<CRootPage_MD>},
        {ViewId::kAlarms, MakeView<CMainAlarmsView>},
        {ViewId::kDiagnostics, MakeView<CMainDiagnosticsView>},
        {ViewId::kConfiguration, MakeView<CMainConfigView>},
        {ViewId::kSelfTest, MakeView<CDiagBuiltInSelfTestView>},
        {ViewId::kVibrationHistograms, MakeView<CDiagVibHist>},
    };
}
