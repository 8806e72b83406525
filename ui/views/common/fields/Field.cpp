#include "ui/views/common/fields/Field.h"

#include "platform/com/AutoFlag.h"

CField::CField(CPageView& view, const FieldRow& row, win::WindowHandle control, UINT editCode)
    : m_view(view), m_row(row), m_control(control), m_icon(view.AddStateIcon(control)), m_editCode(editCode)
{
}

void CField::Load()
{
    m_entered.reset();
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
    m_entered.reset();
    return true;
}

bool CField::SetEntry()
{
    if (!IsValid() || (m_condition && !m_condition())) {
        return false;
    }
    const Marker marker = m_icon.GetMarker();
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
    const std::wstring typed = Shown();
    m_entered = Entered{typed, typed};
    m_entered->held = ShownBySet();
    m_icon.SetMarker(marker);
    return true;
}

void CField::Follow()
{
    if (m_setting) {
        return;
    }
    if (m_entered && Shown() == m_entered->typed) {
        if (!HoldsEntry()) {
            Load();
            Unmark();
        }
    } else if (m_icon.GetMarker() == Marker::Unchanged) {
        Load();
    } else {
        Show();
    }
}

void CField::Reopen()
{
    if (!HoldsEntry()) {
        Load();
        Unmark();
    }
}

bool CField::HoldsEntry()
{
    return m_entered && Shown() == m_entered->typed && ShownBySet() == m_entered->held;
}

std::wstring CField::ShownBySet()
{
    // The user's text stays as typed: the set may write the same value otherwise, as "9.50" for "9.5".
    const Marker marker = m_icon.GetMarker();
    const std::function<void()> putBack = KeepEntry();
    Show();
    std::wstring shown = Shown();
    putBack();
    Check();
    m_icon.SetMarker(marker);
    return shown;
}

void CField::HandleEdit()
{
    Check();
    if (m_onEdited) {
        m_onEdited();
    }
}
