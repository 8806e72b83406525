#include "ui/offline/navigation/Hubs.h"

#include "ui/offline/OfflineViewIds.h"
#include "ui/views/common/hub/DeviceLogo.h"
#include "ui/views/common/hub/LinkPanel.h"

namespace {

using namespace OfflineViewId;

enum Control { kConfigurationPanel = 1009, kDiagnosticsPanel = 2341 };

constexpr HubLink kConfigurationLinks[] = {
    HubLink{238, L"NavNode_Actuator", L"IDC_NAVIGATE_ACTUATOR_VIEW_TIP", kActuator}.Saying(L"OFFLINE_LINK_ACTUATOR"),
    HubLink{239, L"NavNode_ESDSettings", L"IDC_NAVIGATE_ESDSETTINGSVIEW_TIP", kEsdSettings}.Saying(L"OFFLINE_LINK_ESD"),
    HubLink{240, L"NavNode_Units", L"IDC_NAVIGATE_UNITSVIEW_TIP", kUnits}.Saying(L"OFFLINE_LINK_UNITS"),
    HubLink{241, L"NavNode_Valve", L"IDC_NAVIGATE_VALVE_VIEW_TIP", kValve}.Saying(L"OFFLINE_LINK_VALVE"),
};

constexpr HubLink kDiagnosticsLinks[] = {
    HubLink{2042, L"NavNode_Travel_Histogram", L"NAVIGATION_BUTTON_HISTOGRAM", kTravelHistogram}.Saying(
        L"OFFLINE_LINK_HISTOGRAM"),
    HubLink{2045, L"NavNode_PST", L"NAVIGATION_BUTTON_PST", kPartialStrokeTest}.Saying(L"OFFLINE_LINK_PST"),
    HubLink{2047, L"IDC_DLOGV_LABEL_DATALOGGER", L"NAVIGATION_BUTTON_DATALOGGER", kDataLogger}.Saying(
        L"OFFLINE_LINK_DATALOGGER"),
};

void AddLinks(CPageView& view, int panelId, const wchar_t* titleKey, std::span<const HubLink> links)
{
    const CLinkPanel panel(view, panelId, links);
    panel.Build(titleKey);
    panel.Arrange();
}

} // namespace

void CRootPage_MD::Build()
{
    ShowDeviceLogo(*this);
}

void CMainConfigView::Build()
{
    AddLinks(*this, kConfigurationPanel, L"Configuration Options", kConfigurationLinks);
}

void CMainDiagnosticsView::Build()
{
    AddLinks(*this, kDiagnosticsPanel, L"LABEL_DIAGNOSTICS_OPTIONS", kDiagnosticsLinks);
}
