/*
 * Shows two emergency shutdown bits of the status word as read-only texts, and lets the user edit
 * the overrides. ReadContext sets the texts from kStatus, ReadSettings has m_overrides show its
 * record, and WriteSettings merges the user's changes into the device's value.
 */
#include "ui/views/config/ConfigESDSettings.h"

#include "ui/widgets/Panel.h"

namespace {

enum Control { kSignalsPanel = 438, kOverridesPanel = 440 };
constexpr ConfigButtons kButtons{.back = 335, .dashboard = 336, .retrieve = 338, .apply = 337};

struct Signal {
    std::uint32_t bit;
    FieldRow row;
};

// The masks are tested one by one against the status word, so both signals can be active at once.
constexpr Signal kSignals[] = {
    {0x200, {Param::kStatus, 226, L"IDC_ESDV_EDIT_ACTIVE_ESD_SIGNAL_TIP", {2634, L"IDC_ESDV_STATIC_LABEL_ACTIVEESD"}}},
    {0x100,
     {Param::kStatus,
      227,
      L"IDC_ESDV_EDIT_ACTIVE_ESD_LOCALSIGNAL_TIP",
      {2638, L"IDC_ESDV_STATIC_LABEL_LOCALACTIVEESD"}}},
};

constexpr win::Box kSignalsBox = Page::Top(Page::kContent, CPanel::HeightFor(1));

} // namespace

CConfigESDSettings::CConfigESDSettings(CGlobalSupport& support)
    : CConfigView(support, {L"NavNode_ESDSettings"}, kButtons)
{
}

void CConfigESDSettings::BuildPanels()
{
    AddPanel(kSignalsBox, L"IDC_ESDV_STATIC_LABEL_GRBOXACTIVEESD", kSignalsPanel);
    for (int column = 0; const Signal& signal : kSignals) {
        AddReadOut(*this, signal.row, Page::Column(Page::Row(kSignalsBox, 0), column++, std::size(kSignals)),
                   FieldWidth::kNumber);
    }
    m_overrides.BuildPanel(Page::Below(kSignalsBox), kOverridesPanel);
}

PollTask CConfigESDSettings::ReadContext(Occasion)
{
    co_await Read(Param::kStatus);
    const std::uint32_t status = Support().GetBitEnumValueU32(Param::kStatus);
    // Both rows name kStatus, so the texts are set by control id. With a status of 0x300 both read
    // active, with 0x100 only the second.
    for (const Signal& signal : kSignals) {
        Item(signal.row.id).SetText(GetText(status & signal.bit ? L"ACTIVELBL" : L"INACTIVELBL"));
    }
}

PollTask CConfigESDSettings::ReadSettings()
{
    co_await Read(Param::kEsdOverrides);
    m_overrides.Show();
}

PollTask CConfigESDSettings::WriteSettings()
{
    // Changed or not: the read that follows shows what the device holds. All but the bits that the user has changed
    // are the actuator's.
    co_await ReadAndWrite(Param::kEsdOverrides, [this] { return text::ToString(m_overrides.Edited()); });
}
