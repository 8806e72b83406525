#pragma once

#include "dtm/foundation/errors/Location.h"
#include "platform/thread/Locks.h"

#include <cstdint>
#include <optional>
#include <string>

class CDPV1AccessSynchron;
class IDTMNotification;

/// The device model's way to its slave: obtain the ownership, connect unless connected, read or write, release.
/// Without an access object, everything but IsConnected throws NotInitialized.
class CProfibusPAUtilities {
public:
    static constexpr std::uint32_t kDefaultTimeoutMs = 5000;

    /// The time-out is that of every request from the first QuickConnect on.
    explicit CProfibusPAUtilities(std::uint32_t timeoutMs = kDefaultTimeoutMs) : m_timeoutMs(timeoutMs) {}
    virtual ~CProfibusPAUtilities() = default;

    /// Not owned.
    void SetDPV1Access(CDPV1AccessSynchron& access) { m_access = &access; }
    /// Not owned. It tells the frame why a connection is refused.
    void SetNotification(IDTMNotification& notification) { m_notification = &notification; }
    /// For the next connection; one that stands keeps its own. Safe on any thread.
    void SetBusAddress(std::uint8_t busAddress);
    /// Until the next SetBusAddress, no new connection is made, and the reason is given for each that is asked for.
    /// One that stands is left alone. Safe on any thread.
    void RefuseConnections(std::wstring_view reason);

    virtual bool IsConnected() const;
    virtual bool ObtainOwnership(std::uint32_t timeoutMs);
    virtual void ReleaseOwnership();
    /// A new connection, in place of one that stands. The bus address must have been set.
    virtual void QuickConnect();
    /// Records are in hexadecimal digits.
    virtual std::wstring ReadFromDevice(std::uint8_t slot, std::uint8_t index);
    virtual void WriteToDevice(std::uint8_t slot, std::uint8_t index, std::wstring_view data);

private:
    CDPV1AccessSynchron& Access(const CLocation& location) const;
    /// The address of the next connection, or throws why there is none.
    std::uint8_t TargetAddress(const CLocation& location) const;

    std::uint32_t m_timeoutMs;
    Threading::CCriticalSection m_targetLock;
    std::optional<std::uint8_t> m_busAddress;
    std::wstring m_refusal;
    CDPV1AccessSynchron* m_access = nullptr;
    IDTMNotification* m_notification = nullptr;
};
