#pragma once

#include "dtm/Profibus/access/MasterSlaveBusInfo.h"
#include "platform/thread/Locks.h"

/// The slave's bus information as an item of the data set: the frame's thread changes it while the worker publishes.
class CSharedBusInfo final : public IPersistence {
public:
    CMasterSlaveBusInfo Get() const
    {
        const CAutoLock lock(m_lock);
        return m_info;
    }

    /// Runs `change` on the information, under the lock.
    template <class Change>
    void Update(Change change)
    {
        const CAutoLock lock(m_lock);
        change(m_info);
    }

    void SetBusMasterConfigurationPart(std::wstring_view part)
    {
        Update([&](CMasterSlaveBusInfo& info) { info.SetBusMasterConfigurationPart(part); });
    }

    void ReadFromXML(std::wstring_view xml) override
    {
        Update([&](CMasterSlaveBusInfo& info) { info.ReadFromXML(xml); });
    }

    std::wstring WriteToXML() const override { return Get().WriteToXML(); }
    bool IsModified() const override { return Get().IsModified(); }

    void ResetModified() override
    {
        Update([](CMasterSlaveBusInfo& info) { info.ResetModified(); });
    }

private:
    Threading::CCriticalSection m_lock;
    CMasterSlaveBusInfo m_info;
};
