#include "platform/window/Dialog.h"

#include "platform/com/Error.h"
#include "platform/com/Module.h"
#include "platform/window/CommonControlsScope.h"
#include "platform/window/DeviceContext.h"
#include "platform/window/Subclass.h"

#include <algorithm>
#include <utility>

namespace win {

namespace {

/// A dialog template without menu, class, title or items.
struct alignas(DWORD) EmptyTemplate {
    DLGTEMPLATE header{};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

INT_PTR CALLBACK LeaveToDialogManager(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

/// Whether the parent chose another colour for the text of this control than the system's grey of disabled text.
bool HasOwnDisabledText(HWND control)
{
    const ClientDc dc(control);
    SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)),
                 reinterpret_cast<LPARAM>(control));
    return GetTextColor(dc) != GetSysColor(COLOR_GRAYTEXT);
}

bool IsField(WindowHandle control)
{
    return (control.Send(WM_GETDLGCODE) & DLGC_HASSETSEL) != 0;
}

bool IsOfClass(WindowHandle control, std::wstring_view name)
{
    wchar_t found[16]{};
    const int length = GetClassNameW(control, found, static_cast<int>(std::size(found)));
    return CompareStringOrdinal(found, length, name.data(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

/// The controls that Windows draws in its grey when they are disabled, whatever their parent chose, by where they put
/// their words.
enum class Layout {
    None,
    /// A field of one line.
    Field,
    Label,
    /// A check box or an option, with its words on one line to the right of its mark.
    Mark,
};

Layout LayoutOf(WindowHandle control)
{
    const DWORD style = control.Style();
    if (IsField(control)) {
        return style & ES_MULTILINE ? Layout::None : Layout::Field;
    }
    if (IsOfClass(control, L"Static")) {
        const DWORD type = style & SS_TYPEMASK;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ? Layout::Label : Layout::None;
    }
    constexpr DWORD kMarks[] = {BS_CHECKBOX,        BS_AUTOCHECKBOX, BS_RADIOBUTTON,
                                BS_AUTORADIOBUTTON, BS_3STATE,       BS_AUTO3STATE};
    constexpr DWORD kOtherLayouts = BS_LEFTTEXT | BS_PUSHLIKE | BS_MULTILINE | BS_CENTER | BS_TOP | BS_BOTTOM;
    const bool mark = std::ranges::find(kMarks, style & BS_TYPEMASK) != std::end(kMarks);
    return IsOfClass(control, L"Button") && mark && (style & kOtherLayouts) == 0 ? Layout::Mark : Layout::None;
}

/// Where a control draws its words, and how.
struct Words {
    RECT box;
    UINT format;
};

/// The font of the control is selected into the device context.
Words WordsOf(WindowHandle control, Layout layout, std::wstring_view text, HDC dc)
{
    const DWORD style = control.Style();
    const RECT client = control.ClientBox().Rect();
    switch (layout) {
    case Layout::Field: {
        RECT format{};
        control.Send(EM_GETRECT, 0, &format);
        const UINT alignment = style & ES_RIGHT ? DT_RIGHT : style & ES_CENTER ? DT_CENTER : DT_LEFT;
        return {format, alignment | DT_SINGLELINE | DT_NOPREFIX};
    }
    case Layout::Label: {
        const DWORD type = style & SS_TYPEMASK;
        const UINT alignment = type == SS_RIGHT ? DT_RIGHT : type == SS_CENTER ? DT_CENTER : DT_LEFT;
        const UINT lines = style & SS_CENTERIMAGE ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
        constexpr std::pair<DWORD, UINT> kEllipses[] = {{SS_ENDELLIPSIS, DT_END_ELLIPSIS},
                                                        {SS_PATHELLIPSIS, DT_PATH_ELLIPSIS},
                                                        {SS_WORDELLIPSIS, DT_WORD_ELLIPSIS}};
        UINT ellipsis = 0;
        for (const auto& [kept, drawn] : kEllipses) {
            ellipsis = (style & SS_ELLIPSISMASK) == kept ? drawn : ellipsis;
        }
        const UINT prefixes = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
        return {client, alignment | lines | ellipsis | prefixes | DT_EXPANDTABS};
    }
    default: {
        // A check box or an option.
        const UINT format =
            DT_SINGLELINE | DT_VCENTER | (control.Send(WM_QUERYUISTATE) & UISF_HIDEACCEL ? DT_HIDEPREFIX : 0);
        RECT shown{};
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &shown, format | DT_CALCRECT);
        // The size that the control asks for ends a pixel after its words, where the frame of its focus does.
        SIZE ideal{};
        control.Send(BCM_GETIDEALSIZE, 0, &ideal);
        return {{ideal.cx - shown.right - 1, client.top, client.right, client.bottom}, format};
    }
    }
}

/// Draws a disabled control as it would draw itself, but its words in the text colour that its parent chose.
void PaintDisabledWords(WindowHandle control, Layout layout)
{
    const PaintDc dc(control);
    if (layout == Layout::Mark) {
        DefSubclassProc(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT);
    }
    const auto brush = reinterpret_cast<HBRUSH>(
        control.Parent().Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), control.Hwnd()));
    const Selection font(dc, control.Font());
    const std::wstring text = control.Text();
    const Words words = WordsOf(control, layout, text, dc);
    const RECT background = layout == Layout::Mark ? words.box : control.ClientBox().Rect();
    FillRect(dc, &background, brush);
    SetBkMode(dc, TRANSPARENT);
    RECT box = words.box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, words.format);
}

/// Windows draws the words of these controls in its grey while they are disabled, whatever the parent chose.
LRESULT KeepChosenText(HWND control, UINT id, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    if (id == WM_PAINT && !IsWindowEnabled(control) && HasOwnDisabledText(control)) {
        // A mark without words is the control's alone to draw.
        if (const Layout layout = LayoutOf(control);
            layout != Layout::None && (layout != Layout::Mark || GetWindowTextLengthW(control) > 0)) {
            PaintDisabledWords(control, layout);
            return 0;
        }
    }
    return DefSubclassProc(control, id, wParam, lParam);
}

/// The dialog that `HoldFocus` is giving the focus.
thread_local HWND holdingFocus = nullptr;
/// The field that `HandFocus` gave the focus, until it loses it, and whether the user has typed in it since.
struct HandedField {
    HWND field;
    bool typed;
};
thread_local HandedField handed{};

} // namespace

void Dialog::Create(HWND parent, const Box& bounds, DWORD style)
{
    Destroy();
    EmptyTemplate empty;
    empty.header.style = (style & ~WS_VISIBLE) | (style & WS_CHILD ? DS_CONTROL : 0);
    empty.header.dwExtendedStyle = WS_EX_CONTROLPARENT;
    const CommonControlsScope scope;
    const WindowHandle window =
        CreateDialogIndirectW(com::Module::Instance(), &empty.header, parent, LeaveToDialogManager);
    if (!window) {
        com::ThrowLastError();
    }
    window.Move(bounds);
    Adopt(window);
    Show((style & WS_VISIBLE) != 0);
}

WindowHandle Dialog::AddControl(const ControlRow& row)
{
    const WindowHandle control = CreateControl(m_window, row);
    if (std::wstring_view(row.kind.className) == PROGRESS_CLASSW && m_look.progress != CLR_DEFAULT) {
        ProgressBar(control).SetColours(m_look.progress, m_look.progressTrough);
    }
    return control;
}

void Dialog::AddControls(std::span<const ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        AddControl(row);
    }
}

SIZE Dialog::ChildExtent() const
{
    SIZE extent{};
    for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const Box bounds = WindowHandle(child).Bounds();
        extent.cx = std::max<LONG>(extent.cx, bounds.Right());
        extent.cy = std::max<LONG>(extent.cy, bounds.Bottom());
    }
    return extent;
}

void Dialog::SetBackgroundWithin(HWND child, COLORREF background)
{
    std::erase_if(m_patches, [child](const Patch& patch) { return patch.child == child || !patch.child.Exists(); });
    m_patches.push_back({child, background});
    Invalidate();
}

HWND Dialog::EdgeOfTheTabOrder(HWND dialog, bool last)
{
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const HWND previous = first && last ? GetNextDlgTabItem(dialog, first, TRUE) : nullptr;
    return previous ? previous : first;
}

void Dialog::HoldFocus(HWND dialog)
{
    holdingFocus = dialog;
    SetFocus(dialog);
    holdingFocus = nullptr;
}

void Dialog::HandFocus(HWND dialog, HWND control)
{
    // As the dialog manager moves the focus, so that a scrolled view brings the control into sight.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    handed = GetFocus() == control && IsField(control) ? HandedField{control, false} : HandedField{};
}

LRESULT Dialog::OnMessage(const Message& message)
{
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    switch (message.id) {
    case WM_SETFOCUS:
        return message.window == holdingFocus ? 0 : Window::OnMessage(message);
    case WM_COMMAND:
        // What a field shows where the user did not go is not the user's entry: its rule for leaving must not take it
        // for one, mark it changed or propose from it. What was typed there before has been left once already.
        if (const auto field = reinterpret_cast<HWND>(message.lParam); field && field == handed.field) {
            if (message.Code() == EN_CHANGE) {
                handed.typed = handed.typed || Edit(field).IsModified();
            } else if (message.Code() == EN_KILLFOCUS && !std::exchange(handed, {}).typed) {
                return 0;
            }
        }
        return Window::OnMessage(message);
    case WM_GETDLGCODE:
        // Where a control that was disabled left the focus on the dialog itself, the dialog manager of a dialog that
        // holds this one would take Tab and the arrows past all of its controls to what follows it there.
        return GetFocus() == m_window ? DLGC_WANTTAB | DLGC_WANTARROWS : Window::OnMessage(message);
    case WM_KEYDOWN:
        if (message.wParam == VK_TAB && GetFocus() == m_window) {
            if (const HWND edge = EdgeOfTheTabOrder(m_window, GetKeyState(VK_SHIFT) < 0)) {
                SendMessageW(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edge), TRUE);
            }
            return 0;
        }
        return Window::OnMessage(message);
    case DM_GETDEFID:
        // No dialog here has a default button: a button that acts as one does so while it has the focus, where Enter
        // is its own. The system's dialog would name IDOK, and a field of one line would then, on an Enter that the
        // frame hands it, move to whichever control has that id and press it, or, being that control, press itself
        // again and again.
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_look.font ? m_look.font : GetStockObject(DEFAULT_GUI_FONT));
    case WM_SETFONT:
        m_look.font = reinterpret_cast<HFONT>(message.wParam);
        return 0;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        PaintBackground(dc);
        return TRUE;
    case WM_PARENTNOTIFY:
        if (const WindowHandle child = reinterpret_cast<HWND>(message.lParam);
            LOWORD(message.wParam) == WM_CREATE && child.Parent() == m_window && LayoutOf(child) != Layout::None) {
            AddSubclass(child, KeepChosenText);
        }
        return Window::OnMessage(message);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        const WindowHandle control = reinterpret_cast<HWND>(message.lParam);
        const COLORREF background = BackgroundOf(control);
        SetTextColor(dc, TextOf(control, background));
        SetBkColor(dc, background);
        SetDCBrushColor(dc, background);
        return Reflect(message).value_or(reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH)));
    }
    default:
        return Window::OnMessage(message);
    }
}

void Dialog::PaintBackground(HDC dc) const
{
    Fill(dc, ClientBox(), m_look.background);
    for (const Patch& patch : m_patches) {
        if (patch.child.IsShown()) {
            Fill(dc, patch.child.Bounds(), patch.background);
        }
    }
}

COLORREF Dialog::BackgroundOf(WindowHandle control) const
{
    // An edit field asks only when it takes no input, and then must not look like one that does. Without a frame it
    // reads as a label, and takes the colour of what lies behind it.
    const bool framed =
        (GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 || (control.Style() & WS_BORDER) != 0;
    if (IsField(control) && framed) {
        return m_look.background;
    }
    const Box bounds = control.ScreenBounds();
    COLORREF background = m_look.background;
    for (const Patch& patch : m_patches) {
        const Box area = patch.child.ScreenBounds();
        if (area.Contains(bounds.Centre()) && area.Contains({bounds.x, bounds.y}) && patch.child != control &&
            patch.child.IsShown()) {
            background = patch.background;
        }
    }
    return background;
}

COLORREF Dialog::TextOf(WindowHandle control, COLORREF background) const
{
    // Windows draws the text of a disabled control in its grey, which is made to read on its own colours, not on this
    // dialog's.
    return control.IsEnabled() ? m_look.text : TextOfTheSystemOn(background, GetSysColor(COLOR_GRAYTEXT), m_look.text);
}

void ScrollDialog::SetScrollSize(SIZE content)
{
    m_scroller.ScrollTo({});
    m_scroller.SetContent(content);
}

WindowHandle ScrollDialog::AddControl(const ControlRow& row)
{
    const POINT offset = ScrollOffset();
    return Dialog::AddControl({row.id, row.kind, row.bounds.Shifted(-offset.x, -offset.y), row.text});
}

LRESULT ScrollDialog::OnMessage(const Message& message)
{
    if (m_scroller.Handle(message)) {
        return 0;
    }
    const LRESULT result = Dialog::OnMessage(message);
    // The dialog manager moves the focus with this message, also for Tab, and a control out of sight must come in.
    if (message.id == WM_NEXTDLGCTL) {
        RevealFocus();
    }
    return result;
}

void ScrollDialog::RevealFocus()
{
    const WindowHandle focus = GetFocus();
    if (!IsChild(m_window, focus)) {
        return;
    }
    RECT box = focus.ScreenBounds().Rect();
    constexpr UINT kCorners = 2;
    MapWindowPoints(HWND_DESKTOP, m_window, reinterpret_cast<POINT*>(&box), kCorners);
    m_scroller.Reveal(Box::From(box));
}

} // namespace win
