#include "ui/shell/support/StateIcon.h"

#include "ui/toolkit/utilities/IconCache.h"

CStateIcon CStateIcon::CreateFor(win::WindowHandle field)
{
    constexpr int kDistance = 2;
    const win::Box beside = field.Bounds();
    const win::Box place{beside.x - kDistance - kSmallIconSize, beside.Centre().y - kSmallIconSize / 2, kSmallIconSize,
                         kSmallIconSize};
    const CStateIcon icon =
        win::CreateControl(field.Parent(), {field.Id() + kIdOffset, win::kind::kIcon.With(SS_CENTERIMAGE), place})
            .Hwnd();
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
