#include "ui/offline/settings/ConfigViews.h"

#include "ui/widgets/Panel.h"

namespace {

enum ActuatorControl { kActuatorBack = 647, kActuatorApply = 648 };
enum EsdControl { kEsdPanel = 287, kEsdBack = 335, kEsdApply = 337 };
enum UnitsControl { kUnitsBack = 624, kUnitsApply = 1964 };
enum ValveControl { kManufacturer = 280, kValveBack = 622, kValveApply = 623 };

} // namespace

CConfigActuator::CConfigActuator(CGlobalSupport& support)
    : CStoredSettingsView(support, {L"IDC_ACTV_STATIC_TITLE_ACTUATOR", L"NavNode_Actuator"}, kActuatorApply)
{
}

void CConfigActuator::Build()
{
    constexpr win::Box kPanel = Page::Top(Page::kContent, CPanel::HeightFor(3));
    AddActuatorPanel(*this, kPanel);
    // The stored torques have no unit after them.
    AddTorqueFields(Fields(), kPanel, [] { return kUsualTorqueLimits; }, {});
    const CField& boost = Fields().Add<CChoiceField>(kTorqueBoostRow, Page::Row(kPanel, 2));
    boost.Enable(false);
    boost.Icon().Show(false);
    AddBackAndApplyButtons(kActuatorBack);
}

CConfigESDSettings::CConfigESDSettings(CGlobalSupport& support)
    : CStoredSettingsView(support, {L"NavNode_ESDSettings"}, kEsdApply)
{
}

void CConfigESDSettings::Build()
{
    m_overrides.BuildPanel(Page::kContent, kEsdPanel);
    m_overrides.SetEachClick();
    AddBackAndApplyButtons(kEsdBack);
}

void CConfigESDSettings::Show(Param::Id parameter)
{
    if (parameter == Param::kEsdOverrides) {
        m_overrides.Show();
    }
}

CConfigUnits::CConfigUnits(CGlobalSupport& support)
    : CStoredSettingsView(support, {L"LB_UNITSCONV_STATIC_TITLE", L"NavNode_Units"}, kUnitsApply)
{
}

void CConfigUnits::Build()
{
    AddUnitsPanel(Fields());
    AddBackAndApplyButtons(kUnitsBack);
}

CConfigValve::CConfigValve(CGlobalSupport& support) : CStoredSettingsView(support, {L"NavNode_Valve"}, kValveApply) {}

void CConfigValve::Build()
{
    AddValveBodyPanel(Fields(), 2, kManufacturer, L"VALVE_MAN_TIP");
    AddBackAndApplyButtons(kValveBack, L"IDC_CONFIGOFFLINE_BACK_TIP");
}

void CConfigValve::SetValues()
{
    SetOfflineValues({Param::kValveType});
    SetOfflineTextValue(Param::kValveManufacturer);
}
