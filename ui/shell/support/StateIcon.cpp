/*
 * Creates the picture beside an entry field and keeps the marker with the window, so every
 * CStateIcon on the same window sees the same marker.
 */
#include "ui/shell/support/StateIcon.h"

#include "platform/window/Dialog.h"

CStateIcon CStateIcon::CreateFor(win::Dialog& dialog, int fieldId, const win::Box& field)
{
    const CStateIcon icon =
        dialog.AddControl({fieldId + kIdOffset, win::kind::kIcon.With(SS_CENTERIMAGE), Beside(field)}).Hwnd();
    // A new window's user data is 0, which is none of the markers.
    icon.SetMarker(Marker::Unchanged);
    return icon;
}

Marker CStateIcon::GetMarker() const
{
    return m_window ? static_cast<Marker>(GetWindowLongPtrW(m_window, GWLP_USERDATA)) : Marker::Unchanged;
}

void CStateIcon::SetMarker(Marker marker) const
{
    SetWindowLongPtrW(m_window, GWLP_USERDATA, static_cast<LONG_PTR>(marker));
    SetIcon(GetCachedIcon(static_cast<int>(marker)));
}
