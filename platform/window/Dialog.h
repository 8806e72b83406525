#pragma once

#include "platform/window/Controls.h"
#include "platform/window/Scroller.h"
#include "platform/window/Window.h"

#include <span>
#include <vector>

namespace win {

/// How a dialog and the plain controls on it look. The font stays the caller's.
struct DialogLook {
    HFONT font = nullptr;
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    /// Of the bar of a progress control, and of the rest of it.
    COLORREF progress = CLR_DEFAULT;
    COLORREF progressTrough = CLR_DEFAULT;
};

/// A modeless dialog, laid out in code from rows. It has no default button.
class Dialog : public Window {
public:
    explicit Dialog(const DialogLook& look = {}) : m_look(look) {}

    /// Creates the dialog, by default as a hidden child, and calls `OnInitDialog`.
    void Create(HWND parent, const Box& bounds = {}, DWORD style = WS_CHILD | WS_CLIPSIBLINGS);

    virtual WindowHandle AddControl(const ControlRow& row);
    void AddControls(std::span<const ControlRow> rows);
    /// The size that holds every child, shown or not, from the origin of the client area.
    SIZE ChildExtent() const;
    /// While this child is shown, the dialog has another background within its bounds, and so have the controls there.
    void SetBackgroundWithin(HWND child, COLORREF background);
    /// Where Tab goes from the dialog itself: to its first control, or with `last`, as Shift+Tab, to its last one. Null
    /// where no control can take the focus.
    static HWND EdgeOfTheTabOrder(HWND dialog, bool last);
    /// Gives the dialog itself the focus, which the dialog manager would hand on to its first control. From there Tab
    /// goes to its first control, and Shift+Tab to its last.
    static void HoldFocus(HWND dialog);
    /// Gives a control of the dialog the focus where the user did not take it, as Tab would. Leaving a field that got
    /// it so is no entry, and the dialog is not told of it, unless the user has typed in it meanwhile.
    static void HandFocus(HWND dialog, HWND control);

protected:
    virtual void OnInitDialog() {}
    LRESULT OnMessage(const Message& message) override;

private:
    struct Patch {
        WindowHandle child;
        COLORREF background;
    };

    void OnCreate() final { OnInitDialog(); }
    void PaintBackground(HDC dc) const;
    COLORREF BackgroundOf(WindowHandle control) const;
    COLORREF TextOf(WindowHandle control, COLORREF background) const;

    DialogLook m_look;
    std::vector<Patch> m_patches;
};

/// A dialog that scrolls when its content is larger than its window.
class ScrollDialog : public Dialog {
public:
    using Dialog::Dialog;

    /// Also scrolls back to the origin.
    void SetScrollSize(SIZE content);
    /// Keeps the offset, as far as the new size allows.
    void ResizeScroll(SIZE content) { m_scroller.SetContent(content); }
    SIZE ScrollSize() const { return m_scroller.Content(); }
    /// The client area that is left beside the bars that this content would call for.
    SIZE ScrollRoom(SIZE content) const { return m_scroller.Room(content); }
    POINT ScrollOffset() const { return m_scroller.Offset(); }
    void ScrollTo(POINT offset) { m_scroller.ScrollTo(offset); }

    /// The row's place counts from the origin of the content, however far that is scrolled.
    WindowHandle AddControl(const ControlRow& row) override;

protected:
    LRESULT OnMessage(const Message& message) override;

private:
    void RevealFocus();

    Scroller m_scroller{*this, Scroller::Moves::Children};
};

} // namespace win
