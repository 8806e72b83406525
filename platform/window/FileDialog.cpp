#include "platform/window/FileDialog.h"

#include "platform/com/Error.h"
#include "platform/com/Guard.h"
#include "platform/window/CommonControlsScope.h"
#include "platform/window/Dialog.h"

#include <algorithm>

#include <commdlg.h>
#include <dlgs.h>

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

/// Whether the name ends in the point and the extension, in any case. A name with a point of its own, as "Pump 4.2",
/// has another extension, and the dialog would take it as it stands.
bool EndsIn(std::wstring_view name, std::wstring_view extension)
{
    const std::wstring ending = L'.' + std::wstring(extension);
    return name.size() >= ending.size() &&
           CompareStringOrdinal(name.data() + name.size() - ending.size(), static_cast<int>(ending.size()),
                                ending.data(), static_cast<int>(ending.size()), TRUE) == CSTR_EQUAL;
}

/// The check that OFN_NOREADONLYRETURN asks of the dialog, which Wine's leaves out.
bool IsReadOnly(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

/// Keeps the dialog open for another name. The words are the system's, as they are in the dialog's own refusals.
void Refuse(HWND dialog, const wchar_t* path)
{
    const std::wstring title = win::WindowHandle(dialog).Text();
    const std::wstring message = std::wstring(path) + L"\r\n" + com::Error(E_ACCESSDENIED).Message();
    MessageBoxW(dialog, message.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

/// Before the dialog answers a name to save to: it must end in the extension, for the Open dialogs list no other, and
/// it must not be a read-only file.
UINT_PTR CALLBACK CheckNameToSave(HWND child, UINT message, WPARAM, LPARAM parameter)
{
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(parameter)->code != CDN_FILEOK) {
        return 0;
    }
    const auto& request = *reinterpret_cast<const OFNOTIFYW*>(parameter)->lpOFN;
    const HWND dialog = GetParent(child);
    const bool refused = com::GuardOr(false, [&] {
        const std::wstring_view extension = reinterpret_cast<const wchar_t*>(request.lCustData);
        const wchar_t* const path = request.lpstrFile;
        if (!EndsIn(path, extension)) {
            // The dialog goes through the name once more, as if it had been typed so, and asks about a file of that
            // name as it asks about any other.
            const std::wstring named = std::wstring(path) + L'.' + std::wstring(extension);
            const HWND field =
                IsWindowVisible(GetDlgItem(dialog, cmb13)) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
            SetWindowTextW(field, named.c_str());
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        }
        if (IsReadOnly(path)) {
            Refuse(dialog, path);
            return true;
        }
        return false;
    });
    SetWindowLongPtrW(child, DWLP_MSGRESULT, refused);
    return refused;
}

const wchar_t* NullIfEmpty(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

/// What tells the two dialogs apart.
struct Direction {
    decltype(&GetOpenFileNameW) show;
    DWORD flags;
    LPOFNHOOKPROC checkName;
};

// A read-only file is kept, as its owner would expect, rather than replaced after the question.
constexpr Direction kSave{GetSaveFileNameW, OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN, CheckNameToSave};
constexpr Direction kOpen{GetOpenFileNameW, 0, nullptr};

std::optional<std::filesystem::path> Ask(const Direction& direction, HWND owner, const FileDialogOptions& options)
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
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | direction.flags;
    if (direction.checkName && !options.extension.empty()) {
        // Not with OFN_ENABLESIZING: under Wine, a save dialog with both then names its button and its folder as the
        // open dialog does.
        request.Flags |= OFN_ENABLEHOOK;
        request.lpfnHook = direction.checkName;
        request.lCustData = reinterpret_cast<LPARAM>(options.extension.c_str());
    }

    const CommonControlsScope controls;
    // Closing, the dialog gives the focus to its owner, the frame's window, which knows nothing of the control that
    // opened it: the keyboard would lose its place, where a dialog box gives the focus back to that control. A field
    // was left when the dialog opened, and leaving it once more is no new entry.
    const HWND focus = GetFocus();
    const BOOL chosen = direction.show(&request);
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
    return Ask(kOpen, owner, options);
}

std::optional<std::filesystem::path> AskFileToSave(HWND owner, const FileDialogOptions& options)
{
    return Ask(kSave, owner, options);
}

} // namespace win
