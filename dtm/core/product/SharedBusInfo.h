#pragma once

#include "dtm/Profibus/access/MasterSlaveBusInfo.h"
#include "platform/thread/Locks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

/// The slave's bus information as an item of the data set: the frame's thread changes it while the worker publishes.
class CSharedBusInfo final : public IPersistence {
public:
    using AddressListener = std::function<void(const CMasterSlaveBusInfo&)>;

    /// `listener` hears of each new slave address, however it came, after the lock is released; and of each change
    /// while there is none, so that it always knows why. It is told of one at a time, and of the information as it is
    /// then: one told late of an older state would undo a newer one.
    explicit CSharedBusInfo(AddressListener listener = {}) : m_listener(std::move(listener)) {}

    CMasterSlaveBusInfo Get() const
    {
        const CAutoLock lock(m_lock);
        return m_info;
    }

    /// Runs `change` on the information, under the lock.
    template <class Change>
    void Update(Change change)
    {
        bool tell = false;
        {
            const CAutoLock lock(m_lock);
            const std::optional<std::uint8_t> before = m_info.FindSlaveAddress();
            change(m_info);
            const std::optional<std::uint8_t> address = m_info.FindSlaveAddress();
            tell = address != before || !address;
        }
        if (tell && m_listener) {
            const CAutoLock telling(m_tellingLock);
            m_listener(Get());
        }
    }

    void SetBusMasterConfigurationPart(std::wstring_view part)
    {
        Update([&](CMasterSlaveBusInfo& info) { info.SetBusMasterConfigurationPart(part); });
    }

    /// A stored item that says nowhere which slave it is reads as one without an address: the project still opens.
    void ReadFromXML(std::wstring_view xml) override
    {
        Update([&](CMasterSlaveBusInfo& info) { info.ReadStoredItem(xml); });
    }

    std::wstring WriteToXML() const override { return Get().WriteToXML(); }
    bool IsModified() const override { return Get().IsModified(); }

    void ResetModified() override
    {
        Update([](CMasterSlaveBusInfo& info) { info.ResetModified(); });
    }

private:
    AddressListener m_listener;
    /// Held while the listener is told: a lock of its own, so that the information can be read and changed meanwhile.
    Threading::CCriticalSection m_tellingLock;
    Threading::CCriticalSection m_lock;
    CMasterSlaveBusInfo m_info;
};
