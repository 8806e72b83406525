#include "dtm/foundation/threading/GIT.h"

#include "dtm/foundation/errors/BaseException.h"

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
    if (const std::optional<DWORD> cookie = m_table.Register(object, interfaceId)) {
        return *cookie;
    }
    throw CBaseException(L"CGIT::RegisterInterface", ErrorCode::GitRegistrationFailed);
}
