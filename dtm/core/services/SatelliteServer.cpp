#include "dtm/core/services/SatelliteServer.h"

#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Handles.h"
#include "platform/system/Paths.h"

#include <bit>

namespace {

constexpr std::wstring_view kServerFile = L"HelmsgateSatellite_01.dll";

/// Only the copy beside the DTM is ours: another vendor's file of that name elsewhere, in the system folder too, would
/// run inside the frame. What the server imports comes from the same folder or the system's.
win::UniqueLibrary LoadServer(HMODULE module)
{
    const std::wstring path = CombinePath(GetModuleDirectory(module), kServerFile);
    return win::UniqueLibrary(
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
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
