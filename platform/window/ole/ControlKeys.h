#pragma once

#include "platform/window/Window.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <windows.h>

namespace win {

/// Whether a control uses a key that goes down on one of its windows. Tab, the arrows, Enter on a button and Space on
/// a button or a mark move or work within the control; a field uses what is typed into it, on the main keys or on the
/// keypad, and the keys that edit or move in it, where it is only read those that select and copy; a list or a tree
/// goes to the entry whose name is typed, and the tree up to the one that holds it on Backspace; a box of choices opens
/// its list on F4 and on Alt with an arrow up or down; Page Up and Page Down move only where there are pages, in a
/// field of several lines, a list, a box of choices, a tree or a grid, and never in a field of one line, a tab control
/// or a toolbar, which ask for the arrows alone. What a window of the control asks for itself, such as Escape in a list
/// that is dropped down, Enter in a field that takes in what was typed on it or the page keys in the grid, is its own.
/// Every other key, such as a function key, Escape, Ctrl+Tab, Alt or Ctrl with a letter, Alt and Ctrl together with any
/// key, Delete and Insert where they edit nothing, or a character that the window asks for and does nothing with, such
/// as Space in a list of which one entry is chosen or any in a tab control, is the frame's: its menus and shortcuts.
///
/// Whatever sees a key for the control, its TranslateAccelerator or a hook that sees the key before the frame's loop,
/// decides by this alone, so that a key that the control leaves reaches the frame whichever way it comes.
bool UsesKey(const MSG& message);

/// Whether a window takes input: it is shown, and it and every window that holds it, up to its top-level window, are
/// enabled. The dialog manager can finish only a key of such a window: it looks for the letter of a character among the
/// windows that are shown and enabled, from the one that the character is for round to it again, and starts that round
/// in the outermost dialog that holds the window, which may be the container's.
bool TakesInput(HWND window);

/// Keys queued together, as a program that posts keys queues them, are each addressed to the window that had the focus
/// when they were queued. Where one of them has hidden or disabled a window of `control` meanwhile, a key or release
/// behind it that is addressed there is for the window of `control` that has the focus now, as a keyboard's would be,
/// and a character addressed there is for `control` itself, where no dialog manager looking for its letter hangs. Done
/// once, as the queue gives out the message, so that the control, the frame and every hook see the same message.
void ReaddressToFocus(MSG& key, HWND control);

/// What a window that acts on some keys of its own, such as Enter in a field that takes in what was typed on it,
/// answers to WM_GETDLGCODE: what its own procedure answers, and DLGC_WANTMESSAGE for one of `keys` going down, so that
/// neither a dialog nor the frame takes the key from it. A window that does nothing with a key does not ask for it.
LRESULT AskForKeys(const Message& message, std::initializer_list<WPARAM> keys);
/// The same for a window with a procedure of its own, which has given its answer as `own`.
LRESULT AskForKeys(const Message& message, LRESULT own, std::initializer_list<WPARAM> keys);
/// The same for a field that acts on `keys` only where the user has typed since its text was last set, such as one
/// that takes in what was typed on Enter or puts its value back on Escape: it asks for them only while the typing is
/// there to take in, and leaves them otherwise to the dialog or the frame, whose default button or Escape they are.
LRESULT AskForKeysWhileTyped(const Message& message, std::initializer_list<WPARAM> keys);

/// Which keys a control used as they went down, so that their releases and their characters go the same way. With keys
/// queued together, as a program that posts keys queues them, the characters of a key come after the keys queued behind
/// it, so each is told by its own key: by the scan code that it carries from the key, or, where whoever posted the key
/// gave none, by the key that types it, on the main block or on the keypad, whichever went down last.
class UsedKeys {
public:
    void Down(const MSG& key, bool used);
    /// False for a key that went down before the control saw it.
    bool Up(const MSG& key);
    bool Character(const MSG& character) const;

private:
    static constexpr std::size_t kKeys = 256;
    /// With the bit of the keys right of the main block.
    static constexpr std::size_t kScanCodes = 512;

    /// Those that are down now, as each went down.
    std::bitset<kKeys> m_down;
    /// As each went down last.
    std::bitset<kKeys> m_byKey;
    std::bitset<kScanCodes> m_byScanCode;
    /// When each went down last, counted in keys, so that of two keys that type the same character the later is told.
    std::array<std::uint32_t, kKeys> m_wentDown{};
    std::uint32_t m_downs = 0;
    /// Whether the key that went down last was used, for a character that names no key.
    bool m_last = false;
};

} // namespace win
