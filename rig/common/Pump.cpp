#include "rig/common/Pump.h"

#include <cstdlib>
#include <string>

#include <windows.h>

using namespace std::chrono_literals;

namespace rig {
namespace {

bool DispatchOne()
{
    MSG message{};
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

} // namespace

std::chrono::milliseconds Patience()
{
    // Longer than the DTM's own time-outs of five seconds, even two in a row.
    constexpr auto kUsual = 15s;
    const char* slowdown = std::getenv("KESTROVANE_SLOWDOWN");
    return kUsual * (slowdown ? std::stoi(slowdown) : 1);
}

void PumpWaiting()
{
    while (DispatchOne()) {
    }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // Some conditions, such as the end of a thread, come true without a message.
    constexpr DWORD kLookAgainMilliseconds = 5;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (!DispatchOne()) {
            MsgWaitForMultipleObjectsEx(0, nullptr, kLookAgainMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }
    return true;
}

} // namespace rig
