#pragma once

#include <string>
#include <string_view>

#include <windows.h>

/// Joins the two with one backslash. An empty directory is the current one.
std::wstring CombinePath(std::wstring_view directory, std::wstring_view fileName);

/// The full folder of the module's file, with a trailing backslash.
std::wstring GetModuleDirectory(HMODULE module);

/// A folder counts too.
bool FileExists(std::wstring_view path);
