#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <windows.h>

class CPageView;

/// One kind of recording, as the file dialogs present it.
struct RecordingFile {
    /// Without the point.
    const wchar_t* extension;
    const wchar_t* filterKey;
    const wchar_t* saveTitleKey;
    const wchar_t* openTitleKey;
    /// Begins the proposed name.
    const wchar_t* nameKey;
    /// Stands between the parts of the date, and of the time, in the proposed name.
    wchar_t separator = L'-';
    /// Whether the administrator's setting lets the dialogs open although the frame has disabled private dialogs.
    bool followsOverride = true;
};

using FileAction = std::function<void(const std::filesystem::path&)>;

// Both ask the user for a file and run the action on it. They answer whether it has run to its end, and tell the user
// when it has thrown or no dialog may be shown.

bool SaveRecording(const CPageView& view, const RecordingFile& kind, const FileAction& save);
bool LoadRecording(const CPageView& view, const RecordingFile& kind, const FileAction& load);

/// "Data Logger_2022-3-7_9h-5m".
std::wstring ProposedFileName(const std::wstring& name, const SYSTEMTIME& time, wchar_t separator);

/// The whole part of a number from a file, as a code or a position; -1 when it can be neither.
int StoredIndex(double number);
/// A position in a list of so many entries, from a file; none when the number is none of them.
std::optional<int> StoredPosition(double number, std::size_t count);
