#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>

namespace win {

/// What the system's file dialog offers.
struct FileDialogOptions {
    std::wstring title{};
    /// Descriptions and patterns in turn, with "|" between them: "Logs (*.lgr)|*.lgr".
    std::wstring filter{};
    /// Without the point; added to a name to save to that does not end in it, as "Pump 4.2".
    std::wstring extension{};
    std::wstring proposedName{};
    std::filesystem::path folder{};
};

/// Both answer nothing when the user cancels, and throw when the dialog cannot be shown.
std::optional<std::filesystem::path> AskFileToOpen(HWND owner, const FileDialogOptions& options);
/// Asks before it answers a file that exists, and refuses one that is read-only.
std::optional<std::filesystem::path> AskFileToSave(HWND owner, const FileDialogOptions& options);

} // namespace win
