#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace win {

/// A place and a size in pixels, in the client coordinates of the parent window.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr Box From(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }
    constexpr RECT Rect() const { return {x, y, Right(), Bottom()}; }
    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    constexpr POINT Centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(POINT p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    constexpr Box Shifted(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    constexpr Box Inset(int dx, int dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    constexpr bool operator==(const Box&) const = default;
};

/// Names a window without owning it. Without a window every operation does nothing and answers empty.
class WindowHandle {
public:
    WindowHandle() = default;
    WindowHandle(HWND window) : m_window(window) {}

    HWND Hwnd() const { return m_window; }
    operator HWND() const { return m_window; }
    bool Exists() const;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    template <class T>
    LRESULT Send(UINT message, WPARAM wParam, T* data) const
    {
        return Send(message, wParam, reinterpret_cast<LPARAM>(data));
    }
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::wstring Text() const;
    bool SetText(std::wstring_view text) const;
    HFONT Font() const;
    void SetFont(HFONT font) const;

    int Id() const;
    WindowHandle Parent() const;
    /// The child with this id, as a plain handle or as one of the wrappers: `Item<win::ComboBox>(id)`.
    template <class Control = WindowHandle>
    Control Item(int id) const
    {
        return Control(GetDlgItem(m_window, id));
    }

    DWORD Style() const;
    void ModifyStyle(DWORD remove, DWORD add) const;

    /// Whether the window itself is shown, whatever its ancestors are.
    bool IsShown() const;
    /// Hiding or disabling the window that has the focus leaves the focus in its dialog, on a control where no key sets
    /// anything off. Where there is none, the dialog itself holds the focus until the window is shown and enabled
    /// again.
    void Show(bool show = true) const;
    bool IsEnabled() const;
    /// Where this takes the focus from the window, the focus goes to the heir if that can take it when the handler
    /// ends: a control that comes up in the window's place, such as Stop for Start.
    void Enable(bool enable = true, HWND heir = nullptr) const;
    bool HasFocus() const;
    void Focus() const;

    Box Bounds() const;
    Box ScreenBounds() const;
    Box ClientBox() const;
    void Move(const Box& bounds) const;
    void Invalidate() const;

    void StartTimer(UINT_PTR id, UINT milliseconds) const;
    void StopTimer(UINT_PTR id) const;

protected:
    HWND m_window = nullptr;
};

} // namespace win
