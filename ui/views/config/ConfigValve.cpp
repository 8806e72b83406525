#include "ui/views/config/ConfigValve.h"

#include "ui/views/common/settings/SettingPanels.h"

namespace {

constexpr ConfigButtons kButtons{.back = 622, .dashboard = 518, .retrieve = 304, .apply = 303};
constexpr int kManufacturer = 541;
constexpr int kEditableLines = 2;
constexpr Param::Id kRecord = Param::kValveSerialNumber;

constexpr FieldRow kNumbers[] = {
    {Param::kValveModelNumber, 538, L"IDC_VALCONV_EDIT_MODELNUM_TIP", {872, L"IDC_VALCONV_STATIC_MODEL_NUMBER"}},
    {Param::kValveSerialNumber, 539, L"IDC_VALCONV_EDIT_SERIAL_NUM_TIP", {871, L"IDC_VALCONV_STATIC_SERIAL_NUMBER"}},
};

} // namespace

CConfigValve::CConfigValve(CGlobalSupport& support)
    : CConfigView(support, {L"IDC_VALCONV_STATIC_TITLE", L"NavNode_Valve"}, kButtons)
{
}

void CConfigValve::BuildPanels()
{
    const win::Box panel = AddValveBodyPanel(m_fields, kEditableLines + std::size(kNumbers), kManufacturer,
                                             L"IDC_VALCONV_COMBO_MANUFACT_ID_TIP");
    for (int line = kEditableLines; const FieldRow& row : kNumbers) {
        AddReadOut(*this, row, Page::Row(panel, line++));
    }
}

PollTask CConfigValve::ReadSettings()
{
    if (!IsDue(kRecord)) {
        co_return;
    }
    co_await ReadRecord(kRecord);
    for (const FieldRow& row : kNumbers) {
        Support().ShowStringValue(row.parameter, Item(row.id));
    }
}

PollTask CConfigValve::WriteSettings()
{
    return WriteRecord(kRecord);
}
