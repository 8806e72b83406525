/*
 * Passes ownership, reads and writes on to the access object and decides which address a new
 * connection goes to. That target is an address, a reason for refusal or neither, and both members
 * are touched only under the target lock, since other threads may set them. The exchange with the
 * device runs outside that lock.
 */
#include "dtm/Profibus/access/ProfibusPAUtilities.h"

#include "dtm/Profibus/access/DPV1AccessSynchron.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMNotification.h"

CDPV1AccessSynchron& CProfibusPAUtilities::Access(const CLocation& location) const
{
    if (!m_access) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return *m_access;
}

void CProfibusPAUtilities::SetBusAddress(std::uint8_t busAddress)
{
    // Called for its exception alone: without an access object no address is stored.
    Access(Here());
    const CAutoLock lock(m_targetLock);
    m_busAddress = busAddress;
    m_refusal.clear();
}

void CProfibusPAUtilities::RefuseConnections(std::wstring_view reason)
{
    const CAutoLock lock(m_targetLock);
    // Both members change under one lock, and the address has to go because TargetAddress prefers
    // it to a refusal.
    m_busAddress.reset();
    m_refusal = reason;
}

std::uint8_t CProfibusPAUtilities::TargetAddress(const CLocation& location) const
{
    CAutoLock lock(m_targetLock);
    if (m_busAddress) {
        return *m_busAddress;
    }
    if (m_refusal.empty()) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    // The reason is copied and the lock released before the notification is called, so that a slow
    // receiver does not hold up threads that set the target.
    const std::wstring refusal = m_refusal;
    lock.Unlock();
    if (m_notification) {
        m_notification->SignalError(refusal);
    }
    throw CBaseException(location, ErrorCode::NoConnection, refusal);
}

bool CProfibusPAUtilities::IsConnected() const
{
    // No access object means not connected, but one without a provider still throws.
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
    // Fetched before the old connection is touched: if there is no target this throws, and a
    // standing connection survives.
    const std::uint8_t busAddress = TargetAddress(location);
    access.SetTimeouts(m_timeoutMs, m_timeoutMs, m_timeoutMs);
    if (access.IsConnected()) {
        access.Disconnect();
    }
    // The empty version is the lowest, so the requests keep to the plain form and the installed
    // schema is not consulted.
    access.Connect(busAddress, /*api*/ 0, /*systemTag*/ {}, /*version*/ {});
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
