#include "ui/views/common/settings/SettingPanels.h"

#include "ui/widgets/Panel.h"

namespace {

enum Control { kActuatorPanel = 631, kValvePanel = 869, kUnitsPanel = 877 };

constexpr FieldRow kTorques[] = {
    {Param::kOpenTorqueSetting,
     234,
     L"IDC_ACTV_EDIT_OPEN_TORQUE_SET_VALUE_TIP",
     {616, L"IDC_ACTV_STATIC_OPEN_TORQUE_SET_VALUE"}},
    {Param::kCloseTorqueSetting,
     242,
     L"IDC_ACTV_EDIT_CLOSE_TORQUE_SET_VALUE_TIP",
     {617, L"IDC_ACTV_STATIC_CLOSE_TORQUE_SET_VALUE"}},
};

constexpr FieldRow kUnits[] = {
    {Param::kMotorTemperatureUnit,
     245,
     L"TT_UNITSCONFIG_STATIC_MOTOR_TEMPERATURE",
     {879, L"LB_UNITSCONV_STATIC_MOTOR_TEMPERATURE"}},
    {Param::kCompartmentTemperatureUnit,
     243,
     L"TT_UNITSCONFIG_STATIC_COMPARTMENT_TEMPERATURE",
     {878, L"LB_UNITSCONV_STATIC_COMPRT_TEMPERATURE"}},
};

constexpr FieldLabel kValveManufacturer{870, L"IDC_VALCONV_STATIC_MANUFACTURER"};
constexpr FieldRow kValveType{Param::kValveType, 540, L"VALVE_BODY_TYPE_TIP", {873, L"IDC_VALCONV_STATIC_TYPE"}};

constexpr BitRow kOverrides[] = {
    {0x00001, 341, L"IDC_ESDV_CHECK_INHIBIT"},
    {0x00002, 350, L"IDC_ESDV_CHECK_OVERTEMP"},
    {0x00004, 343, L"IDC_ESDV_CHECK_STOP"},
    {0x00008, 342, L"IDC_ESDV_CHECK_LOCAL_COMMAND"},
    {0x00010, 346, L"IDC_ESDV_CHECK_OVER_TORQUE"},
    {0x00020, 345, L"IDC_ESDV_CHECK_LOST_PHASE"},
    {0x00040, 344, L"IDC_ESDV_CHECK_JAMMED"},
    {0x00080, 351, L"IDC_ESDV_CHECK_OIL_OVERTEMP"},
    {0x00100, 352, L"IDC_ESDV_CHECK_TORQUE_SWITCH_TIMER"},
    {0x04000, 348, L"IDC_ESDV_CHECK_2SPEED"},
    {0x08000, 353, L"IDC_ESDV_CHECK_LOCAL_ESD"},
    {0x10000, 347, L"IDC_ESDV_CHECK_MOTOR_FAULT"},
    {0x20000, 354, L"IDC_ESDV_CHECK_MOTOR_CNTRL_FAULT"},
    {0x40000, 349, L"IDC_ESDV_CHECK_LOW_LINE_VOLT"},
};

} // namespace

void AddActuatorPanel(CPageView& view, const win::Box& bounds)
{
    view.AddPanel(bounds, L"IDC_ACTV_STATIC_ACTUATOR_CONFIG_GB", kActuatorPanel);
}

void AddTorqueFields(CFieldSet& fields, const win::Box& panel, const std::function<NumberLimits()>& limits,
                     FieldLabel unit)
{
    for (int line = 0; FieldRow row : kTorques) {
        row.unit = unit;
        fields.Add<CNumberField>(row.In(Param::kTorqueBoost), Page::Row(panel, line++), EntryMode::Integer)
            .SetLimits(limits);
    }
}

void AddUnitsPanel(CFieldSet& fields)
{
    constexpr win::Box kPanel = Page::Top(Page::kContent, CPanel::HeightFor(std::size(kUnits)));
    fields.View().AddPanel(kPanel, L"LB_UNITSCONV_STATIC_TITLE", kUnitsPanel);
    for (int line = 0; const FieldRow& row : kUnits) {
        fields.Add<CChoiceField>(row, Page::Row(kPanel, line++));
    }
}

win::Box AddValveBodyPanel(CFieldSet& fields, int lines, int manufacturerId, const wchar_t* manufacturerTipKey)
{
    constexpr std::size_t kManufacturerLength = 16;
    constexpr Param::Id kRecord = Param::kValveSerialNumber;

    const win::Box panel = Page::Top(Page::kContent, CPanel::HeightFor(lines));
    fields.View().AddPanel(panel, L"IDC_VALCONV_STATIC_VALVE_BODY_GB", kValvePanel);
    const FieldRow manufacturer{Param::kValveManufacturer, manufacturerId, manufacturerTipKey, kValveManufacturer};
    const CField& name = fields.Add<CTextField>(manufacturer.In(kRecord), Page::Row(panel, 0));
    win::Edit(name.Control().Hwnd()).SetLimit(kManufacturerLength);
    fields.Add<CChoiceField>(kValveType.In(kRecord), Page::Row(panel, 1)).RefuseFirstChoice(L"IDC_VALVETYPE_TOOLTIP");
    return panel;
}

CEsdOverridesPanel::CEsdOverridesPanel(CPageView& view)
    : CBitBoxes(view, Param::kEsdOverrides, kOverrides, L"IDC_ESDV_CHECK_INHIBITTIP")
{
}

void CEsdOverridesPanel::BuildPanel(const win::Box& area, int panelId) const
{
    constexpr int kColumns = 2;
    const win::Box panel = Page::Top(area, CPanel::HeightFor(std::size(kOverrides) / kColumns));
    View().AddPanel(panel, L"ESDOVERRIDECONFIG", panelId);
    Build(panel, kColumns);
}
