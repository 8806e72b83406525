#include "dtm/DeviceModel/startup/ModulePaths.h"

#include "platform/com/Module.h"
#include "platform/system/Paths.h"
#include "platform/text/Strings.h"

std::wstring GetDTMModuleDirectory()
{
    return GetModuleDirectory(com::Module::Instance());
}

std::wstring MakeAbsolutePath(std::wstring_view path)
{
    return text::Contains(path, L":\\") ? std::wstring(path) : CombinePath(GetDTMModuleDirectory(), path);
}
