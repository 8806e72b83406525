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

/// Whether this process can make files in the folder and find them there again. It makes one and removes it: only
/// that tells, for a folder's rights say nothing of a read-only disk, and Windows may quietly divert the writes of an
/// older program in a protected folder to a copy in the user's profile.
bool CanCreateFilesIn(std::wstring_view directory);

/// The user's own folder for the data that programs keep on this computer, %LOCALAPPDATA%, with a trailing
/// backslash; empty when the system knows none.
std::wstring GetLocalAppDataDirectory();
