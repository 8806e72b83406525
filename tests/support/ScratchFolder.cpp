/*
 * Gives a test a folder of its own under the system's temporary directory and removes it, with its
 * content, on destruction.
 */
#include "tests/support/ScratchFolder.h"

#include "platform/com/Guid.h"

#include <fstream>

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

ScratchFolder::ScratchFolder()
    : m_path(std::filesystem::temp_directory_path() / com::GuidText(com::NewGuid()).substr(1, 8))
{
    std::filesystem::create_directory(m_path);
}

ScratchFolder::~ScratchFolder()
{
    // The overload with an error code does not throw for a file still in use; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::wstring ScratchFolder::Path(std::wstring_view name) const
{
    // An empty name gives the folder with a separator at its end.
    return m_path / name;
}

std::wstring ScratchFolder::Write(std::wstring_view name, std::string_view bytes) const
{
    std::filesystem::create_directories((m_path / name).parent_path());
    std::ofstream(m_path / name, std::ios::binary) << bytes;
    return Path(name);
}

std::string ScratchFolder::Read(std::wstring_view name) const
{
    return ReadBytes(m_path / name);
}
