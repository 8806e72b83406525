#include "platform/system/Paths.h"

#include "platform/com/Module.h"

std::wstring CombinePath(std::wstring_view directory, std::wstring_view fileName)
{
    std::wstring path(directory.empty() ? L"." : directory);
    if (!path.ends_with(L'\\')) {
        path += L'\\';
    }
    return path.append(fileName);
}

std::wstring GetModuleDirectory(HMODULE module)
{
    return CombinePath(std::filesystem::absolute(com::Module::Folder(module)).native(), {});
}

bool FileExists(std::wstring_view path)
{
    return GetFileAttributesW(std::wstring(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
