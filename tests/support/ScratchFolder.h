#pragma once

#include <filesystem>
#include <string>

/// Empty for a file that cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

/// An empty folder for the time of a test.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    std::wstring Path(std::wstring_view name = {}) const;
    /// Creates the folders in the name too, and returns the path.
    std::wstring Write(std::wstring_view name, std::string_view bytes) const;
    std::string Read(std::wstring_view name) const;

private:
    std::filesystem::path m_path;
};
