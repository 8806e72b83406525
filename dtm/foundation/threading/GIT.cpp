#include "dtm/foundation/threading/GIT.h"

#include "dtm/foundation/errors/BaseException.h"

#include <cguid.h>

CGIT& CGIT::GetInstance()
{
    static CGIT instance;
    return instance;
}

CGIT& GetGIT()
{
    return CGIT::GetInstance();
}

DWORD CGIT::RegisterInterface(IUnknown* object, const IID& interfaceId)
{
    DWORD cookie = 0;
    if (!object || FAILED(Table().RegisterInterfaceInGlobal(object, interfaceId, &cookie))) {
        throw CBaseException(L"CGIT::RegisterInterface", ErrorCode::GitRegistrationFailed);
    }
    return cookie;
}

com::Ptr<IUnknown> CGIT::GetInterface(DWORD cookie, const IID& interfaceId)
{
    com::Ptr<IUnknown> object;
    if (cookie == 0 || FAILED(Table().GetInterfaceFromGlobal(cookie, interfaceId, object.PutVoid()))) {
        return nullptr;
    }
    return object;
}

void CGIT::RevokeInterface(DWORD cookie) noexcept
{
    if (IGlobalInterfaceTable* table = m_table; table && cookie != 0) {
        table->RevokeInterfaceFromGlobal(cookie);
    }
}

IGlobalInterfaceTable& CGIT::Table()
{
    if (!m_table) {
        // Threads that meet here all get the same object.
        com::Ptr<IGlobalInterfaceTable> table;
        if (FAILED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_ALL, IID_IGlobalInterfaceTable,
                                    table.PutVoid()))) {
            throw com::Error(E_POINTER);
        }
        m_table = table.Detach();
    }
    return *m_table;
}
