#include "ui/toolkit/utilities/IconCache.h"

#include "platform/com/Handles.h"
#include "platform/com/Module.h"

#include <array>
#include <map>

namespace {

constexpr wchar_t kResourceLibrary[] = L"HelmsgateResources_1.2.1.dll";
constexpr int kLastNumberedIcon = 44;
constexpr int kUnusedIcon = 43;
constexpr int kHelpIcon = 205;

/// In the order of ControlState.
constexpr std::array kStateIconKeys = {34, 16, 6, 31, 30, 29};

struct IconCache {
    int users = 0;
    win::UniqueLibrary library;
    std::map<int, win::UniqueIcon> icons;

    void Add(int key, int resourceId, int size)
    {
        icons[key].reset(static_cast<HICON>(
            LoadImageW(library.get(), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    }
};

IconCache g_cache;

win::UniqueLibrary LoadResourceLibrary()
{
    const auto load = [](const std::filesystem::path& file) {
        return win::UniqueLibrary(LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    };
    win::UniqueLibrary beside = load(com::Module::Folder() / kResourceLibrary);
    return beside ? std::move(beside) : load(kResourceLibrary);
}

} // namespace

void AcquireIconCache()
{
    if (++g_cache.users > 1) {
        return;
    }
    g_cache.library = LoadResourceLibrary();
    if (!g_cache.library) {
        return;
    }
    for (int key = 1; key <= kLastNumberedIcon; ++key) {
        if (key != kUnusedIcon) {
            g_cache.Add(key, key, kSmallIconSize);
        }
    }
    g_cache.Add(kHelpIcon, kHelpIcon, kSmallIconSize);
    g_cache.Add(kLargeHelpIconKey, kHelpIcon, kLargeHelpIconSize);
}

void ReleaseIconCache()
{
    if (--g_cache.users <= 0) {
        g_cache.users = 0;
        g_cache.icons.clear();
        g_cache.library.reset();
    }
}

HICON GetCachedIcon(int key)
{
    const auto found = g_cache.icons.find(key);
    return found == g_cache.icons.end() ? nullptr : found->second.get();
}

int StateIconKey(ControlState state)
{
    return kStateIconKeys.at(static_cast<size_t>(state));
}
