#pragma once

#include "platform/window/WindowHandle.h"

#include <optional>

#include <commctrl.h>

namespace win {

/// A window class of the system with the styles that make it one kind of control.
struct ControlKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle = 0;

    constexpr ControlKind With(DWORD more) const { return {className, style | more, exStyle}; }
    constexpr ControlKind Without(DWORD less) const { return {className, style & ~less, exStyle}; }
};

namespace kind {
/// One line, centred vertically, so that it lines up with a field of the same height.
inline constexpr ControlKind kLabel{L"Static", WS_VISIBLE | SS_NOPREFIX | SS_CENTERIMAGE};
inline constexpr ControlKind kRightLabel = kLabel.With(SS_RIGHT);
inline constexpr ControlKind kCentredLabel = kLabel.With(SS_CENTER);
/// Text that wraps.
inline constexpr ControlKind kParagraph{L"Static", WS_VISIBLE | SS_NOPREFIX};
inline constexpr ControlKind kIcon{L"Static", WS_VISIBLE | SS_ICON | SS_NOTIFY};
/// Reserves the place, and the turn in the tab order, of a window that is created later.
inline constexpr ControlKind kPlaceholder{L"Static", 0};
inline constexpr ControlKind kGroupBox{L"Button", WS_VISIBLE | WS_GROUP | BS_GROUPBOX, WS_EX_TRANSPARENT};
inline constexpr ControlKind kButton{L"Button", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON};
inline constexpr ControlKind kCheckBox{L"Button", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX};
inline constexpr ControlKind kEdit{L"Edit", WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
inline constexpr ControlKind kReadOnlyEdit = kEdit.With(ES_READONLY).Without(WS_TABSTOP);
/// Reads as a label, and its text can still be selected and copied.
inline constexpr ControlKind kBorderlessReadOnlyEdit{kReadOnlyEdit.className, kReadOnlyEdit.style};
inline constexpr ControlKind kDropDownList{L"ComboBox",
                                           WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST};
inline constexpr ControlKind kListBox{
    L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
inline constexpr ControlKind kProgressBar{PROGRESS_CLASSW, WS_VISIBLE | PBS_SMOOTH};
} // namespace kind

/// One control of a dialog, as a row of its layout table. The order of the rows is the tab order.
struct ControlRow {
    int id;
    ControlKind kind;
    Box bounds;
    const wchar_t* text = L"";
};

/// Creates a child control, which the parent window then owns. Throws when it cannot.
WindowHandle CreateControl(HWND parent, const ControlRow& row);

/// A static control that shows an icon or a bitmap, which stays the caller's.
class Static : public WindowHandle {
public:
    using WindowHandle::WindowHandle;
    HICON Icon() const;
    void SetIcon(HICON icon) const;
    void SetBitmap(HBITMAP bitmap) const;
};

/// A push button, check box or radio button.
class Button : public WindowHandle {
public:
    using WindowHandle::WindowHandle;
    bool IsChecked() const;
    void SetChecked(bool checked) const;
    /// The bitmap stays the caller's.
    void SetBitmap(HBITMAP bitmap) const;
    /// Tells the parent that the button was clicked, as a click with the mouse does. An id that does not fit the
    /// message is sent as 0xFFFF.
    void SendClick() const;
};

/// An edit field.
class Edit : public WindowHandle {
public:
    using WindowHandle::WindowHandle;
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly) const;
    void SetLimit(size_t characters) const;
    void SelectAll() const;
    /// Whether the user has typed since the program last set the text.
    bool IsModified() const;
};

/// The messages by which one kind of list is driven.
struct ListMessages {
    UINT add, clear, count, selection, select, textLength, text, find;
};

/// What combo boxes and list boxes have in common.
class ItemList : public WindowHandle {
public:
    /// Answers the position that the text got.
    int Add(std::wstring_view text) const;
    void Clear() const;
    int Count() const;
    std::wstring ItemText(int index) const;
    /// The first item with this text, whatever its case.
    std::optional<int> Find(std::wstring_view text) const;
    std::optional<int> Selection() const;
    /// A position that does not exist selects nothing.
    void Select(int index) const;

protected:
    ItemList(HWND window, const ListMessages& messages) : WindowHandle(window), m_messages(&messages) {}

private:
    const ListMessages* m_messages;
};

/// A combo box.
class ComboBox : public ItemList {
public:
    ComboBox(HWND window = nullptr);
    void ShowList() const;
};

/// A list box.
class ListBox : public ItemList {
public:
    ListBox(HWND window = nullptr);
    /// For lists with multiple selection.
    bool IsSelected(int index) const;
    void SetSelected(int index, bool selected) const;
};

/// A progress bar; its range starts as 0 to 100.
class ProgressBar : public WindowHandle {
public:
    using WindowHandle::WindowHandle;
    int Position() const;
    /// Answers the previous position.
    int SetPosition(int position) const;
    /// In place of the colours of the system or its visual style: of the bar, and of the rest of the control.
    void SetColours(COLORREF bar, COLORREF trough) const;
};

} // namespace win
