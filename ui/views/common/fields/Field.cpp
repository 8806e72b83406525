#include "ui/views/common/fields/Field.h"

CField::CField(CPageView& view, const FieldRow& row, win::WindowHandle control, UINT editCode)
    : m_view(view), m_row(row), m_control(control), m_icon(CStateIcon::CreateFor(control)), m_editCode(editCode)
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

void CField::HandleEdit()
{
    Check();
    if (m_onEdited) {
        m_onEdited();
    }
}
