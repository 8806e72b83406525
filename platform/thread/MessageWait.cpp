#include "platform/thread/MessageWait.h"

#include "platform/com/QueuedCalls.h"
#include "platform/thread/Timeout.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <objbase.h>

namespace Threading {

static_assert(kNoTimeLimit == INFINITE);

namespace {

bool IsUserInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_UNICHAR) ||
           (message >= WM_MOUSEFIRST && message <= WM_XBUTTONDBLCLK);
}

/// Holds back the frame's WM_QUIT while it lives: in the queue it would wake every wait at once.
class CMessagePump {
public:
    CMessagePump() = default;
    CMessagePump(const CMessagePump&) = delete;
    CMessagePump& operator=(const CMessagePump&) = delete;

    ~CMessagePump()
    {
        if (m_exitCode) {
            PostQuitMessage(*m_exitCode);
        }
    }

    /// A timer that comes round again ends the round, once served. One whose handler takes longer than its period is
    /// due again whenever that returns, and the queue would never be empty: a tooltip checks what is under the cursor
    /// every few milliseconds for as long as the cursor rests on a tool.
    void EmptyQueue()
    {
        std::vector<std::pair<HWND, WPARAM>> timers;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                m_exitCode = static_cast<int>(message.wParam);
            } else if (!IsUserInput(message.message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (message.message == WM_TIMER) {
                const std::pair timer{message.hwnd, message.wParam};
                if (std::ranges::find(timers, timer) != timers.end()) {
                    return;
                }
                timers.push_back(timer);
            }
        }
    }

private:
    std::optional<int> m_exitCode;
};

} // namespace

void PumpWaitingMessages()
{
    CMessagePump().EmptyQueue();
}

DWORD MsgWaitForObjects(std::span<const HANDLE> handles, bool waitAll, DWORD timeoutMs)
{
    const auto count = static_cast<DWORD>(handles.size());
    // Or only new messages would end the wait, and a call that was in the queue before it would never be served.
    const DWORD flags = MWMO_INPUTAVAILABLE | (waitAll ? MWMO_WAITALL : 0);
    const DWORD start = GetTickCount();
    CMessagePump pump;
    for (DWORD left = timeoutMs;;) {
        const DWORD result = MsgWaitForMultipleObjectsEx(count, handles.data(), left, QS_ALLINPUT, flags);
        if (result != WAIT_OBJECT_0 + count) {
            return result;
        }
        pump.EmptyQueue();
        if (timeoutMs != INFINITE) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= timeoutMs) {
                return WAIT_TIMEOUT;
            }
            left = timeoutMs - elapsed;
        }
    }
}

bool WaitWithMessageLoop(HANDLE handle, DWORD timeoutMs)
{
    return MsgWaitForObjects({&handle, 1}, false, timeoutMs) == WAIT_OBJECT_0;
}

bool WaitServingCalls(HANDLE handle, DWORD timeoutMs)
{
    DWORD index = 0;
    com::RenewQueuedCalls();
    return SUCCEEDED(CoWaitForMultipleHandles(0, timeoutMs, 1, &handle, &index));
}

} // namespace Threading
