#include "dtm/Profibus/access/ProfibusPAUtilities.h"

#include "dtm/Profibus/access/DPV1AccessSynchron.h"
#include "dtm/foundation/errors/Catch.h"

CDPV1AccessSynchron& CProfibusPAUtilities::Access(const CLocation& location) const
{
    if (!m_access) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return *m_access;
}

void CProfibusPAUtilities::SetBusAddress(std::uint8_t busAddress)
{
    Access(Here());
    m_busAddress = busAddress;
    m_hasBusAddress = true;
}

bool CProfibusPAUtilities::IsConnected() const
{
    return m_access && m_access->IsConnected();
}

bool CProfibusPAUtilities::ObtainOwnership(std::uint32_t timeoutMs)
{
    return Access(Here()).ObtainOwnership(timeoutMs);
}

void CProfibusPAUtilities::ReleaseOwnership()
{
    Access(Here()).ReleaseOwnership();
}

void CProfibusPAUtilities::QuickConnect()
{
    const CLocation location = Here();
    CDPV1AccessSynchron& access = Access(location);
    if (!m_hasBusAddress) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    access.SetTimeouts(m_timeoutMs, m_timeoutMs, m_timeoutMs);
    if (access.IsConnected()) {
        access.Disconnect();
    }
    access.Connect(m_busAddress, /*api*/ 0, /*systemTag*/ {}, /*version*/ {});
}

std::wstring CProfibusPAUtilities::ReadFromDevice(std::uint8_t slot, std::uint8_t index)
{
    const CLocation location = Here();
    return PassOn(location, [&] { return Access(location).Read(slot, index); });
}

void CProfibusPAUtilities::WriteToDevice(std::uint8_t slot, std::uint8_t index, std::wstring_view data)
{
    const CLocation location = Here();
    PassOn(location, [&] { Access(location).Write(slot, index, data); });
}
