/*
 * The entry points by which COM loads, unloads and registers a server DLL, passed on to ThisServer
 * and the module's lock.
 */
#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "platform/com/Registration.h"
#include "platform/com/RegistryJournal.h"
#include "platform/com/Server.h"

STDAPI DllCanUnloadNow()
{
    // S_FALSE keeps the DLL loaded while something still holds the module.
    return com::Module::IsLocked() ? S_FALSE : S_OK;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return com::Guard([&] { return com::ThisServer().GetClassObject(clsid, iid, object); });
}

STDAPI DllRegisterServer()
{
    return com::Guard([] {
        // Stays in force until the lambda returns.
        const com::SystemLocaleScope locale;
        // A frame's catalogue would list a server that is registered in part.
        com::WholeOrNotAtAll([] { com::ThisServer().Register(); });
    });
}

STDAPI DllUnregisterServer()
{
    return com::Guard([] {
        const com::SystemLocaleScope locale;
        com::ThisServer().Unregister();
    });
}
