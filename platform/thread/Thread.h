#pragma once

#include "platform/com/Handles.h"

#include <functional>

namespace com {

/// Runs `body` on a new thread and returns the thread's handle; closing it leaves the thread running.
///
/// Unlike std::thread, the thread keeps this module locked and loaded up to its last instruction, so it may outlive
/// whoever started it. `body` is destroyed on the thread, and an exception from it only ends the thread.
win::UniqueHandle StartThread(std::function<void()> body);
/// The same for a body that returns the exit code.
win::UniqueHandle StartThreadWithExitCode(std::function<HRESULT()> body);

} // namespace com
