// OrbanyteSatellite serves no class. It carries and registers the type library of the interfaces between a DTM and its
// user interfaces.

#include "platform/com/Server.h"

const com::Server& com::ThisServer()
{
    static const Server server(L"OrbanyteSatellite");
    return server;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
