#pragma once

#include <memory>
#include <type_traits>

#include <windows.h>
#include <ole2.h>

namespace win {

template <auto Close>
struct Closer {
    void operator()(auto handle) const noexcept { Close(handle); }
};

/// Owns a handle that `Close` gives back. It is a unique_ptr, so a null handle is the empty one.
template <class Handle, auto Close>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<Close>>;

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueLibrary = Unique<HMODULE, FreeLibrary>;
using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueBrush = Unique<HBRUSH, DeleteObject>;
using UniqueFont = Unique<HFONT, DeleteObject>;
using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueDC = Unique<HDC, DeleteDC>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
using UniqueMenu = Unique<HMENU, DestroyMenu>;
using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;
using UniqueRegion = Unique<HRGN, DeleteObject>;
using UniqueChangeNotification = Unique<HANDLE, FindCloseChangeNotification>;

template <class T>
using UniqueTaskMemory = Unique<T*, CoTaskMemFree>;

/// Owns the result of CreateFile, which reports failure as INVALID_HANDLE_VALUE.
inline UniqueHandle AdoptFile(HANDLE file) noexcept
{
    return UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

/// Owns the result of FindFirstChangeNotification, which reports failure in the same way.
inline UniqueChangeNotification AdoptChangeNotification(HANDLE notification) noexcept
{
    return UniqueChangeNotification(notification == INVALID_HANDLE_VALUE ? nullptr : notification);
}

} // namespace win
