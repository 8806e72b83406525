#include "platform/window/Dialog.h"

#include "platform/com/Error.h"
#include "platform/com/Module.h"
#include "platform/window/CommonControlsScope.h"
#include "platform/window/DeviceContext.h"

#include <algorithm>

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

/// Draws a disabled edit field of one line as the field would, but in the text colour that its parent chose.
void PaintDisabledField(WindowHandle field)
{
    const PaintDc dc(field);
    const auto brush = reinterpret_cast<HBRUSH>(
        field.Parent().Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), field.Hwnd()));
    const RECT client = field.ClientBox().Rect();
    FillRect(dc, &client, brush);
    RECT format{};
    field.Send(EM_GETRECT, 0, &format);
    const Selection font(dc, field.Font());
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = field.Text();
    const DWORD style = field.Style();
    const UINT alignment = style & ES_RIGHT ? DT_RIGHT : style & ES_CENTER ? DT_CENTER : DT_LEFT;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &format, alignment | DT_SINGLELINE | DT_NOPREFIX);
}

/// Windows draws the text of a disabled edit field in its grey, whatever the parent chose.
LRESULT CALLBACK KeepChosenText(HWND field, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (id == WM_PAINT && !IsWindowEnabled(field) && HasOwnDisabledText(field)) {
        PaintDisabledField(field);
        return 0;
    }
    return DefSubclassProc(field, id, wParam, lParam);
}

bool IsField(WindowHandle control)
{
    return (control.Send(WM_GETDLGCODE) & DLGC_HASSETSEL) != 0;
}

/// The dialog that `HoldFocus` is giving the focus.
thread_local HWND holdingFocus = nullptr;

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

void Dialog::HoldFocus(HWND dialog)
{
    holdingFocus = dialog;
    SetFocus(dialog);
    holdingFocus = nullptr;
}

LRESULT Dialog::OnMessage(const Message& message)
{
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    switch (message.id) {
    case WM_SETFOCUS:
        return message.window == holdingFocus ? 0 : Window::OnMessage(message);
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
            LOWORD(message.wParam) == WM_CREATE && child.Parent() == m_window && IsField(child) &&
            (child.Style() & ES_MULTILINE) == 0) {
            SetWindowSubclass(child, KeepChosenText, 0, 0);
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
    // dialog's: where the grey reads worse here and not well, the dialog's text takes its place.
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const double legible = std::min(Contrast(grey, GetSysColor(COLOR_BTNFACE)), kLegibleContrast);
    if (control.IsEnabled() || Contrast(grey, background) < legible) {
        return m_look.text;
    }
    return grey;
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
