#pragma once

#include "dtm/foundation/errors/Location.h"

#include <atomic>
#include <cstdint>

class CDPV1AccessSynchron;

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
    /// For the next connection; one that stands keeps its own. Safe on any thread.
    void SetBusAddress(std::uint8_t busAddress);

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

    std::uint32_t m_timeoutMs;
    std::atomic<std::uint8_t> m_busAddress = 0;
    std::atomic<bool> m_hasBusAddress = false;
    CDPV1AccessSynchron* m_access = nullptr;
};
