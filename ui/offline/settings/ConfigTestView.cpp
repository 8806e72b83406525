#include "ui/offline/settings/ConfigTestView.h"

#include "ui/views/common/fields/ChoiceFields.h"
#include "ui/views/common/fields/EditFields.h"

namespace {

constexpr int kApply = 285;

constexpr FieldRow kChoiceRow{Param::kTbTargetMode, 281, L"IDC_ACTV_COMBO_REMOTE_MODE_TIP", {.key = L"Combo Type"}};
constexpr FieldRow kTextRow{
    Param::kTbValveManufacturer, 282, L"IDC_ACTV_EDIT_OPEN_TORQUE_SET_VALUE_TIP", {.key = L"Edit Type"}};

constexpr win::ControlKind kEditableList = win::kind::kDropDownList.Without(CBS_DROPDOWNLIST).With(CBS_DROPDOWN);

} // namespace

CConfigTestView::CConfigTestView(CGlobalSupport& support)
    : CStoredSettingsView(support, {.key = L"", .statusKey = L"TestView"}, kApply)
{
}

void CConfigTestView::Build()
{
    // Neither field compares what the user entered: each entry is marked as changed.
    Fields().Add<CChoiceField>(kChoiceRow, Page::Line(Page::kContent, 0), kEditableList).MarkEachEntry();
    Fields().Add<CTextField>(kTextRow, Page::Line(Page::kContent, 1)).MarkEachEntry();
    AddApplyButton();
}

void CConfigTestView::SetValues()
{
    SetOfflineValues({kChoiceRow.parameter});
    SetOfflineTextValue(kTextRow.parameter);
}
