#include "ui/views/config/ConfigAnalogTransmitters.h"

#include "ui/views/common/Outputs.h"
#include "ui/views/common/fields/ChoiceFields.h"
#include "ui/widgets/Panel.h"

namespace {

constexpr ConfigButtons kButtons{.back = 315, .dashboard = 316, .retrieve = 308, .apply = 307};

struct Setting {
    Param::Id Param::AnalogOutput::*parameter;
    const wchar_t* labelKey;
    const wchar_t* tipKey;
};

constexpr Setting kSettings[] = {
    {&Param::AnalogOutput::status, L"IDC_ANLGTV_STATIC_AO1_STATUS", L"IDC_ANLGTV_COMBO_AO_STATUS_TIP"},
    {&Param::AnalogOutput::function, L"IDC_ANLGTV_STATIC_AO1_FUNCTION", L"IDC_ANLGTV_COMBO_AO_FUNCTION_TIP"},
    {&Param::AnalogOutput::offset, L"IDC_ANLGTV_STATIC_AO1_OUTPUT_OFFSET", L"IDC_ANLGTV_COMBO_AO_OUTPUT_OFFSET_TIP"},
    {&Param::AnalogOutput::polarity, L"IDC_ANLGTV_STATIC_AO1_OUTPUT_POLARITY",
     L"IDC_ANLGTV_COMBO_AO_OUTPUT_POLARITY_TIP"},
    {&Param::AnalogOutput::attScale, L"IDC_ANLGTV_STATIC_AO1_ATT_SCALING", L"IDC_ANLGTV_COMBO_AO_ATT_SCALING_TIP"},
};
constexpr int kSettingCount = std::size(kSettings);

struct ControlIds {
    int field;
    int label;
};

struct Transmitter {
    HardwareOption option;
    Param::AnalogOutput parameters;
    FieldLabel panel;
    /// In the order of kSettings.
    ControlIds settings[kSettingCount];
    ControlIds value;
    int unitId;

    constexpr Param::Id Record() const { return parameters.attScale; }
};

constexpr Transmitter kTransmitters[] = {
    {HardwareOption::AnalogOutput1,
     Param::kAnalogOutput1,
     {638, L"IDC_ACV_STATIC_AO1_TRANS_GB"},
     {{242, 597}, {243, 598}, {608, 599}, {245, 600}, {249, 610}},
     {225, 601},
     652},
    {HardwareOption::AnalogOutput2,
     Param::kAnalogOutput2,
     {639, L"IDC_ACV_STATIC_AO2_TRANS_GB"},
     {{244, 602}, {247, 603}, {609, 605}, {248, 606}, {250, 611}},
     {226, 607},
     653},
};
constexpr const Transmitter& kFirst = kTransmitters[0];
constexpr const Transmitter& kSecond = kTransmitters[1];

constexpr win::Box kPanelsBox = Page::Top(Page::kContent, CPanel::HeightFor(kSettingCount + 1));

/// The scaling is that of the torque, which is not what the first function transmits.
void EnableScaling(const CFieldSet& fields, const Transmitter& transmitter)
{
    const win::ComboBox function(fields.Of(transmitter.parameters.function).Control());
    fields.Of(transmitter.parameters.attScale).Enable(function.IsEnabled() && function.Selection().value_or(0) != 0);
}

CPanel& AddTransmitterPanel(CFieldSet& fields, const Transmitter& transmitter, const win::Box& panel)
{
    CPanel& added = fields.View().AddPanel(panel, transmitter.panel.key, transmitter.panel.id);
    for (int line = 0; line < kSettingCount; ++line) {
        const Setting& setting = kSettings[line];
        const ControlIds& ids = transmitter.settings[line];
        const FieldRow row{
            transmitter.parameters.*setting.parameter, ids.field, setting.tipKey, {ids.label, setting.labelKey}};
        fields.Add<CChoiceField>(row.In(transmitter.Record()), Page::Row(panel, line));
    }
    fields.Of(transmitter.parameters.function).OnEdited([&] { EnableScaling(fields, transmitter); });

    const FieldRow value{transmitter.parameters.value,
                         transmitter.value.field,
                         L"IDC_ANLGTV_EDIT_AO_OUTPUT_VALUE_TIP",
                         {transmitter.value.label, L"IDC_ANLGTV_STATIC_AO1_OUTPUT_VALUE"},
                         {transmitter.unitId, kPercentUnit.key}};
    AddReadOut(fields.View(), value, Page::Row(panel, kSettingCount), FieldWidth::kNumber);
    return added;
}

} // namespace

CConfigAnalogTransmitters::CConfigAnalogTransmitters(CGlobalSupport& support)
    : CConfigView(support, {L"IDC_ANLGTV_STATIC_TITLE_ANALOG_TRANS"}, kButtons)
{
}

void CConfigAnalogTransmitters::Activate()
{
    CConfigView::Activate();
    ShowFitted();
}

void CConfigAnalogTransmitters::ShowFitted()
{
    for (std::size_t index = 0; const Transmitter& transmitter : kTransmitters) {
        const bool fitted = Device().Has(transmitter.option);
        m_panels[index++]->SetVacancy(fitted ? Vacancy::None : Vacancy::NotFitted);
        for (const ControlIds& ids : transmitter.settings) {
            Item(ids.field).Enable(fitted);
        }
        Item(transmitter.value.field).Enable(fitted);
        EnableScaling(m_fields, transmitter);
    }
}

void CConfigAnalogTransmitters::BuildPanels()
{
    for (int column = 0; const Transmitter& transmitter : kTransmitters) {
        m_panels.push_back(
            &AddTransmitterPanel(m_fields, transmitter, Page::Column(kPanelsBox, column++, std::size(kTransmitters))));
    }
}

PollTask CConfigAnalogTransmitters::ReadContext(Occasion occasion)
{
    // The user's Retrieve asks for the settings alone.
    if (occasion == Occasion::Retrieval) {
        co_return;
    }
    // A board may have been fitted or taken out meanwhile, and a transmitter that has gone would still be written.
    co_await ReadHardwareOptions(*this);
    ShowFitted();
    co_await Read(Param::kAnalogScale);
    const bool inPercent = Support().GetEnumIndex(Param::kAnalogScale) == 0;
    for (const Transmitter& transmitter : kTransmitters) {
        Item(transmitter.unitId).SetText(inPercent ? GetText(kPercentUnit.key) : L"");
    }
}

PollTask CConfigAnalogTransmitters::ReadSettings()
{
    const bool hasFirst = Device().Has(kFirst.option);
    const bool hasSecond = Device().Has(kSecond.option);
    if (hasFirst) {
        co_await ReadRecord(kFirst.Record());
        EnableScaling(m_fields, kFirst);
    } else if (!IsDue(kSecond.Record())) {
        // The second transmitter alone is read anew even when Apply has had nothing to write.
        EndApplying();
    }
    if (hasSecond) {
        co_await ReadRecord(kSecond.Record());
        EnableScaling(m_fields, kSecond);
    } else {
        co_await Turn();
    }
    if (!hasSecond || !IsApplying()) {
        co_await ReadOutputs();
    }
}

PollTask CConfigAnalogTransmitters::WriteSettings()
{
    for (const Transmitter& transmitter : kTransmitters) {
        if (Device().Has(transmitter.option)) {
            co_await WriteRecord(transmitter.Record());
        }
    }
}

bool CConfigAnalogTransmitters::HasSettings() const
{
    return Device().Has(kFirst.option) || Device().Has(kSecond.option);
}

PollTask CConfigAnalogTransmitters::Idle()
{
    for (;;) {
        if (CountDownToBanner()) {
            co_await RefreshBanner();
            continue;
        }
        co_await Turn();
        if (Device().Has(kFirst.option)) {
            co_await ReadOutputs();
        }
    }
}

PollTask CConfigAnalogTransmitters::ReadOutputs()
{
    for (const Transmitter& transmitter : kTransmitters) {
        if (Device().Has(transmitter.option)) {
            co_await Read(transmitter.parameters.value);
            Support().ShowNumericValue(transmitter.parameters.value, Item(transmitter.value.field));
        }
    }
}
