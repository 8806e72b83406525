#pragma once

#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "platform/system/Paths.h"

#include <filesystem>
#include <fstream>

/// The GSD file that is installed with the product.
inline std::wstring ProductGsdPath()
{
    return CombinePath(GetModuleDirectory(nullptr), L"DRVT0F4C.gsd");
}

/// Lets the reader parse a file with these contents.
inline bool ParseAsFile(CGsdExtractor& gsd, std::string_view contents)
{
    const auto path = std::filesystem::temp_directory_path() / (std::to_wstring(GetCurrentProcessId()) + L".gsd");
    std::ofstream(path, std::ios::binary) << contents;
    const bool parsed = gsd.ParseFile(path.native());
    std::filesystem::remove(path);
    return parsed;
}
