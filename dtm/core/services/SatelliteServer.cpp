#include "dtm/core/services/SatelliteServer.h"

#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Handles.h"
#include "platform/system/Paths.h"

#include <bit>

namespace {

constexpr std::wstring_view kServerFile = L"HelmsgateSatellite_01.dll";

/// By full path. What the server imports comes from its own folder or the system's.
win::UniqueLibrary LoadServerFrom(std::wstring_view directory)
{
    const std::wstring path = CombinePath(directory, kServerFile);
    return win::UniqueLibrary(
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
}

/// The system folder belongs to the administrator, and a framework installed there is the one to use; the copy beside
/// the DTM stands in where there is none.
win::UniqueLibrary LoadServer(HMODULE module)
{
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    win::UniqueLibrary server =
        length > 0 && length < MAX_PATH ? LoadServerFrom(std::wstring_view(system, length)) : nullptr;
    return server ? std::move(server) : LoadServerFrom(GetModuleDirectory(module));
}

} // namespace

com::Ptr<IFdtChannelCollection> TryCreateChannelDictionary()
{
    com::Ptr<IUnknown> dictionary;
    if (FAILED(CoCreateInstance(CLSID_ChannelDictionary, nullptr, CLSCTX_ALL, IID_IUnknown, dictionary.PutVoid())) ||
        FAILED(OleRun(dictionary.Get()))) {
        return nullptr;
    }
    return dictionary.TryAs<IFdtChannelCollection>();
}

HRESULT RegisterSatelliteServer(HMODULE module)
{
    const win::UniqueLibrary server = LoadServer(module);
    const FARPROC entry = server ? GetProcAddress(server.get(), "DllRegisterServer") : nullptr;
    return entry ? std::bit_cast<HRESULT(STDAPICALLTYPE*)()>(entry)() : E_FAIL;
}
