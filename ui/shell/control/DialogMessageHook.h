#pragma once

#include "platform/window/MessageHook.h"

#include <array>
#include <optional>

/// The areas of a control in the order in which TAB visits them.
enum class TabSlot : unsigned { Navigation = 0, View = 1, Actions = 2, Identification = 4, Toolbar = 5 };

/// Gives the independent dialogs of a control the TAB key of a single one: inside an area the dialog manager moves the
/// focus, and at the area's edge it goes on to the next area. A Tab that the control does not use is left to the frame.
class CDialogMessageHook {
public:
    /// False when there is no such slot, or the hook cannot be installed.
    bool SetSlot(TabSlot slot, HWND window);
    /// The hook goes with the last window.
    void ClearSlot(TabSlot slot);

private:
    static constexpr size_t kSlotCount = 6;

    void OnMessage(MSG& message);
    bool OnTab(size_t slot, MSG& message);
    /// The nearest area that can take the focus; the one of `slot` itself comes last.
    HWND FindTabArea(size_t slot, bool backwards) const;

    std::array<HWND, kSlotCount> m_slots{};
    std::optional<win::MessageHook> m_hook;
    /// Whether the Tab that went down last moved the focus here.
    bool m_tookTab = false;
};
