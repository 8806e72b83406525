#pragma once

#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "platform/thread/Thread.h"

#include <atomic>
#include <functional>
#include <vector>

/// Keeps the views from hearing of values that may turn out to come from the wrong device.
///
/// It outlives each use, because the frame's thread may still be asking it when the use ends.
class CNotificationHold final : public INotificationFilter {
public:
    /// Returns the answer of `check`. What that announces in the set is sent afterwards, and only if it answers true.
    /// With `holds`, only what it announces while `holds` answers true is kept back; the rest goes out at once.
    bool AnnounceOnlyIf(IVirtualMemory& set, const std::function<bool()>& check,
                        const std::function<bool()>& holds = {});

    bool Accepts(ParameterId id, const std::wstring& controlKey) override;

private:
    /// Only what this thread announces is held, and only this thread touches the list and the predicate.
    std::atomic<Threading::ThreadId> m_threadId = 0;
    std::function<bool()> m_holds;
    std::vector<ParameterId> m_held;
};
