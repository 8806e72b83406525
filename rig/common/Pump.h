#pragma once

#include <chrono>
#include <functional>

namespace rig {

/// How long the rig waits for something that must come. KESTROVANE_SLOWDOWN multiplies it.
std::chrono::milliseconds Patience();

/// Dispatches the messages that are waiting, and with them the calls from other apartments.
void PumpWaiting();

/// Dispatches messages until `condition` holds; false when it still does not after `limit`.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = Patience());

} // namespace rig
