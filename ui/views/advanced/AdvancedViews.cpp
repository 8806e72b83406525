#include "ui/views/advanced/AdvancedViews.h"

#include "ui/views/advanced/console/CommandConsole.h"
#include "ui/views/advanced/relays/RelayConfiguration.h"
#include "ui/views/advanced/retrieval/ElapsedTimeHistogram.h"
#include "ui/views/advanced/retrieval/StrokePositionHistogram.h"
#include "ui/views/advanced/retrieval/TorqueTrend.h"

ViewTable AdvancedViews()
{
    return {
        {ViewId::kRelays, MakeView<CAdConfigRelayConfiguration>},
        {ViewId::kTorqueTrend, MakeView<CAdDiagTorqueTrend>},
        {ViewId::kVibrationOverTime, MakeView<CAdDiagVibrationHistogram>},
        {ViewId::kVibrationOverPosition, MakeView<CAdDiagVibHisOpenClosePos>},
        {ViewId::kCommandConsole, MakeView<Cad_dop>},
    };
}
