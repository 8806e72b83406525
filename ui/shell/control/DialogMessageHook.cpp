#include "ui/shell/control/DialogMessageHook.h"

#include "platform/com/Guard.h"
#include "platform/window/Dialog.h"
#include "platform/window/ole/ControlKeys.h"

#include <algorithm>
#include <utility>

namespace {

bool IsDown(int key)
{
    return GetKeyState(key) < 0;
}

bool CanTakeFocus(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window) && (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP);
}

/// An area without children, such as the tree, is its own only tab stop.
HWND EdgeTabStop(HWND area, bool last)
{
    const HWND edge = GetWindow(area, GW_CHILD) ? win::Dialog::EdgeOfTheTabOrder(area, last) : nullptr;
    return edge ? edge : area;
}

/// A dialog is given the focus through its dialog manager, so that one that scrolls shows the control.
void FocusTabStop(HWND area, HWND stop)
{
    if (stop == area) {
        SetFocus(area);
    } else {
        SendMessageW(area, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(stop), TRUE);
    }
}

bool Holds(HWND outer, HWND window)
{
    return outer == window || IsChild(outer, window);
}

} // namespace

bool CDialogMessageHook::SetSlot(TabSlot slot, HWND window)
{
    const auto index = static_cast<size_t>(slot);
    if (index >= kSlotCount) {
        return false;
    }
    if (!m_hook && FAILED(com::Guard([&] { m_hook.emplace([this](MSG& message) { OnMessage(message); }); }))) {
        return false;
    }
    m_slots[index] = window;
    return true;
}

void CDialogMessageHook::ClearSlot(TabSlot slot)
{
    if (const auto index = static_cast<size_t>(slot); index < kSlotCount) {
        m_slots[index] = nullptr;
    }
    if (std::ranges::none_of(m_slots, IsWindow)) {
        m_hook.reset();
    }
}

void CDialogMessageHook::OnMessage(MSG& message)
{
    if (message.wParam != VK_TAB) {
        return;
    }
    // The release of a Tab that moved the focus is the control's too.
    if (message.message == WM_KEYUP && std::exchange(m_tookTab, false)) {
        message = {};
        return;
    }
    if (message.message != WM_KEYDOWN) {
        return;
    }
    m_tookTab = false;
    // A Tab queued behind a key that has hidden its window comes readdressed to where the focus is now.
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        if (IsWindow(m_slots[slot]) && Holds(m_slots[slot], message.hwnd) && OnTab(slot, message)) {
            message = {};
            m_tookTab = true;
            return;
        }
    }
}

bool CDialogMessageHook::OnTab(size_t slot, MSG& message)
{
    // The hook sees the key before the frame's loop does. What the control leaves, such as Ctrl+Tab, which switches
    // the frame's document windows, goes on through that loop to the frame, as it does from TranslateAccelerator.
    if (!win::UsesKey(message)) {
        return false;
    }
    const HWND area = m_slots[slot];
    const bool backwards = IsDown(VK_SHIFT);
    if (!IsDown(VK_CONTROL) && Holds(EdgeTabStop(area, !backwards), message.hwnd)) {
        if (const HWND next = FindTabArea(slot, backwards)) {
            FocusTabStop(next, EdgeTabStop(next, backwards));
            return true;
        }
    }
    return IsDialogMessageW(area, &message);
}

HWND CDialogMessageHook::FindTabArea(size_t slot, bool backwards) const
{
    for (size_t distance = 1; distance <= kSlotCount; ++distance) {
        const HWND area = m_slots[(backwards ? slot + kSlotCount - distance : slot + distance) % kSlotCount];
        if (IsWindowVisible(area) && CanTakeFocus(EdgeTabStop(area, backwards))) {
            return area;
        }
    }
    return nullptr;
}
