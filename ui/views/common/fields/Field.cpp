#include "ui/views/common/fields/Field.h"

#include "platform/com/AutoFlag.h"

CField::CField(CPageView& view, const FieldRow& row, win::WindowHandle control, UINT editCode)
    : m_view(view), m_row(row), m_control(control), m_icon(view.AddStateIcon(control)), m_editCode(editCode)
{
}

void CField::Load()
{
    Show();
    Remember();
    if (!IsValid()) {
        Unmark();
    }
}

void CField::Reload()
{
    if (!IsChanged()) {
        Load();
        return;
    }
    const std::function<void()> putBack = KeepEntry();
    Show();
    Remember();
    putBack();
    Check();
}

void CField::Mark(Marker marker, const std::wstring& tip)
{
    m_icon.SetMarker(marker);
    m_view.AddToolTip(m_icon, tip);
}

bool CField::PassOn(Reach reach)
{
    if (!IsChanged() || (m_condition && !m_condition()) || !Send(reach)) {
        return false;
    }
    Remember();
    return true;
}

bool CField::SetEntry()
{
    if (!IsValid() || (m_condition && !m_condition())) {
        return false;
    }
    // Whatever the marker says: the entry may take an edit back.
    m_icon.SetMarker(Marker::Changed);
    bool taken = false;
    {
        // The set tells of the entry as of any value: that is no news for this field.
        const com::CAutoFlag setting(m_setting);
        taken = Send(Reach::ParameterSet);
    }
    if (!taken) {
        return false;
    }
    if (m_markEachEntry) {
        Mark(Marker::Changed);
    } else {
        MarkBySet(Support().HoldsEdit(Parameter()));
    }
    return true;
}

void CField::Follow()
{
    if (m_setting) {
        return;
    }
    const bool edited = Support().HoldsEdit(Parameter());
    if (!edited || !ShowsValueOfSet()) {
        Load();
    }
    MarkBySet(edited);
}

void CField::MarkBySet(bool edited)
{
    if (IsValid()) {
        Mark(edited ? Marker::Changed : Marker::Unchanged);
    }
}

void CField::HandleEdit()
{
    Check();
    if (m_onEdited) {
        m_onEdited();
    }
}
