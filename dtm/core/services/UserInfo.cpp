#include "dtm/core/services/UserInfo.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoader.h"

void CUserInfo::LoadFromXML(std::wstring_view text)
{
    PassOn(L"CUserInfo::LoadFromXML", [&] {
        const xml::Document document = LoadXml(text, kValidate, GetFdtNamespaceManager());
        // Read at once, so that the worker thread never has to touch the document.
        const Rights rights{
            .level = StringToUserLevel(document.ValueAt(L"//@userLevel")),
            .administrator = document.ValueAt(L"//@administrator") == L"1",
            .oemService = document.ValueAt(L"//@oemService") == L"1",
        };
        CAutoLock lock(m_lock);
        m_rights = rights;
        lock.Unlock();
        GetXMLLoader().CheckNamespace(document, L"x-schema:FDTUserInformationSchema.xml");
    });
}

UserLevel CUserInfo::GetUserLevel() const
{
    const CAutoLock lock(m_lock);
    return m_rights ? m_rights->level : UserLevel::Observer;
}

bool CUserInfo::IsAdministrator() const
{
    return GetRights(L"CUserInfo::IsAdministrator").administrator;
}

bool CUserInfo::IsOEMService() const
{
    return GetRights(L"CUserInfo::IsOEMService").oemService;
}

CUserInfo::Rights CUserInfo::GetRights(const CLocation& location) const
{
    const CAutoLock lock(m_lock);
    if (!m_rights) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return *m_rights;
}
