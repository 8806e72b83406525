#include "dtm/core/services/FrameLink.h"

#include "dtm/core/services/FrameForwarder.h"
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
    Revoke(m_forwarderCookie);
    Replace(*m_containerCookie, m_cut ? nullptr : container);
    if (*m_containerCookie) {
        // Made on this thread, so that it lives in the apartment in which the frame handed its container over.
        Replace(m_forwarderCookie, static_cast<IFdtContainer*>(com::Make<CFrameForwarder>(m_containerCookie).Get()));
    }
}

void CFrameLink::SetCommunication(IFdtCommunication* communication)
{
    Replace(m_communicationCookie, m_cut ? nullptr : communication);
}

void CFrameLink::SetCallCheck(std::function<void(DTMOutgoingCondition)> check)
{
    const CAutoLock lock(m_checkLock);
    m_check = std::move(check);
}

void CFrameLink::Cut(const std::function<void(const com::Ptr<IFdtContainer>&)>& lastWord)
{
    m_cut = true;
    Revoke(m_forwarderCookie);
    const DWORD cookie = m_containerCookie->exchange(0);
    {
        const CAutoLock lock(m_checkLock);
        m_check = nullptr;
    }
    if (cookie && lastWord) {
        try {
            lastWord(GetGIT().GetInterface<IFdtContainer>(cookie));
        } catch (...) {
            GetGIT().RevokeInterface(cookie);
            throw;
        }
    }
    GetGIT().RevokeInterface(cookie);
}

void CFrameLink::Clear() noexcept
{
    Cut();
    Revoke(m_communicationCookie);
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
    return GetGIT().GetInterface<IFdtContainer>(m_forwarderCookie);
}

com::Ptr<IFdtCommunication> CFrameLink::GetCommunication() const
{
    return GetGIT().GetInterface<IFdtCommunication>(m_communicationCookie);
}
