/*
 * Reads, writes and deletes registry values and whole subtrees, in the program's own view or the
 * other one. The outer functions open a key by its path for the one call, and a UniqueKey closes
 * it again; ReadTree and WriteTree recurse from that handle and so stay in its view. A key that
 * cannot be opened for reading counts as absent, while a failed write throws com::Error through
 * CheckStatus.
 */
#include "platform/com/Registry.h"

#include "platform/com/Error.h"
#include "platform/com/Handles.h"

#include <algorithm>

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
    // Pointers are as wide as a DWORD, 4 bytes, in a 32-bit build, whose other view is the 64-bit
    // one; at 8 bytes the other view is the 32-bit one.
    constexpr REGSAM kOtherView = sizeof(void*) == sizeof(DWORD) ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    return view == RegistryView::Own ? access : access | kOtherView;
}

UniqueKey OpenForReading(HKEY root, const std::wstring& key, RegistryView view)
{
    HKEY handle = nullptr;
    // Whatever the failure, denied access included, the result is an empty key without a reason.
    return UniqueKey(RegOpenKeyExW(root, key.c_str(), 0, InView(KEY_READ, view), &handle) == ERROR_SUCCESS ? handle
                                                                                                           : nullptr);
}

UniqueKey OpenForWriting(HKEY root, const std::wstring& key, RegistryView view = RegistryView::Own)
{
    HKEY handle = nullptr;
    // Opens an existing key with its values untouched, and otherwise creates it.
    CheckStatus(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, InView(KEY_WRITE, view), nullptr, &handle, nullptr));
    return UniqueKey(handle);
}

RegistryTree ReadTree(HKEY key)
{
    DWORD longestName = 0;
    DWORD longestValueName = 0;
    DWORD longestData = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longestName, nullptr, nullptr, &longestValueName,
                     &longestData, nullptr, nullptr);
    RegistryTree tree;
    // The reported lengths leave out the terminating null, and one buffer serves values and
    // subkeys: with 9 and 5 characters as the longest names it holds 10.
    std::wstring name(std::max(longestName, longestValueName) + 1, L'\0');
    std::vector<BYTE> data(longestData);
    for (DWORD index = 0;; ++index) {
        // Set anew on each pass, for the call takes the buffer's size here and leaves the length
        // of what it wrote.
        auto nameSize = static_cast<DWORD>(name.size());
        auto dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        if (RegEnumValueW(key, index, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) !=
            ERROR_SUCCESS) {
            break;
        }
        tree.values.push_back({name.substr(0, nameSize), type, {data.begin(), data.begin() + dataSize}});
    }
    for (DWORD index = 0;; ++index) {
        auto nameSize = static_cast<DWORD>(name.size());
        if (RegEnumKeyExW(key, index, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name.c_str(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            // Holds the child open during the recursion and closes it before the next sibling is
            // read.
            const UniqueKey opened(child);
            tree.children.emplace_back(name.substr(0, nameSize), ReadTree(child));
        }
    }
    return tree;
}

void WriteTree(HKEY key, const RegistryTree& tree)
{
    for (const RegistryTree::Value& value : tree.values) {
        CheckStatus(RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                                   static_cast<DWORD>(value.data.size())));
    }
    for (const auto& [name, child] : tree.children) {
        HKEY created = nullptr;
        CheckStatus(RegCreateKeyExW(key, name.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr));
        const UniqueKey opened(created);
        WriteTree(created, child);
    }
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
        // In bytes, and set anew because the call overwrites it. The buffer starts at 260
        // characters, or 520 bytes, and grows to 520 characters when that is too short.
        auto size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        switch (RegGetValueW(opened.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size)) {
        case ERROR_SUCCESS:
            // Copies up to the first null, which drops the unused rest of the buffer.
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
        // The count of names found so far is also the index of the next subkey.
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
    // The stored size covers the terminating null: "1.0" takes (3 + 1) * 2 = 8 bytes.
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The temporary key lives until the end of the statement, so its handle is still open during
    // the call.
    CheckStatus(RegSetValueExW(OpenForWriting(root, key).get(), name.c_str(), 0, REG_SZ, bytes, size));
}

std::optional<RegistryTree> ReadRegistryTree(HKEY root, const std::wstring& key, RegistryView view)
{
    const UniqueKey opened = OpenForReading(root, key, view);
    return opened ? std::optional(ReadTree(opened.get())) : std::nullopt;
}

void WriteRegistryTree(HKEY root, const std::wstring& key, const RegistryTree& tree, RegistryView view)
{
    WriteTree(OpenForWriting(root, key, view).get(), tree);
}

void DeleteRegistryTree(HKEY root, const std::wstring& key, RegistryView view)
{
    // RegDeleteTree knows no views, but a key that is opened in one finds its subkeys there.
    const size_t last = key.find_last_of(L'\\');
    // Software\Classes\Foo is split into the parent Software\Classes, opened in the view, and the
    // name Foo. Without a parent there is nothing to delete.
    const UniqueKey parent = last == std::wstring::npos ? nullptr : OpenForReading(root, key.substr(0, last), view);
    if (last != std::wstring::npos && !parent) {
        return;
    }
    const std::wstring name = last == std::wstring::npos ? key : key.substr(last + 1);
    if (const LSTATUS status = RegDeleteTreeW(parent ? parent.get() : root, name.c_str());
        status != ERROR_FILE_NOT_FOUND) {
        CheckStatus(status);
    }
}

} // namespace win
