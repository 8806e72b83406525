#include "platform/com/Registry.h"

#include "platform/com/Error.h"
#include "platform/com/Handles.h"

namespace win {
namespace {

void CheckStatus(LSTATUS status)
{
    if (status != ERROR_SUCCESS) {
        throw com::Error(HRESULT_FROM_WIN32(status));
    }
}

REGSAM InView(REGSAM access, RegistryView view)
{
    constexpr REGSAM kOtherView = sizeof(void*) == sizeof(DWORD) ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    return view == RegistryView::Own ? access : access | kOtherView;
}

UniqueKey OpenForReading(HKEY root, const std::wstring& key, RegistryView view)
{
    HKEY handle = nullptr;
    return UniqueKey(RegOpenKeyExW(root, key.c_str(), 0, InView(KEY_READ, view), &handle) == ERROR_SUCCESS ? handle
                                                                                                           : nullptr);
}

UniqueKey OpenForWriting(HKEY root, const std::wstring& key)
{
    HKEY handle = nullptr;
    CheckStatus(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr));
    return UniqueKey(handle);
}

} // namespace

std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& name,
                                             RegistryView view)
{
    const UniqueKey opened = OpenForReading(root, key, view);
    if (!opened) {
        return std::nullopt;
    }
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        auto size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        switch (RegGetValueW(opened.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size)) {
        case ERROR_SUCCESS:
            return text.c_str();
        case ERROR_MORE_DATA:
            text.resize(2 * text.size());
            break;
        default:
            return std::nullopt;
        }
    }
}

bool RegistryKeyExists(HKEY root, const std::wstring& key, RegistryView view)
{
    return static_cast<bool>(OpenForReading(root, key, view));
}

std::vector<std::wstring> RegistrySubkeys(HKEY root, const std::wstring& key, RegistryView view)
{
    constexpr DWORD kLongestName = 255;

    std::vector<std::wstring> names;
    if (const UniqueKey opened = OpenForReading(root, key, view)) {
        wchar_t name[kLongestName + 1];
        while (RegEnumKeyW(opened.get(), static_cast<DWORD>(names.size()), name, kLongestName + 1) == ERROR_SUCCESS) {
            names.emplace_back(name);
        }
    }
    return names;
}

void CreateRegistryKey(HKEY root, const std::wstring& key)
{
    OpenForWriting(root, key);
}

void WriteRegistryText(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text)
{
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    CheckStatus(RegSetValueExW(OpenForWriting(root, key).get(), name.c_str(), 0, REG_SZ, bytes, size));
}

void DeleteRegistryTree(HKEY root, const std::wstring& key)
{
    if (const LSTATUS status = RegDeleteTreeW(root, key.c_str()); status != ERROR_FILE_NOT_FOUND) {
        CheckStatus(status);
    }
}

} // namespace win
