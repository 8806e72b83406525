#include "platform/window/FileDialog.h"

#include "platform/com/Error.h"
#include "platform/window/CommonControlsScope.h"
#include "platform/window/Dialog.h"

#include <algorithm>

#include <commdlg.h>

namespace win {

namespace {

constexpr size_t kLongestPath = 4096;

std::wstring FilterList(std::wstring filter)
{
    std::ranges::replace(filter, L'|', L'\0');
    return filter + L'\0';
}

/// A proposed name comes from translated texts, and the dialog refuses to open with one that no file can have.
std::wstring NameBuffer(std::wstring name)
{
    constexpr std::wstring_view kReserved = L"\\/:*?\"<>|";
    std::ranges::replace_if(
        name, [&](wchar_t c) { return kReserved.find(c) != kReserved.npos; }, L'_');
    name.resize(kLongestPath);
    return name;
}

const wchar_t* NullIfEmpty(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

std::optional<std::filesystem::path> Ask(decltype(&GetOpenFileNameW) show, HWND owner, const FileDialogOptions& options)
{
    const std::wstring filter = FilterList(options.filter);
    std::wstring name = NameBuffer(options.proposedName);

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = options.filter.empty() ? nullptr : filter.c_str();
    request.lpstrFile = name.data();
    request.nMaxFile = static_cast<DWORD>(name.size());
    request.lpstrInitialDir = NullIfEmpty(options.folder.native());
    request.lpstrTitle = NullIfEmpty(options.title);
    request.lpstrDefExt = NullIfEmpty(options.extension);
    // The current folder is the frame's.
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;

    const CommonControlsScope controls;
    // Closing, the dialog gives the focus to its owner, the frame's window, which knows nothing of the control that
    // opened it: the keyboard would lose its place, where a dialog box gives the focus back to that control. A field
    // was left when the dialog opened, and leaving it once more is no new entry.
    const HWND focus = GetFocus();
    const BOOL chosen = show(&request);
    if (focus && GetFocus() != focus && IsWindowVisible(focus) && IsWindowEnabled(focus)) {
        Dialog::HandFocus(GetParent(focus), focus);
    }
    if (chosen) {
        return name.c_str();
    }
    if (CommDlgExtendedError() != 0) {
        throw com::Error(E_FAIL);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> AskFileToOpen(HWND owner, const FileDialogOptions& options)
{
    return Ask(GetOpenFileNameW, owner, options);
}

std::optional<std::filesystem::path> AskFileToSave(HWND owner, const FileDialogOptions& options)
{
    return Ask(GetSaveFileNameW, owner, options);
}

} // namespace win
