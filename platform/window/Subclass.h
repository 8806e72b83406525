#pragma once

#include <windows.h>

namespace win {

/// A procedure that sees a window's messages before the window does, and hands on what it leaves with
/// DefSubclassProc. `data` is what it was added with.
using SubclassProcedure = LRESULT (*)(HWND window, UINT id, WPARAM wParam, LPARAM lParam, DWORD_PTR data);

/// Puts the procedure in front of the window until the window goes or `RemoveSubclass` takes it away. The procedure
/// still sees WM_NCDESTROY, but nothing of it outlives the window. A procedure is in front of a window once, with the
/// data that it was last added with. False when the window cannot have it.
bool AddSubclass(HWND window, SubclassProcedure procedure, DWORD_PTR data = 0);
void RemoveSubclass(HWND window, SubclassProcedure procedure);

} // namespace win
