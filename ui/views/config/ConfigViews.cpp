#include "ui/views/config/ConfigViews.h"

#include "ui/views/config/ConfigActuator.h"
#include "ui/views/config/ConfigAnalogTransmitters.h"
#include "ui/views/config/ConfigESDSettings.h"
#include "ui/views/config/ConfigNWBoardInfoView.h"
#include "ui/views/config/ConfigProfibusInformation.h"
#include "ui/views/config/ConfigStroke.h"
#include "ui/views/config/ConfigUnits.h"
#include "ui/views/config/ConfigValve.h"
#include "ui/views/config/service/TestView.h"

ViewTable ConfigViews()
{
    return {
        {ViewId::kActuator, MakeView<CConfigActuator>},
        {ViewId::kEsdSettings, MakeView<CConfigESDSettings>},
        {ViewId::kUnits, MakeView<CConfigUnits>},
        {ViewId::kValve, MakeView<CConfigValve>},
        {ViewId::kNetworkBoard, MakeView<CConfigNWBoardInfoView>},
        {ViewId::kAnalogTransmitters, MakeView<CConfigAnalogTransmitters>},
        {ViewId::kProfibusInformation, MakeView<CConfigProfibusInformation>},
        {ViewId::kStroke, MakeView<CConfigStroke>},
        {ViewId::kTest, MakeView<CTestView>},
    };
}
