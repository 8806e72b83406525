#include "ui/toolkit/utilities/SystemAccess.h"

#include "platform/com/Module.h"
#include "platform/com/Registry.h"
#include "platform/window/DeviceContext.h"
#include "ui/toolkit/utilities/TextOperations.h"

#include <cwchar>

namespace {

constexpr size_t kMaxRegistryBytes = 510;

SIZE GetTextExtent(HWND window, std::wstring_view line, HFONT font)
{
    const win::ClientDc dc(window);
    std::optional<win::Selection> selection;
    if (font) {
        selection.emplace(dc, font);
    }
    SIZE extent{};
    GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &extent);
    return extent;
}

} // namespace

int GetTextWidth(HWND window, std::wstring_view line, HFONT font)
{
    return GetTextExtent(window, line, font).cx;
}

int GetTextHeight(HWND window, std::wstring_view line, HFONT font)
{
    return GetTextExtent(window, line, font).cy;
}

HFONT DefaultGuiFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

std::wstring GetModuleDirectory(HMODULE module)
{
    return JoinWithSeparator(com::Module::Folder(module).wstring(), L"", L"\\");
}

std::wstring ReadRegistryString(HKEY root, const std::wstring& subkey, const std::wstring& valueName)
{
    const std::wstring value = win::ReadRegistryText(root, subkey, valueName).value_or(L"");
    return (value.size() + 1) * sizeof(wchar_t) <= kMaxRegistryBytes ? value : std::wstring();
}

std::optional<std::wstring> ReadClipboardText(HWND owner)
{
    if (!OpenClipboard(owner)) {
        return std::nullopt;
    }
    const auto close = [](HWND) { CloseClipboard(); };
    const std::unique_ptr<HWND__, decltype(close)> opened(owner ? owner : GetDesktopWindow(), close);

    const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    const auto* characters = static_cast<const wchar_t*>(memory ? GlobalLock(memory) : nullptr);
    if (!characters) {
        return std::nullopt;
    }
    const win::Unique<HGLOBAL, GlobalUnlock> locked(memory);
    return std::wstring(characters, wcsnlen(characters, GlobalSize(memory) / sizeof(wchar_t)));
}
