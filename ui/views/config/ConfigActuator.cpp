#include "ui/views/config/ConfigActuator.h"

#include "ui/views/common/Outputs.h"
#include "ui/views/common/settings/SettingPanels.h"
#include "ui/views/config/TorqueBoostField.h"
#include "ui/widgets/Panel.h"

namespace {

constexpr ConfigButtons kButtons{.back = 647,
                                 .dashboard = 648,
                                 .retrieve = 301,
                                 .apply = 302,
                                 .retrieveKey = L"IDC_BUTTON_RETRIEVE",
                                 .applyKey = L"IDC_BUTTON_APPLY"};
constexpr std::uint16_t kTwoSpeedTimersOption = 0x0001;

constexpr FieldRow kIdentity[] = {
    {Param::kManufacturer, 212, L"IDC_ACTV_EDIT_MANUFACTURER_TIP", {610, L"IDC_ACTV_STATIC_MANUFACTURER"}},
    {Param::kActuatorType, 214, L"IDC_ACTV_EDIT_TYPE_TIP", {621, L"IDC_ACTV_STATIC_ACTUATOR_TYPE"}},
    {Param::kModelNumber, 211, L"IDC_ACTV_EDIT_MODEL_NUMBER_TIP", {611, L"IDC_ACTV_STATIC_MODEL_NUMBER"}},
    {Param::kSerialNumber, 213, L"IDC_ACTV_EDIT_SERIAL_NUM_TIP", {615, L"IDC_ACTV_STATIC_SERIAL_NUMBER"}},
};

/// The two-speed timer of one direction.
struct Timer {
    FieldLabel panel;
    FieldRow status;
    std::array<FieldRow, 4> settings;

    constexpr Param::Id Record() const { return settings.back().parameter; }
};

constexpr const Param::TwoSpeedTimer& kOpen = Param::kOpenTwoSpeedTimer;
constexpr const Param::TwoSpeedTimer& kClose = Param::kCloseTwoSpeedTimer;
constexpr FieldLabel kEnable{.key = L"IDC_ACTV_CHECK_ENABLE"};

constexpr Timer kTimers[] = {
    {{633, L"IDC_ACTV_STATIC_OPEN_DIREC_GB"},
     {kOpen.status, 310, L"IDC_ACTV_CHECK_OPENTIP", kEnable},
     {{
         {kOpen.startPosition,
          236,
          L"IDC_ACTV_EDIT_OPEN_START_POS_TIP",
          {618, L"IDC_ACTV_STATIC_OPEN_START_POS"},
          kPercentUnit},
         {kOpen.stopPosition,
          237,
          L"IDC_ACTV_EDIT_OPEN_STOP_POSITION_TIP",
          {619, L"IDC_ACTV_STATIC_OPEN_STOP_POSITION"},
          kPercentUnit},
         {kOpen.onTime,
          227,
          L"IDC_ACTV_EDIT_OPEN_TIMER_ON_PULSE_TIP",
          {620, L"IDC_ACTV_STATIC_OPEN_TIMER_ON_PULSE"},
          kSecondsUnit},
         {kOpen.offTime,
          238,
          L"IDC_ACTV_EDIT_OPEN_TIMER_OFF_PULSE_TIP",
          {622, L"IDC_ACTV_STATIC_OPEN_TIMER_OFF_PULSE"},
          kSecondsUnit},
     }}},
    {{634, L"IDC_ACTV_STATIC_CLOSE_DIREC_GB"},
     {kClose.status, 311, L"IDC_ACTV_CHECK_CLOSETIP", kEnable},
     {{
         {kClose.startPosition,
          239,
          L"IDC_ACTV_EDIT_CLOSE_START_POS_TIP",
          {623, L"IDC_ACTV_STATIC_CLOSE_START_POS"},
          kPercentUnit},
         {kClose.stopPosition,
          240,
          L"IDC_ACTV_EDIT_CLOSE_STOP_POSITION_TIP",
          {624, L"IDC_ACTV_STATIC_CLOSE_STOP_POSITION"},
          kPercentUnit},
         {kClose.onTime,
          241,
          L"IDC_ACTV_EDIT_CLOSE_TIMER_ON_PULSE_TIP",
          {625, L"IDC_ACTV_STATIC_CLOSE_TIMER_ON_PULSE"},
          kSecondsUnit},
         {kClose.offTime,
          232,
          L"IDC_ACTV_EDIT_CLOSE_TIMER_OFF_PULSE_TIP",
          {626, L"IDC_ACTV_STATIC_CLOSE_TIMER_OFF_PULSE"},
          kSecondsUnit},
     }}},
};

constexpr win::Box kActuatorBox = Page::Top(Page::kContent, CPanel::HeightFor(std::size(kIdentity)));
constexpr win::Box kTimersBox = Page::Top(Page::Below(kActuatorBox), CPanel::HeightFor(5));

NumberLimits TorqueLimitsOf(const DeviceFacts& device)
{
    constexpr NumberLimits kArcticRV{60, kUsualTorqueLimits.maximum};
    constexpr NumberLimits kArcticJW{50, kUsualTorqueLimits.maximum};

    if (device.Has(HardwareOption::Arctic) && device.type.IsRV()) {
        return kArcticRV;
    }
    return device.Has(HardwareOption::Arctic) && device.type.IsJW() ? kArcticJW : kUsualTorqueLimits;
}

void EnableSettings(const CFieldSet& fields, const Timer& timer, bool enable)
{
    for (const FieldRow& row : timer.settings) {
        fields.Of(row.parameter).Enable(enable);
    }
}

void AddTimerPanel(CFieldSet& fields, const Timer& timer, const win::Box& panel)
{
    fields.View().AddPanel(panel, timer.panel.key, timer.panel.id);
    auto& status = fields.Add<CCheckField>(timer.status.In(timer.Record()), Page::Row(panel, 0));
    status.OnEdited([&] { EnableSettings(fields, timer, status.IsChecked()); });
    for (int line = 1; const FieldRow& row : timer.settings) {
        const bool isOffTime = &row == &timer.settings.back();
        fields
            .Add<CNumberField>(row.In(timer.Record()), Page::Row(panel, line++),
                               isOffTime ? EntryMode::Integer : EntryMode::Floating)
            .SetCondition([&status] { return status.IsChecked(); });
    }
}

} // namespace

CConfigActuator::CConfigActuator(CGlobalSupport& support)
    : CConfigView(support, {L"IDC_ACTV_STATIC_TITLE_ACTUATOR", L"NavNode_Actuator"}, kButtons)
{
}

void CConfigActuator::BuildPanels()
{
    AddActuatorPanel(*this, kActuatorBox);
    for (int line = 0; const FieldRow& row : kIdentity) {
        AddReadOut(*this, row, Page::Row(kActuatorBox, line++));
    }
    const win::Box torques = Page::Column(kActuatorBox, 1, 2);
    const auto limits = [this] { return TorqueLimitsOf(Device()); };
    AddTorqueFields(m_fields, torques, limits, kPercentUnit);
    m_boost = &m_fields.Add<CTorqueBoostField>(kTorqueBoostRow, Page::Row(torques, 2));

    for (int column = 0; const Timer& timer : kTimers) {
        AddTimerPanel(m_fields, timer, Page::Column(kTimersBox, column++, std::size(kTimers)));
    }
    EnableTimers();
}

PollTask CConfigActuator::ReadContext(Occasion)
{
    // The arctic option decides the boost and the least torque, and may have been changed meanwhile.
    co_await ReadHardwareOptions(*this);
    co_await Read(Param::kSoftwareOptions);
    m_hasTimers = Support().GetBitEnumValueU16(Param::kSoftwareOptions) & kTwoSpeedTimersOption;
    EnableTimers();
    co_await Read(Param::kSerialNumber);
    ShowIdentity();
    m_boost->UpdateChoices();
}

PollTask CConfigActuator::ReadSettings()
{
    co_await ReadRecord(Param::kTorqueBoost);
    if (!m_hasTimers) {
        co_return;
    }
    for (const Timer& timer : kTimers) {
        co_await ReadRecord(timer.Record());
        EnableSettings(m_fields, timer, Item<win::Button>(timer.status.id).IsChecked());
    }
}

PollTask CConfigActuator::WriteSettings()
{
    co_await WriteRecord(Param::kTorqueBoost);
    if (!m_hasTimers) {
        co_return;
    }
    for (const Timer& timer : kTimers) {
        co_await WriteRecord(timer.Record());
    }
}

void CConfigActuator::ShowIdentity()
{
    for (const FieldRow& row : kIdentity) {
        Item(row.id).SetText(row.parameter == Param::kActuatorType
                                 ? Support().GetChoiceText(Support().GetEnumValueU8(row.parameter), row.parameter)
                                 : Support().GetStringValue(row.parameter));
    }
}

void CConfigActuator::EnableTimers() const
{
    for (const Timer& timer : kTimers) {
        EnableItems({timer.panel.id, timer.status.id}, m_hasTimers);
        if (!m_hasTimers) {
            EnableSettings(m_fields, timer, false);
        }
    }
}
