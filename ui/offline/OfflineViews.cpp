#include "ui/offline/OfflineViews.h"

#include "ui/offline/OfflineViewIds.h"
#include "ui/offline/navigation/Hubs.h"
#include "ui/offline/settings/ConfigTestView.h"
#include "ui/offline/settings/ConfigTuning.h"
#include "ui/offline/settings/ConfigViews.h"
#include "ui/offline/viewers/Viewers.h"

ViewTable OfflineViews()
{
    using namespace OfflineViewId;
    return {
        {kRoot, MakeView<CRootPage_MD>},
        {kConfiguration, MakeView<CMainConfigView>},
        {kActuator, MakeView<CConfigActuator>},
        {kEsdSettings, MakeView<CConfigESDSettings>},
        {kUnits, MakeView<CConfigUnits>},
        {kValve, MakeView<CConfigValve>},
        {kDiagnostics, MakeView<CMainDiagnosticsView>},
        {kTravelHistogram, MakeView<CDiagTravelHistogram>},
        {kPartialStrokeTest, MakeView<CDiagPartialStrokeTest>},
        {kDataLogger, MakeView<CDiagDataLogger>},
        {kTuning, MakeView<CConfigTuning>},
        {kTest, MakeView<CConfigTestView>},
    };
}
