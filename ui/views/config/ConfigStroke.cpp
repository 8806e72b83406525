#include "ui/views/config/ConfigStroke.h"

#include "ui/views/common/fields/EditFields.h"
#include "ui/widgets/Panel.h"

#include <algorithm>

namespace {

constexpr ConfigButtons kButtons{.back = 2723, .dashboard = 2724, .retrieve = 2725, .apply = 2726};
constexpr int kPanel = 309;
constexpr const wchar_t* kUnitKey = L"IDC_STROKEV_STATIC_LABEL_JWOPENSTROKEPER";

constexpr FieldRow kTimes[] = {
    {Param::kOpenStrokeTime,
     2730,
     L"IDC_STROKEV_EDIT_JWOPENSTROKE_TIP",
     {2729, L"IDC_STROKEV_STATIC_LABEL_JWOPENSTROKE"},
     {2741, kUnitKey}},
    {Param::kCloseStrokeTime,
     2732,
     L"IDC_STROKEV_EDIT_JWCLOSESTROKE_TIP",
     {2731, L"IDC_STROKEV_STATIC_LABEL_JWCLOSESTROKE"},
     {2743, kUnitKey}},
};

struct Size {
    std::wstring_view model;
    NumberLimits seconds;
};

constexpr Size kSizes[] = {
    {L"JW-01", {5, 20}}, {L"JW-02", {8, 30}}, {L"JW-03", {15, 60}}, {L"JW-04", {30, 120}}, {L"JW-05", {60, 120}},
};

/// A model that the table does not list has the parameters' own range: with none, no time could be entered at all.
std::optional<NumberLimits> LimitsOf(std::wstring_view model)
{
    const auto found = std::ranges::find(kSizes, model, &Size::model);
    return found == std::end(kSizes) ? std::nullopt : std::optional(found->seconds);
}

constexpr win::Box kPanelBox = Page::Top(Page::kContent, CPanel::HeightFor(std::size(kTimes)));

} // namespace

CConfigStroke::CConfigStroke(CGlobalSupport& support) : CConfigView(support, {L"NavNode_Stroke"}, kButtons) {}

void CConfigStroke::BuildPanels()
{
    AddPanel(kPanelBox, L"STROKE_SETTINGS_LBL", kPanel);
    for (int line = 0; const FieldRow& row : kTimes) {
        auto& time = m_fields.Add<CNumberField>(row.In(Param::kOpenStrokeTime), Page::Row(kPanelBox, line++),
                                                EntryMode::Integer);
        time.Control().ModifyStyle(0, ES_NUMBER);
        time.SetLimits([this] { return LimitsOf(Support().GetStringValue(Param::kModelNumber)); });
    }
}
