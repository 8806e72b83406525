#pragma once

#include "ui/toolkit/host/ControlState.h"

#include <windows.h>

// The small icons of all user interfaces in the process. They come from the framework's resource library; without
// it every icon is null.

/// The first call loads the icons.
void AcquireIconCache();
/// The last call destroys them.
void ReleaseIconCache();

/// Null for a key that has no icon. The icon stays the cache's.
HICON GetCachedIcon(int key);

/// The key of the icon that marks a control or a view in this state.
int StateIconKey(ControlState state);

constexpr int kSmallIconSize = 16;
constexpr int kLargeHelpIconKey = 45;
constexpr int kLargeHelpIconSize = 32;
