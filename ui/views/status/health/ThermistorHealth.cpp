/*
 * Shows the state of the thermistor as a single text: ReadValues reads the fault and the
 * indication word, and StatusKey then picks the text from one bit of each.
 */
#include "ui/views/status/health/ThermistorHealth.h"

#include "ui/widgets/Panel.h"

namespace {

enum Control { kStatus = 228, kPanel = 281, kLabel = 282, kBack = 353, kDashboard = 354 };

constexpr std::uint16_t kOverTemperatureFault = 0x10;
constexpr std::uint16_t kTemperatureWarning = 0x02;

constexpr win::Box kPanelBox = Page::Top(Page::kContent, CPanel::HeightFor(1));

constexpr ItemRow kItems[] = {
    {kLabel, win::kind::kLabel, Page::Column(Page::Row(kPanelBox, 0), 0, 6), L"ThermistorHealthLbl"},
    {kStatus, win::kind::kReadOnlyEdit, Page::Column(Page::Row(kPanelBox, 0), 1, 6), L"", L"IDC_THV_STATUS_TIP"},
};

} // namespace

void CBstThermistorhealth::Build()
{
    AddPanel(kPanelBox, L"NavNode_ThermistorHealth", kPanel);
    AddItems(kItems);
    AddBackButton(kBack, ViewId::kSelfTest, L"IDC_BST_TIP");
    AddDashboardButton(kDashboard);
}

PollTask CBstThermistorhealth::ReadValues()
{
    co_await Read(Param::kFaults);
    co_await Read(Param::kIndications);
    Item(kStatus).SetText(GetText(StatusKey()));
}

const wchar_t* CBstThermistorhealth::StatusKey() const
{
    // The fault is tested first, so it wins when both bits are set, and the warning appears only
    // while the fault bit is clear.
    if (Support().GetBitEnumValueU16(Param::kFaults) & kOverTemperatureFault) {
        return L"FAULTLBL";
    }
    // The mask leaves 0 or 2, which the bool turns into false or true.
    const bool warning = Support().GetBitEnumValueU16(Param::kIndications) & kTemperatureWarning;
    return warning ? L"IDC_ALMANNUV_VIEW_32" : L"IDC_ACTUR_BUTTON_OK";
}
