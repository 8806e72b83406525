#pragma once

#include "platform/window/WindowHandle.h"

#include <string>

namespace win {

/// What kind of window to create.
struct WindowClass {
    /// The name of a class of our own, or null to create a window of `base` itself.
    const wchar_t* name = nullptr;
    /// A class of the system; with a `name`, it is superclassed.
    const wchar_t* base = nullptr;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
};

/// Where and how to create a window.
struct Placement {
    Box bounds{};
    int id = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    std::wstring_view text{};
};

/// Keeps a window class registered; the last lease on it unregisters it.
class ClassLease {
public:
    explicit ClassLease(const WindowClass& windowClass);
    ~ClassLease();
    ClassLease(const ClassLease&) = delete;
    ClassLease& operator=(const ClassLease&) = delete;

    const std::wstring& Name() const { return m_name; }

private:
    std::wstring m_name;
};

/// The name made unique to this module, since several of our DLLs share the frame's process.
std::wstring ModuleScopedName(std::wstring_view name);

/// Creates a window with the current look of the common controls, whichever look the frame has, and gives it the
/// font of its parent. Throws when it cannot.
HWND CreateNativeWindow(const wchar_t* className, HWND parent, const Placement& placement);

} // namespace win
