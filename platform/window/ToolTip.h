#pragma once

#include "platform/window/Window.h"

namespace win {

/// The tooltips of one window's controls, or of areas of the window itself. Long tips wrap.
///
/// A control shows its tip also while it is disabled or lets the mouse through (as a plain label does), although the
/// system then gives the mouse to the window beneath: the tooltip looks under the cursor for the innermost control
/// with a tip, whatever its state. A tooltip that watches the mouse by itself hears nothing over such a control; one
/// that is relayed does.
///
/// A tooltip that watches the mouse listens in on each window with a tool, and stops when the window or the tooltip
/// goes, dropping the window's tools with it: the window may go long before the tooltip, which belongs to the
/// top-level window. One such tooltip at a time listens in on a window.
class ToolTip : public Window {
public:
    ToolTip() = default;
    ~ToolTip() override;
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    /// How the tooltip learns of the mouse: by itself, or through `Relay`.
    enum class Mouse { Watched, Relayed };

    /// `style` takes the TTS_ flags.
    void Create(HWND owner, Mouse mouse = Mouse::Watched, DWORD style = 0);

    /// Replaces the control's tip; an empty text removes it.
    void SetTip(HWND control, std::wstring_view text) const;
    std::wstring Tip(HWND control) const;
    /// The same for an area of the owner.
    void SetAreaTip(UINT_PTR id, const Box& area, std::wstring_view text) const;
    /// Hands on a message that the thread took from its queue. A mouse message goes to the control with a tip under
    /// the cursor, if the system gave it to a window around that control.
    void Relay(const MSG& message) const;

private:
    LRESULT OnMessage(const Message& message) override;
    void OnDestroy() override { Unwatch(); }

    /// Hears the mouse messages of a window with a tool of a tooltip that watches, and drops the window's tools when
    /// it goes.
    static LRESULT Watch(HWND window, UINT id, WPARAM wParam, LPARAM lParam, DWORD_PTR tooltip);
    /// Takes the watch off every window that still has a tool.
    void Unwatch() const;

    void Replace(HWND window, UINT_PTR id, UINT flags, const Box& area, std::wstring_view text) const;
    /// The window whose tip belongs to this point of the screen, where the system gives the mouse to `found`: the
    /// innermost window there within `found` that has a tip, else the nearest around it that has one, else `found`.
    HWND TipWindowAt(HWND found, POINT screen) const;
    /// The innermost window at the point, from `window` down, that has a tip; null when none has.
    HWND TippedWithin(HWND window, POINT screen) const;

    HWND m_owner = nullptr;
    Mouse m_mouse = Mouse::Watched;
};

} // namespace win
