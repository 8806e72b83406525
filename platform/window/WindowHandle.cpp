#include "platform/window/WindowHandle.h"

#include "platform/window/CallScope.h"
#include "platform/window/Dialog.h"

#include <optional>
#include <utility>

namespace win {

namespace {

bool IsDialog(HWND window)
{
    return window && GetClassLongPtrW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

bool Holds(HWND window, HWND focus)
{
    return focus && (focus == window || IsChild(window, focus));
}

bool CanTakeFocus(HWND window)
{
    return window && IsWindowVisible(window) && IsWindowEnabled(window);
}

/// Neither Enter nor Space sets the control off. A push button starts, stops or discards something, and a check box
/// or an option that is not checked takes Space for a pick; but a checked option stays as it is.
bool IsQuiet(HWND control)
{
    const auto code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_RADIOBUTTON) {
        return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    return (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0;
}

/// The first quiet control after this one in the order of Tab, or null.
HWND NextQuietControl(HWND dialog, HWND control)
{
    // Without another control that can take the focus, the search answers the control itself; and it goes round.
    const HWND first = GetNextDlgTabItem(dialog, control, FALSE);
    for (HWND next = first; next && !Holds(control, next);) {
        if (IsQuiet(next)) {
            return next;
        }
        if ((next = GetNextDlgTabItem(dialog, next, FALSE)) == first) {
            break;
        }
    }
    return nullptr;
}

/// The focus that a change took from a control of a dialog.
struct Handover {
    HWND dialog;
    HWND left;
    HWND heir;
    /// Where Windows put the focus, for want of a better place: a hidden control gives it to the dialog, which hands it
    /// on to a control of its own choosing.
    HWND stopgap;
};

/// Of the handler that is running: it may enable the heir, or the control again, after it took the focus away.
thread_local std::optional<Handover> pending;

/// A control that left the focus on its dialog itself, where no control shows it.
struct Waiting {
    HWND dialog;
    HWND control;
};
thread_local std::optional<Waiting> waiting;

/// The focus that still waits on the dialog goes back to the control once it can take it again. Where the user has
/// moved it on, it stays.
void ReturnFocus()
{
    if (!waiting || GetFocus() != waiting->dialog) {
        waiting.reset();
    } else if (CanTakeFocus(waiting->control)) {
        const auto [dialog, control] = *std::exchange(waiting, std::nullopt);
        Dialog::HandFocus(dialog, control);
    }
}

/// Unless the handler put the focus somewhere itself: back on the control if that can take it again, else on its heir,
/// else on the next quiet control, where a key that was meant for the one that left sets nothing off, else on the
/// dialog itself, where no key does.
void PlaceFocus()
{
    const std::optional<Handover> handover = std::exchange(pending, std::nullopt);
    const HWND focus = GetFocus();
    if (!handover || !IsWindowVisible(handover->dialog) ||
        (focus && focus != handover->dialog && focus != handover->stopgap && !Holds(handover->left, focus))) {
        return;
    }
    const auto& [dialog, left, heir, stopgap] = *handover;
    const HWND next = CanTakeFocus(left) ? left : CanTakeFocus(heir) ? heir : NextQuietControl(dialog, left);
    if (next) {
        Dialog::HandFocus(dialog, next);
    } else {
        Dialog::HoldFocus(dialog);
        waiting = Waiting{dialog, left};
    }
}

/// Changes a window, and keeps the focus in its dialog when the change disables or hides it: Windows would leave the
/// focus nowhere, or on a control that nobody sees, and the keyboard would be lost. Where the focus goes is decided
/// when the handler ends, so that the order in which it changes its controls does not matter.
template <class Change>
void KeepFocus(HWND window, bool leaving, HWND heir, Change change)
{
    const HWND dialog = GetParent(window);
    const bool held = leaving && Holds(window, GetFocus()) && IsDialog(dialog);
    // First, so that the window ends what it was doing as it does when it is disabled or hidden.
    change();
    if (!leaving && waiting && waiting->control == window) {
        CallScope::Defer(ReturnFocus);
    }
    if (!held) {
        return;
    }
    // A disabled window may leave the focus on a child. Until it is placed, no control takes the keys.
    if (Holds(window, GetFocus())) {
        SetFocus(nullptr);
    }
    if (!std::exchange(pending, Handover{dialog, window, heir, GetFocus()})) {
        CallScope::Defer(PlaceFocus);
    }
}

} // namespace

bool WindowHandle::Exists() const
{
    return m_window && IsWindow(m_window);
}

LRESULT WindowHandle::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_window ? SendMessageW(m_window, message, wParam, lParam) : 0;
}

void WindowHandle::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // A null handle would post to the thread, which is the frame's.
    if (m_window) {
        PostMessageW(m_window, message, wParam, lParam);
    }
}

std::wstring WindowHandle::Text() const
{
    std::wstring text(static_cast<size_t>(Send(WM_GETTEXTLENGTH)), L'\0');
    text.resize(static_cast<size_t>(Send(WM_GETTEXT, text.size() + 1, text.data())));
    return text;
}

bool WindowHandle::SetText(std::wstring_view text) const
{
    return m_window && SetWindowTextW(m_window, std::wstring(text).c_str());
}

HFONT WindowHandle::Font() const
{
    return reinterpret_cast<HFONT>(Send(WM_GETFONT));
}

void WindowHandle::SetFont(HFONT font) const
{
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

int WindowHandle::Id() const
{
    return GetDlgCtrlID(m_window);
}

WindowHandle WindowHandle::Parent() const
{
    return GetParent(m_window);
}

DWORD WindowHandle::Style() const
{
    return static_cast<DWORD>(GetWindowLongW(m_window, GWL_STYLE));
}

void WindowHandle::ModifyStyle(DWORD remove, DWORD add) const
{
    SetWindowLongW(m_window, GWL_STYLE, static_cast<LONG>((Style() & ~remove) | add));
}

bool WindowHandle::IsShown() const
{
    return (Style() & WS_VISIBLE) != 0;
}

void WindowHandle::Show(bool show) const
{
    KeepFocus(m_window, !show, nullptr, [&] { ShowWindow(m_window, show ? SW_SHOWNA : SW_HIDE); });
}

bool WindowHandle::IsEnabled() const
{
    return Exists() && IsWindowEnabled(m_window);
}

void WindowHandle::Enable(bool enable, HWND heir) const
{
    KeepFocus(m_window, !enable, heir, [&] { EnableWindow(m_window, enable); });
}

bool WindowHandle::HasFocus() const
{
    return m_window && GetFocus() == m_window;
}

void WindowHandle::Focus() const
{
    if (m_window) {
        SetFocus(m_window);
    }
}

Box WindowHandle::Bounds() const
{
    RECT rect = ScreenBounds().Rect();
    if (Style() & WS_CHILD) {
        constexpr UINT kCorners = 2;
        MapWindowPoints(HWND_DESKTOP, Parent(), reinterpret_cast<POINT*>(&rect), kCorners);
    }
    return Box::From(rect);
}

Box WindowHandle::ScreenBounds() const
{
    RECT rect{};
    GetWindowRect(m_window, &rect);
    return Box::From(rect);
}

Box WindowHandle::ClientBox() const
{
    RECT rect{};
    GetClientRect(m_window, &rect);
    return Box::From(rect);
}

void WindowHandle::Move(const Box& bounds) const
{
    SetWindowPos(m_window, nullptr, bounds.x, bounds.y, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowHandle::Invalidate() const
{
    // A null handle would repaint the whole desktop.
    if (m_window) {
        InvalidateRect(m_window, nullptr, TRUE);
    }
}

void WindowHandle::StartTimer(UINT_PTR id, UINT milliseconds) const
{
    if (m_window) {
        SetTimer(m_window, id, milliseconds, nullptr);
    }
}

void WindowHandle::StopTimer(UINT_PTR id) const
{
    if (m_window) {
        KillTimer(m_window, id);
    }
}

} // namespace win
