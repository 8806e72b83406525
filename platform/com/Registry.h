#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace win {

/// The registry that a 64-bit and a 32-bit program see differ in some keys, classes among them. A 32-bit system has
/// only one view, and there the other view is the program's own.
enum class RegistryView { Own, Other };

/// A text value, with environment variables expanded; the key's default value when `name` is empty.
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& name = {},
                                             RegistryView view = RegistryView::Own);
bool RegistryKeyExists(HKEY root, const std::wstring& key, RegistryView view = RegistryView::Own);
/// The names of the keys directly below a key; none when it does not exist.
std::vector<std::wstring> RegistrySubkeys(HKEY root, const std::wstring& key, RegistryView view = RegistryView::Own);

/// A key's values, of whatever type, and the keys below it, each with all below it.
struct RegistryTree {
    struct Value {
        std::wstring name;
        DWORD type;
        std::vector<BYTE> data;

        bool operator==(const Value&) const = default;
    };

    std::vector<Value> values;
    std::vector<std::pair<std::wstring, RegistryTree>> children;

    bool operator==(const RegistryTree&) const = default;
};

/// None when the key does not exist.
std::optional<RegistryTree> ReadRegistryTree(HKEY root, const std::wstring& key, RegistryView view = RegistryView::Own);

// These throw com::Error. Missing parents are created, and deleting what is not there succeeds.
void CreateRegistryKey(HKEY root, const std::wstring& key);
void WriteRegistryText(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text);
/// Adds to what is there.
void WriteRegistryTree(HKEY root, const std::wstring& key, const RegistryTree& tree,
                       RegistryView view = RegistryView::Own);
void DeleteRegistryTree(HKEY root, const std::wstring& key, RegistryView view = RegistryView::Own);

} // namespace win
