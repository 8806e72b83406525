#include "ui/views/config/TorqueBoostField.h"

namespace {

/// The entries of the list, and the positions of the parameter's choices.
enum Entry { kOff, kAuto };
enum Choice { kOffChoice, kNotApplicableChoice, kAutoChoice };

} // namespace

CTorqueBoostField::CTorqueBoostField(CPageView& view, const FieldRow& row, const win::Box& line)
    : CChoiceField(view, row, line)
{
    FillList();
    // The actuator may have been exchanged since the list was filled.
    SetCondition([this] { return IsBuiltForBoost(); });
}

void CTorqueBoostField::UpdateChoices()
{
    const bool offered = IsOffered();
    if (offered == m_offered) {
        return;
    }
    // What the user picked from the list of before stands for nothing in the new one.
    m_offered = offered;
    Unmark();
    FillList();
}

void CTorqueBoostField::Show()
{
    switch (Support().GetEnumIndex(Parameter())) {
    case kAutoChoice:
        List().Select(m_offered ? kAuto : kOff);
        break;
    case kOffChoice:
    case kNotApplicableChoice:
        List().Select(kOff);
        break;
    default:
        // A choice that the list does not know of leaves it as it is.
        break;
    }
}

int CTorqueBoostField::ChoicePosition() const
{
    if (Position() != kAuto) {
        return kOffChoice;
    }
    return IsArctic() || View().Device().type.HasSentovix() ? kAutoChoice : kNotApplicableChoice;
}

void CTorqueBoostField::FillList() const
{
    List().Clear();
    if (m_offered) {
        List().Add(View().GetText(L"Off"));
        List().Add(View().GetText(L"Auto"));
    } else {
        List().Add(View().GetText(L"Not Applicable"));
    }
    Enable(m_offered);
}

bool CTorqueBoostField::IsOffered() const
{
    return View().Device().type.HasSentovix() && IsBuiltForBoost();
}

bool CTorqueBoostField::IsArctic() const
{
    return View().Device().Has(HardwareOption::Arctic);
}

bool CTorqueBoostField::IsBuiltForBoost() const
{
    const std::wstring model = Support().GetStringValue(Param::kModelNumber);
    return IsArctic() || model == L"RV-85" || model == L"RV-140";
}
