#include "ui/views/config/ConfigUnits.h"

#include "ui/views/common/settings/SettingPanels.h"

namespace {

constexpr ConfigButtons kButtons{.back = 624, .dashboard = 489, .retrieve = 1965, .apply = 1964};
constexpr Param::Id kUnits[] = {Param::kCompartmentTemperatureUnit, Param::kMotorTemperatureUnit};

} // namespace

CConfigUnits::CConfigUnits(CGlobalSupport& support)
    : CConfigView(support, {L"LB_UNITSCONV_STATIC_TITLE", L"NavNode_Units"}, kButtons)
{
}

void CConfigUnits::BuildPanels()
{
    AddUnitsPanel(m_fields);
}

PollTask CConfigUnits::ReadSettings()
{
    for (const Param::Id unit : kUnits) {
        co_await ReadRecord(unit);
    }
}

PollTask CConfigUnits::WriteSettings()
{
    for (const Param::Id unit : kUnits) {
        co_await Turn();
        ApplyField(unit);
    }
}
