#include "dtm/core/services/FrameLink.h"

#include "dtm/foundation/threading/GIT.h"
#include "interfaces/Fdt.h"

namespace {

void Revoke(std::atomic<DWORD>& cookie) noexcept
{
    GetGIT().RevokeInterface(cookie.exchange(0));
}

template <class Interface>
void Replace(std::atomic<DWORD>& cookie, Interface* object)
{
    Revoke(cookie);
    if (object) {
        cookie = GetGIT().RegisterInterface(object);
    }
}

} // namespace

void CFrameLink::SetContainer(IFdtContainer* container)
{
    Replace(m_containerCookie, container);
}

void CFrameLink::SetCommunication(IFdtCommunication* communication)
{
    Replace(m_communicationCookie, communication);
}

void CFrameLink::SetCallCheck(std::function<void(DTMOutgoingCondition)> check)
{
    const CAutoLock lock(m_checkLock);
    m_check = std::move(check);
}

void CFrameLink::Clear() noexcept
{
    Revoke(m_containerCookie);
    Revoke(m_communicationCookie);
    const CAutoLock lock(m_checkLock);
    m_check = nullptr;
}

void CFrameLink::VerifyCall(DTMOutgoingCondition condition) const
{
    const CAutoLock lock(m_checkLock);
    if (m_check) {
        m_check(condition);
    }
}

com::Ptr<IFdtContainer> CFrameLink::GetContainer() const
{
    return GetGIT().GetInterface<IFdtContainer>(m_containerCookie);
}

com::Ptr<IFdtCommunication> CFrameLink::GetCommunication() const
{
    return GetGIT().GetInterface<IFdtCommunication>(m_communicationCookie);
}
