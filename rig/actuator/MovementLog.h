#pragma once

#include "rig/common/Bytes.h"

namespace rig {

inline constexpr int kMovementLogObject = 1203;

/// One page of a log of past moves: a count and 18 records. The selector is newest, older, oldest, newer or present.
Bytes MovementLog(int selector);

} // namespace rig
