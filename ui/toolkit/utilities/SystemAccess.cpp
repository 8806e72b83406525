#include "ui/toolkit/utilities/SystemAccess.h"

#include "platform/com/Module.h"
#include "platform/com/Registry.h"
#include "platform/window/DeviceContext.h"
#include "ui/toolkit/utilities/TextOperations.h"

#include <optional>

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
