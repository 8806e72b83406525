#pragma once

#include "ui/views/common/hub/HubView.h"

extern const HubPage kAlarmsHub;
extern const HubPage kDiagnosticsHub;
extern const HubPage kConfigurationHub;
extern const HubPage kSelfTestHub;
extern const HubPage kVibrationHub;

using CMainAlarmsView = CHub<kAlarmsHub>;
using CMainDiagnosticsView = CHub<kDiagnosticsHub>;
using CMainConfigView = CHub<kConfigurationHub>;
using CDiagBuiltInSelfTestView = CHub<kSelfTestHub>;
using CDiagVibHist = CHub<kVibrationHub>;
