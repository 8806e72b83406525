#include "platform/window/Subclass.h"

#include <commctrl.h>

namespace win {

namespace {

/// Every procedure added here goes through this one, which takes it away with the window: the common controls keep
/// a record of each until it is removed, and a window that goes without removing it leaves the record behind.
LRESULT CALLBACK Relay(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR procedure, DWORD_PTR data)
{
    if (id == WM_NCDESTROY) {
        RemoveWindowSubclass(window, Relay, procedure);
    }
    return reinterpret_cast<SubclassProcedure>(procedure)(window, id, wParam, lParam, data);
}

} // namespace

bool AddSubclass(HWND window, SubclassProcedure procedure, DWORD_PTR data)
{
    return SetWindowSubclass(window, Relay, reinterpret_cast<UINT_PTR>(procedure), data) != FALSE;
}

void RemoveSubclass(HWND window, SubclassProcedure procedure)
{
    RemoveWindowSubclass(window, Relay, reinterpret_cast<UINT_PTR>(procedure));
}

} // namespace win
