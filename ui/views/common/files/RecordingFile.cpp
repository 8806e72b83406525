#include "ui/views/common/files/RecordingFile.h"

#include "platform/com/Guard.h"
#include "platform/window/FileDialog.h"
#include "platform/window/WaitCursor.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/views/common/page/PageView.h"

namespace {

struct Direction {
    decltype(&win::AskFileToOpen) ask;
    const wchar_t* RecordingFile::*titleKey;
    const wchar_t* errorKey;
};

constexpr Direction kSave{win::AskFileToSave, &RecordingFile::saveTitleKey, L"FILESAVEERR"};
constexpr Direction kLoad{win::AskFileToOpen, &RecordingFile::openTitleKey, L"FILEOPENERR"};

bool MayShowDialog(const CPageView& view, const RecordingFile& kind)
{
    if (kind.followsOverride || view.Controller().IsPrivateDialogEnabled()) {
        return view.Support().MayShowPrivateDialog(view.Controller());
    }
    view.Support().ShowInformation(L"PRIVATE_DIALOGS_DISABLED");
    return false;
}

bool Transfer(const CPageView& view, const RecordingFile& kind, const Direction& direction,
              const std::wstring& proposedName, const FileAction& action)
{
    if (!MayShowDialog(view, kind)) {
        return false;
    }
    std::optional<std::filesystem::path> path;
    const HRESULT result = com::Guard([&] {
        path = direction.ask(GetActiveWindow(), {.title = view.GetText(kind.*direction.titleKey),
                                                 .filter = view.GetText(kind.filterKey),
                                                 .extension = kind.extension,
                                                 .proposedName = proposedName,
                                                 .folder = view.Support().GetUserDataFolder()});
        if (path) {
            // The longest logs take seconds to read or write.
            const win::WaitCursor wait;
            action(*path);
        }
    });
    if (FAILED(result)) {
        view.Support().ShowError(direction.errorKey);
    }
    return path && SUCCEEDED(result);
}

} // namespace

bool SaveRecording(const CPageView& view, const RecordingFile& kind, const FileAction& save)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Transfer(view, kind, kSave, ProposedFileName(view.GetText(kind.nameKey), now, kind.separator), save);
}

bool LoadRecording(const CPageView& view, const RecordingFile& kind, const FileAction& load)
{
    return Transfer(view, kind, kLoad, std::wstring(L".") + kind.extension, load);
}

std::wstring ProposedFileName(const std::wstring& name, const SYSTEMTIME& time, wchar_t separator)
{
    using text::ToString;
    return name + L'_' + ToString(time.wYear) + separator + ToString(time.wMonth) + separator + ToString(time.wDay) +
           L'_' + ToString(time.wHour) + L'h' + separator + ToString(time.wMinute) + L'm';
}

int StoredIndex(double number)
{
    return number > -1 && number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : -1;
}

std::optional<int> StoredPosition(double number, std::size_t count)
{
    const int index = StoredIndex(number);
    return index >= 0 && static_cast<std::size_t>(index) < count ? std::optional(index) : std::nullopt;
}
