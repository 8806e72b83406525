#include "ui/views/common/fields/FieldSet.h"

#include <algorithm>

CField& CFieldSet::Of(Param::Id parameter) const
{
    const auto found = std::ranges::find(m_fields, parameter, &CField::Parameter);
    return found != m_fields.end() ? **found : throw std::logic_error("The parameter has no field");
}

bool CFieldSet::AreValid() const
{
    return std::ranges::all_of(m_fields, &CField::IsValid);
}

void CFieldSet::Unmark() const
{
    std::ranges::for_each(m_fields, &CField::Unmark);
}

bool CFieldSet::HasChanges(Param::Id record) const
{
    return std::ranges::any_of(
        m_fields, [record](const auto& field) { return field->Row().record == record && field->IsChanged(); });
}

std::vector<CField*> CFieldSet::SetRecord(Param::Id record) const
{
    std::vector<CField*> taken;
    for (const auto& field : m_fields) {
        if (field->Row().record == record && field->Set()) {
            taken.push_back(field.get());
        }
    }
    return taken;
}

void CFieldSet::SetEntries(CField& edited) const
{
    for (const auto& field : m_fields) {
        if (field.get() == &edited || field->IsChanged()) {
            field->SetEntry();
        }
    }
}

CField& CFieldSet::Adopt(std::unique_ptr<CField> field)
{
    CField& adopted = *m_fields.emplace_back(std::move(field));
    m_view.On(adopted.Row().id, adopted.m_editCode, [this, &adopted] {
        adopted.HandleEdit();
        if (m_setEachEntry) {
            SetEntries(adopted);
        }
        m_onEdited();
    });
    return adopted;
}
