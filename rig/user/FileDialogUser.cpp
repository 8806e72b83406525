#include "rig/user/FileDialogUser.h"

#include <vector>

#include <dlgs.h>

namespace rig {

namespace {

constexpr UINT_PTR kLookTimer = 1;
constexpr UINT kLookInterval = 20;

std::vector<win::WindowHandle> VisibleWindowsOfThread()
{
    using Windows = std::vector<win::WindowHandle>;
    struct Collector {
        static BOOL CALLBACK Add(HWND window, LPARAM windows)
        {
            if (IsWindowVisible(window)) {
                reinterpret_cast<Windows*>(windows)->push_back(window);
            }
            return TRUE;
        }
    };
    Windows windows;
    EnumThreadWindows(GetCurrentThreadId(), Collector::Add, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

/// The texts of a message box, without its buttons'.
std::wstring MessageOf(win::WindowHandle box)
{
    std::wstring message;
    for (HWND child = GetWindow(box.Hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, static_cast<int>(std::size(kind)));
        if (std::wstring_view(kind) == L"Static") {
            message += win::WindowHandle(child).Text();
        }
    }
    return message;
}

/// A combo box or an edit field, by the kind of dialog.
win::WindowHandle NameField(win::WindowHandle dialog)
{
    return dialog.Item(cmb13).IsShown() ? dialog.Item(cmb13) : dialog.Item(edt1);
}

} // namespace

FileDialogUser::FileDialogUser(std::optional<std::filesystem::path> answer) : m_answer(std::move(answer))
{
    // The dialog's own message loop delivers the timer.
    Create({.name = L"FileDialogUser"}, HWND_MESSAGE, {.style = 0});
    StartTimer(kLookTimer, kLookInterval);
}

void FileDialogUser::OnTimer(UINT_PTR)
{
    for (const win::WindowHandle window : VisibleWindowsOfThread()) {
        if (!m_asked && NameField(window).Exists() && window.Item(cmb1).Exists()) {
            Answer(window);
        } else if (m_dialog && GetWindow(window, GW_OWNER) == m_dialog && window.Item(IDYES).Exists()) {
            m_askedToReplace = true;
            window.Post(WM_COMMAND, IDYES);
        } else if (m_dialog && GetWindow(window, GW_OWNER) == m_dialog && window.Item(IDOK).Exists()) {
            m_refusal = MessageOf(window);
            window.Post(WM_COMMAND, IDOK);
            m_dialog.Post(WM_COMMAND, IDCANCEL);
        }
    }
}

void FileDialogUser::Answer(win::WindowHandle dialog)
{
    m_asked = true;
    m_dialog = dialog;
    m_title = dialog.Text();
    m_proposedName = NameField(dialog).Text();
    m_fileType = dialog.Item(cmb1).Text();
    if (m_answer) {
        NameField(dialog).SetText(m_answer->native());
    }
    dialog.Post(WM_COMMAND, m_answer ? IDOK : IDCANCEL);
}

} // namespace rig
