#include "platform/window/WindowClass.h"

#include "platform/window/CommonControlsScope.h"

#include "platform/com/Error.h"
#include "platform/com/Module.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace win {

namespace {

std::mutex leaseLock;
std::map<std::wstring, int> leaseCounts;

void Register(const WindowClass& windowClass, const std::wstring& name)
{
    // The procedure of the class is the system's; ours is attached to each window. A class that outlives the DLL,
    // because its last window was still being destroyed when the lease ended, so points at no code of ours.
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    if (windowClass.base) {
        const CommonControlsScope scope;
        if (!GetClassInfoExW(nullptr, windowClass.base, &info)) {
            com::ThrowLastError();
        }
        info.style &= ~CS_GLOBALCLASS;
    } else {
        info.style = windowClass.style;
        info.lpfnWndProc = reinterpret_cast<WNDPROC>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "DefWindowProcW")));
        info.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    info.hInstance = com::Module::Instance();
    info.lpszClassName = name.c_str();
    if (!RegisterClassExW(&info) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        com::ThrowLastError();
    }
}

/// Names the window, since the code alone says little; without one, Windows' usual cause is a missing desktop.
[[noreturn]] void ThrowCreationFailure(const wchar_t* className, const Placement& placement)
{
    const DWORD error = GetLastError();
    const std::wstring name = IS_INTRESOURCE(className) ? L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(className))
                                                        : std::wstring(className);
    std::wstring description = L"No window of the class \"" + name + L"\" could be created";
    if (error == ERROR_SUCCESS) {
        description += (placement.style & WS_CHILD) != 0
                           ? L", and the system gave no reason."
                           : L", and the system gave no reason. Most likely there is no desktop to show it on, or the "
                             L"desktop has not started yet.";
    }
    SetLastError(error);
    com::ThrowLastError(std::move(description));
}

} // namespace

ClassLease::ClassLease(const WindowClass& windowClass) : m_name(ModuleScopedName(windowClass.name))
{
    const std::lock_guard lock(leaseLock);
    int& count = leaseCounts[m_name];
    if (count == 0) {
        Register(windowClass, m_name);
    }
    ++count;
}

ClassLease::~ClassLease()
{
    const std::lock_guard lock(leaseLock);
    if (--leaseCounts.at(m_name) == 0) {
        UnregisterClassW(m_name.c_str(), com::Module::Instance());
    }
}

std::wstring ModuleScopedName(std::wstring_view name)
{
    return L"Kestrovane." + std::wstring(name) + L'.' +
           std::to_wstring(reinterpret_cast<uintptr_t>(com::Module::Instance()));
}

HWND CreateNativeWindow(const wchar_t* className, HWND parent, const Placement& placement)
{
    const CommonControlsScope scope;
    const Box& box = placement.bounds;
    const bool child = (placement.style & WS_CHILD) != 0;
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(child ? placement.id : 0));
    // The call leaves the last error alone where it sets none, and an earlier one would then be taken for its own.
    SetLastError(ERROR_SUCCESS);
    const HWND window =
        CreateWindowExW(placement.exStyle, className, std::wstring(placement.text).c_str(), placement.style, box.x,
                        box.y, box.width, box.height, parent, id, com::Module::Instance(), nullptr);
    if (!window) {
        ThrowCreationFailure(className, placement);
    }
    if (const HFONT font = child ? WindowHandle(parent).Font() : nullptr) {
        WindowHandle(window).SetFont(font);
    }
    return window;
}

} // namespace win
