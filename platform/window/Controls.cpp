/*
 * Creates child controls from table rows and turns typed calls into window messages. Combo boxes
 * and list boxes share the code of ItemList, and each hands it a table of its own message numbers,
 * which must stand in the order of the fields of ListMessages. Answers are read from the window
 * each time and not kept here.
 */
#include "platform/window/Controls.h"

#include "platform/window/WindowClass.h"

#include <algorithm>

#include <uxtheme.h>

namespace win {

namespace {

constexpr ListMessages kComboBoxMessages{CB_ADDSTRING, CB_RESETCONTENT, CB_GETCOUNT,  CB_GETCURSEL,
                                         CB_SETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_FINDSTRINGEXACT};
constexpr ListMessages kListBoxMessages{LB_ADDSTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETCURSEL,
                                        LB_SETCURSEL, LB_GETTEXTLEN,   LB_GETTEXT,  LB_FINDSTRINGEXACT};
// As the start of a search it means the whole list, and as a selection it means none.
constexpr WPARAM kNoItem = static_cast<WPARAM>(-1);
constexpr int kDroppedHeight = 260;

std::optional<int> AsIndex(LRESULT answer)
{
    // The error answers of both kinds of list are negative, while 0 is the first item.
    return answer < 0 ? std::nullopt : std::optional(static_cast<int>(answer));
}

} // namespace

WindowHandle CreateControl(HWND parent, const ControlRow& row)
{
    Box bounds = row.bounds;
    // The height of a combo box is that of its open list; closed, it follows its font.
    if (lstrcmpiW(row.kind.className, WC_COMBOBOXW) == 0) {
        // A row 24 high becomes 260, and one of 300 stays.
        bounds.height = std::max(bounds.height, kDroppedHeight);
    }
    return CreateNativeWindow(row.kind.className, parent,
                              {bounds, row.id, WS_CHILD | row.kind.style, row.kind.exStyle, row.text});
}

HICON Static::Icon() const
{
    return reinterpret_cast<HICON>(Send(STM_GETICON));
}

void Static::SetIcon(HICON icon) const
{
    // The answer, the previous icon, is dropped, so a caller who has to free that one must fetch
    // it with Icon first.
    Send(STM_SETICON, reinterpret_cast<WPARAM>(icon));
}

void Static::SetBitmap(HBITMAP bitmap) const
{
    Send(STM_SETIMAGE, IMAGE_BITMAP, bitmap);
}

bool Button::IsChecked() const
{
    return Send(BM_GETCHECK) == BST_CHECKED;
}

void Button::SetChecked(bool checked) const
{
    Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Button::SetBitmap(HBITMAP bitmap) const
{
    Send(BM_SETIMAGE, IMAGE_BITMAP, bitmap);
}

void Button::SendClick() const
{
    // The id shares wParam with the notification code and has 16 bits there. Cut off, 70000 would
    // arrive as 4464, perhaps another control's id; capped, it is 65535.
    const UINT id = std::min<UINT>(static_cast<UINT>(Id()), MAXWORD);
    Parent().Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), Hwnd());
}

bool Edit::IsReadOnly() const
{
    return (Style() & ES_READONLY) != 0;
}

void Edit::SetReadOnly(bool readOnly) const
{
    // Changing the style bits after creation would have no effect. The message also updates the
    // style that IsReadOnly reads.
    Send(EM_SETREADONLY, readOnly);
}

void Edit::SetLimit(size_t characters) const
{
    Send(EM_SETLIMITTEXT, characters);
}

void Edit::SelectAll() const
{
    Send(EM_SETSEL, 0, -1);
}

bool Edit::IsModified() const
{
    return Send(EM_GETMODIFY) != 0;
}

int ItemList::Add(std::wstring_view text) const
{
    // The view may lack a terminating null, so it is copied; the copy lives until Send returns. In
    // a sorted list the index need not be the last.
    return static_cast<int>(Send(m_messages->add, 0, std::wstring(text).c_str()));
}

void ItemList::Clear() const
{
    Send(m_messages->clear);
}

int ItemList::Count() const
{
    return static_cast<int>(Send(m_messages->count));
}

std::wstring ItemList::ItemText(int index) const
{
    const LRESULT length = Send(m_messages->textLength, index);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length), L'\0');
    // The length asked for may exceed the real one, so the text is cut to the number of characters
    // copied. The closing null falls on the string's own terminator.
    text.resize(static_cast<size_t>(Send(m_messages->text, index, text.data())));
    return text;
}

std::optional<int> ItemList::Find(std::wstring_view text) const
{
    // A message to no window answers 0, which would pass for the first item, hence the question
    // whether it exists.
    return Exists() ? AsIndex(Send(m_messages->find, kNoItem, std::wstring(text).c_str())) : std::nullopt;
}

std::optional<int> ItemList::Selection() const
{
    return Exists() ? AsIndex(Send(m_messages->selection)) : std::nullopt;
}

void ItemList::Select(int index) const
{
    // With three items, 3 or -1 clears the selection.
    Send(m_messages->select, index >= 0 && index < Count() ? static_cast<WPARAM>(index) : kNoItem);
}

ComboBox::ComboBox(HWND window) : ItemList(window, kComboBoxMessages) {}

void ComboBox::ShowList() const
{
    Send(CB_SHOWDROPDOWN, TRUE);
}

ListBox::ListBox(HWND window) : ItemList(window, kListBoxMessages) {}

bool ListBox::IsSelected(int index) const
{
    // The error answer is -1, so an index out of range counts as not selected.
    return Send(LB_GETSEL, index) > 0;
}

void ListBox::SetSelected(int index, bool selected) const
{
    // Here the flag comes first and the index second, and an index of -1 means every item.
    Send(LB_SETSEL, selected, index);
}

int ProgressBar::Position() const
{
    return static_cast<int>(Send(PBM_GETPOS));
}

int ProgressBar::SetPosition(int position) const
{
    // The answer is the position before this call.
    return static_cast<int>(Send(PBM_SETPOS, position));
}

void ProgressBar::SetColours(COLORREF bar, COLORREF trough) const
{
    // A visual style would draw the bar in its own colours. A list that names no class leaves the bar without one;
    // an empty list does not do that everywhere.
    SetWindowTheme(*this, L" ", L" ");
    Send(PBM_SETBARCOLOR, 0, bar);
    Send(PBM_SETBKCOLOR, 0, trough);
}

} // namespace win
