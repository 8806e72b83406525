#pragma once

#include <string>

/// The folder of the DTM's library, with a trailing backslash.
std::wstring GetDTMModuleDirectory();

/// A path with a drive stays as it is; any other is taken to start in the DTM's folder.
std::wstring MakeAbsolutePath(std::wstring_view path);
