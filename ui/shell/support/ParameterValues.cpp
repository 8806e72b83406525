/*
 * Reads parameter values for display and puts the entries of edit fields, check boxes and lists of
 * choices back. Reading goes through Describe, which asks the factory anew on each call, so a
 * result reflects the description at that moment. Writing comes down to SetValue, whichever kind
 * of field the value starts from. The functions that take an icon pass through IfChanged first,
 * which ties the write to the field's marker.
 */
#include "ui/shell/support/ParameterValues.h"

#include "platform/text/Strings.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

namespace {

/// Passes a changed field on, and takes its marker away when that has succeeded.
bool IfChanged(CStateIcon icon, const auto& passOn)
{
    // The marker is tested first, so passOn does not run for a field marked Unchanged or Invalid.
    // False therefore means either that there was nothing to pass on or that passing it on failed.
    if (!icon.IsChanged() || !passOn()) {
        return false;
    }
    // Reached after success alone: a refusal or an exception in passOn leaves the field marked, so
    // the next attempt takes it up again.
    icon.SetMarker(Marker::Unchanged);
    return true;
}

} // namespace

CParameterValues::CParameterValues(const com::Ptr<IParameterAccess>& access, ViewType viewType,
                                   const ITextResource& texts)
    : CDtmLink(access, viewType, texts), m_factory(access)
{
}

int CParameterValues::GetEnumIndex(Param::Id id)
{
    return Describe<CEnumParameterDescriptor>(id).GetCurrentChoicePosition();
}

std::optional<int> CParameterValues::FindEnumIndex(Param::Id id)
{
    return Describe<CEnumParameterDescriptor>(id).FindCurrentChoicePosition();
}

std::vector<EnumChoiceItem> CParameterValues::GetEnumChoices(Param::Id id)
{
    return Describe<CEnumParameterDescriptor>(id).GetChoices();
}

std::wstring CParameterValues::GetChoiceText(std::uint32_t value, Param::Id id)
{
    const std::vector<EnumChoiceItem> choices = GetEnumChoices(id);
    const auto found = std::ranges::find(choices, value, &EnumChoiceItem::tag);
    return found == choices.end() ? L"" : found->caption;
}

void CParameterValues::FillComboWithChoices(const win::ItemList& list, Param::Id id)
{
    for (const EnumChoiceItem& choice : GetEnumChoices(id)) {
        list.Add(choice.caption);
    }
}

void CParameterValues::FillListWithBitTexts(const win::ItemList& list, Param::Id id)
{
    for (const CBitEnumerator& bit : Describe<CBitEnumParameterDescriptor>(id).GetBitEnumerators()) {
        list.Add(bit.GetLabel());
    }
}

std::wstring CParameterValues::GetStringValue(Param::Id id)
{
    return text::Trim(Describe<CStringParameterDescriptor>(id).GetValue());
}

void CParameterValues::ShowNumericValue(Param::Id id, win::WindowHandle window)
{
    window.SetText(text::Trim(GetNumericValueText(id)));
}

bool CParameterValues::SetValue(Param::Id id, std::wstring_view value) const
{
    // Throws while writes are refused, so it has to stand before the call that alters the
    // parameter set.
    CheckWriteAdmitted();
    // An empty answer counts as success; any text in it makes this false.
    return SetEngineeringValue(ParameterAccess(), GetViewType(), id, value).empty();
}

bool CParameterValues::SetEditValue(Param::Id id, win::WindowHandle edit, CStateIcon icon) const
{
    return IfChanged(icon, [&] { return SetValue(id, edit.Text()); });
}

bool CParameterValues::ApplyEditValue(Param::Id id, win::WindowHandle edit, CStateIcon icon) const
{
    return IfChanged(icon, [&] { return WriteEditValue(id, edit); });
}

bool CParameterValues::SetCheckBoxValue(Param::Id id, win::Button box, CStateIcon icon) const
{
    return IfChanged(icon, [&] { return SetValue(id, BoolToBstr(box.IsChecked())); });
}

bool CParameterValues::SetEnumSelection(Param::Id id, int position, CStateIcon icon)
{
    return IfChanged(icon, [&] { return SetChoice(id, position); });
}

bool CParameterValues::ApplyEnumSelection(Param::Id id, int position, CStateIcon icon)
{
    return IfChanged(icon, [&] { return WriteEnumSelection(id, position); });
}

bool CParameterValues::SetChoice(Param::Id id, int position)
{
    const std::vector<EnumChoiceItem> choices = GetEnumChoices(id);
    // A position of -1, as a list without a selection gives, is refused before it can index the
    // vector. What is set is the choice's tag, not its position: with tags 0, 5 and 9, position 2
    // sets "9".
    return position >= 0 && position < std::ssize(choices) && SetValue(id, text::ToString(choices[position].tag));
}
