#pragma once

#include "platform/window/Window.h"

namespace win {

/// The tooltips of one window's controls, or of areas of the window itself. Long tips wrap.
class ToolTip : public Window {
public:
    /// How the tooltip learns of the mouse: by itself, or through `Relay`.
    enum class Mouse { Watched, Relayed };

    /// `style` takes the TTS_ flags.
    void Create(HWND owner, Mouse mouse = Mouse::Watched, DWORD style = 0);

    /// Replaces the control's tip; an empty text removes it.
    void SetTip(HWND control, std::wstring_view text) const;
    std::wstring Tip(HWND control) const;
    /// The same for an area of the owner.
    void SetAreaTip(UINT_PTR id, const Box& area, std::wstring_view text) const;
    void Relay(const MSG& message) const;

private:
    void Replace(HWND window, UINT_PTR id, UINT flags, const Box& area, std::wstring_view text) const;

    HWND m_owner = nullptr;
    Mouse m_mouse = Mouse::Watched;
};

} // namespace win
