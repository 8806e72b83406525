#pragma once

#include <cstdint>

namespace Threading {

/// A time-out in milliseconds that never runs out.
inline constexpr std::uint32_t kNoTimeLimit = 0xFFFF'FFFF;

} // namespace Threading
