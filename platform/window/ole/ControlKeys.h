#pragma once

#include "platform/window/Window.h"

#include <initializer_list>

#include <windows.h>

namespace win {

/// Whether a control uses a key that goes down on one of its windows. Tab, the arrows, Enter on a button and Space on
/// a button or a mark move or work within the control, and a field, a list or a tree uses what is typed into it and
/// the keys that edit or move in it. What a window of the control asks for itself, such as Escape in a list that is
/// dropped down or Enter in a field that takes in what was typed on it, is its own. Every other key, such as a function
/// key, Escape, Ctrl+Tab, or Alt or Ctrl with a letter, is the frame's: its menus and shortcuts.
///
/// Whatever sees a key for the control, its TranslateAccelerator or a hook that sees the key before the frame's loop,
/// decides by this alone, so that a key that the control leaves reaches the frame whichever way it comes.
bool UsesKey(const MSG& message);

/// What a window that acts on some keys of its own, such as Enter in a field that takes in what was typed on it,
/// answers to WM_GETDLGCODE: what its own procedure answers, and DLGC_WANTMESSAGE for one of `keys` going down, so that
/// neither a dialog nor the frame takes the key from it. A window that does nothing with a key does not ask for it.
LRESULT AskForKeys(const Message& message, std::initializer_list<WPARAM> keys);

} // namespace win
