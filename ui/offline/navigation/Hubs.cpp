#include "ui/offline/navigation/Hubs.h"

#include "ui/offline/OfflineViewIds.h"
#include "ui/views/common/hub/DeviceLogo.h"
#include "ui/views/common/hub/LinkPanel.h"

namespace {

using namespace OfflineViewId;

enum Control { kConfigurationPanel = 1009, kDiagnosticsPanel = 2341 };

constexpr HubLink kConfigurationLinks[] = {
    {238, L"NavNode_Actuator", L"IDC_NAVIGATE_ACTUATOR_VIEW_TIP", kActuator},
    {239, L"NavNode_ESDSettings", L"IDC_NAVIGATE_ESDSETTINGSVIEW_TIP", kEsdSettings},
    {240, L"NavNode_Units", L"IDC_NAVIGATE_UNITSVIEW_TIP", kUnits},
    {241, L"NavNode_Valve", L"IDC_NAVIGATE_VALVE_VIEW_TIP", kValve},
    // The offline data set has no tuning of its own: the button is there, but never shown.
    {242, L"NavNode_Tuning", L"IDC_NAVIGATE_TUNING_VIEW_TIP", HubLink::kNowhere, Fitted::Not<Fitted::Always>},
};

constexpr HubLink kDiagnosticsLinks[] = {
    {2042, L"NavNode_Travel_Histogram", L"NAVIGATION_BUTTON_HISTOGRAM", kTravelHistogram},
    {2045, L"NavNode_PST", L"NAVIGATION_BUTTON_PST", kPartialStrokeTest},
    {2047, L"IDC_DLOGV_LABEL_DATALOGGER", L"NAVIGATION_BUTTON_DATALOGGER", kDataLogger},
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
