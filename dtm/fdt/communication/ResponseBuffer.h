#pragma once

#include "dtm/fdt/communication/RequestItem.h"
#include "platform/thread/Event.h"

#include <cstdint>
#include <deque>
#include <mutex>

/// The numbers appear in error reports.
enum class WaitResult { Timeout = 0, Cancelled = 1, AlreadyWaiting = 2, Received = 3 };

/// Where a caller waits for the answer that another thread receives. An answer that comes early is kept for it.
/// One caller waits at a time.
class CResponseBuffer {
public:
    /// Disabling cancels the wait, and drops the answers that still come.
    void SetEnabled(bool enabled);
    /// Whether a wait serves the window messages and the COM calls of its thread.
    void SetMessagePumping(bool pumping);

    /// False when the buffer is disabled.
    bool AddResponse(RequestItem response);
    /// `record` is the pattern of the answer, and receives it.
    WaitResult Wait(RequestItem& record, std::uint32_t timeoutMs);
    void DiscardResponse(std::wstring_view invokeId);
    void Clear();

private:
    bool TakeResponse(RequestItem& record);

    Threading::CEvent m_cancelled{Threading::kManualReset};
    Threading::CEvent m_arrived{Threading::kManualReset};
    std::mutex m_mutex;
    std::deque<RequestItem> m_responses;
    bool m_enabled = true;
    bool m_pumping = false;
    RequestItem* m_waiter = nullptr;
    bool m_waiterServed = false;
};
