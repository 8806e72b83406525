#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace win {

/// A text value, with environment variables expanded; the key's default value when `name` is empty.
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& name = {});
bool RegistryKeyExists(HKEY root, const std::wstring& key);
/// The names of the keys directly below a key; none when it does not exist.
std::vector<std::wstring> RegistrySubkeys(HKEY root, const std::wstring& key);

// These throw com::Error. Missing parents are created, and deleting what is not there succeeds.
void CreateRegistryKey(HKEY root, const std::wstring& key);
void WriteRegistryText(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text);
void DeleteRegistryTree(HKEY root, const std::wstring& key);

} // namespace win
