#pragma once

#include <chrono>

/// Gives the running test `limit` from now on, in place of the usual minute. Slow machines multiply every limit by
/// KESTROVANE_SLOWDOWN.
void SetTimeLimit(std::chrono::seconds limit);
