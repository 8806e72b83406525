/*
 * Shares COM interfaces between threads through cookies. `Register` and `Get` fetch the table
 * through `Table`, which caches it, while `Revoke` uses only a table already fetched.
 */
#include "platform/com/InterfaceTable.h"

#include "platform/com/Error.h"

#include <cguid.h>

namespace com {

std::optional<DWORD> InterfaceTable::Register(IUnknown* object, const IID& interfaceId)
{
    DWORD cookie = 0;
    if (!object || FAILED(Table().RegisterInterfaceInGlobal(object, interfaceId, &cookie))) {
        return std::nullopt;
    }
    return cookie;
}

Ptr<IUnknown> InterfaceTable::Get(DWORD cookie, const IID& interfaceId)
{
    Ptr<IUnknown> object;
    // The pointer is the one for `interfaceId`, though it is held as an `IUnknown`.
    if (cookie == 0 || FAILED(Table().GetInterfaceFromGlobal(cookie, interfaceId, object.PutVoid()))) {
        return nullptr;
    }
    return object;
}

void InterfaceTable::Revoke(DWORD cookie) noexcept
{
    // Without a cached table nothing was registered through this object, so there is nothing to
    // revoke.
    if (IGlobalInterfaceTable* table = m_table; table && cookie != 0) {
        table->RevokeInterfaceFromGlobal(cookie);
    }
}

IGlobalInterfaceTable& InterfaceTable::Table()
{
    if (!m_table) {
        // Threads that meet here all get the same object.
        Ptr<IGlobalInterfaceTable> table;
        if (FAILED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_ALL, IID_IGlobalInterfaceTable,
                                    table.PutVoid()))) {
            throw Error(E_POINTER);
        }
        // Threads racing here store the same pointer, so the order does not matter.
        m_table = table.Detach();
    }
    return *m_table;
}

} // namespace com
