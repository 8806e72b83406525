/*
 * Wraps the Windows toolbar control and keeps a map from command to tip and kind beside it. The
 * Add methods turn an icon or bitmap into an index in the image list, and AddButton then records
 * the button and sends it to the control. Clicks come back through OnReflected, which consults the
 * map and passes an event to the controller. The control's hot item doubles as the keyboard
 * position: OnMessage sets and clears it with the focus, and OnCustomDraw marks it. Create must
 * come before buttons are added, because it makes both the window and the image list.
 */
#include "ui/shell/areas/ToolbarArea.h"

#include "platform/window/DeviceContext.h"
#include "platform/window/ole/ControlKeys.h"
#include "ui/shell/areas/Bitmaps.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/widgets/Theme.h"

namespace {

constexpr int kHeight = 28;
constexpr SIZE kImageSize{16, 15};
constexpr SIZE kButtonSize{30, kHeight - 2};
constexpr size_t kLongestTip = 255;
// For iString, where 0 would mean the first string of the toolbar's own list.
constexpr INT_PTR kNoLabel = -1;
constexpr unsigned kDisabledButtonText = 27;

// The dots come on top of the limit: a tip of 255 characters stays whole, one of 300 becomes 258
// long.
std::wstring Shortened(const std::wstring& tip)
{
    return tip.size() > kLongestTip ? tip.substr(0, kLongestTip) + L"..." : tip;
}

} // namespace

// The CCS styles keep the control from sizing and aligning itself, so its place is left to whoever
// moves it. The map is cleared because a new window starts without buttons.
void CToolbarArea::Create(HWND parent)
{
    // A tab stop, so that its buttons can be reached without the mouse: the arrow keys then pick one.
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | TBSTYLE_TOOLTIPS |
                             TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    Window::Create({.base = TOOLBARCLASSNAMEW}, parent, {.style = kStyle, .exStyle = WS_EX_CONTROLPARENT});
    m_buttons.clear();
    m_images = CreateImageList(kImageSize);
    // The control needs the structure's size before the first button is added, as it tells the
    // version of TBBUTTON by it.
    Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    Send(TB_SETIMAGELIST, 0, m_images.get());
    Send(TB_SETINDENT, Theme::kGap / 2);
}

int CToolbarArea::GetHeight() const
{
    return kHeight;
}

void CToolbarArea::AddIconButton(int command, HICON icon, ToolButtonKind kind, const std::wstring& tip)
{
    if (Exists() && icon) {
        // Index -1 appends. The list copies the picture, so the icon remains the caller's to
        // destroy.
        AddButton(command, ImageList_ReplaceIcon(m_images.get(), -1, icon), kind, tip);
    }
}

void CToolbarArea::AddResourceButton(int command, WORD bitmap, ToolButtonKind kind, const std::wstring& tip)
{
    AddBitmapButton(command, LoadBitmapResource(bitmap, kImageSize), kind, tip);
}

void CToolbarArea::AddFileButton(int command, const std::wstring& path, ToolButtonKind kind, const std::wstring& tip)
{
    AddBitmapButton(command, LoadBitmapFile(path, kImageSize), kind, tip);
}

// Leaves no entry in the map and has no command of its own, so RemoveButton cannot take it out.
void CToolbarArea::AddSeparator()
{
    const TBBUTTON separator{.iBitmap = -1, .fsStyle = BTNS_SEP, .iString = kNoLabel};
    Send(TB_ADDBUTTONSW, 1, &separator);
}

// The map decides whether there is anything to delete, so an unknown command is ignored. The
// picture stays in the image list: removing it would shift the indexes that later buttons use.
void CToolbarArea::RemoveButton(int command)
{
    if (m_buttons.erase(command)) {
        Send(TB_DELETEBUTTON, Send(TB_COMMANDTOINDEX, command));
    }
}

void CToolbarArea::EnableButton(int command, bool enable)
{
    Send(TB_ENABLEBUTTON, command, enable);
}

// False means that the command is no button here, and the request is untouched. A disabled button
// gives one common text instead of its own tip.
bool CToolbarArea::GetToolTipText(int command, NMTTDISPINFOW& request)
{
    const auto button = m_buttons.find(command);
    if (button == m_buttons.end()) {
        return false;
    }
    if (Send(TB_ISBUTTONENABLED, command)) {
        m_tipText = button->second.tip;
    } else {
        m_tipText = m_texts ? m_texts->GetText(kDisabledButtonText) : L"";
    }
    // The request receives only a pointer, so the text lives in a member until the next call
    // replaces it. The null hinst marks it as a string rather than a resource.
    request.lpszText = m_tipText.data();
    request.hinst = nullptr;
    return true;
}

LRESULT CToolbarArea::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_GETDLGCODE:
        // Enter and Space press the hot button, with Ctrl or without.
        return win::AskForKeys(message, Default(message) | DLGC_WANTARROWS, {VK_RETURN, VK_SPACE});
    // A hot item that is already there is kept; -1 from the control means that there is none, and
    // the first button is taken.
    case WM_SETFOCUS:
        // The button that the keys work is the hot one, which shows the focus.
        if (Send(TB_GETHOTITEM) < 0) {
            Send(TB_SETHOTITEM, 0);
        }
        break;
    case WM_KILLFOCUS:
        Send(TB_SETHOTITEM, static_cast<WPARAM>(-1));
        break;
    }
    if (message.id == WM_ERASEBKGND) {
        const auto dc = reinterpret_cast<HDC>(message.wParam);
        const win::Box client = ClientBox();
        win::Fill(dc, client, Theme::kPage);
        win::Fill(dc, {0, client.height - 1, client.width, 1}, Theme::kBorder);
        // TRUE tells Windows that the background is done. The border is the lowest pixel row, row
        // 27 at a height of 28.
        return TRUE;
    }
    return Window::OnMessage(message);
}

win::Reply CToolbarArea::OnReflected(const win::Message& message)
{
    if (message.id == WM_NOTIFY && message.As<NMHDR>().code == NM_CUSTOMDRAW) {
        return OnCustomDraw(message.As<NMTBCUSTOMDRAW>().nmcd);
    }
    if (message.id != WM_COMMAND || message.Code() != BN_CLICKED || !m_controller) {
        return {};
    }
    // Only the low word holds the command, so commands have to fit into 16 bits.
    const int command = LOWORD(message.wParam);
    CActionEvent event(command);
    // The control flips a check button before it sends the command, hence the reversed answer:
    // checked now means Unchecked before. Plain buttons send no state.
    if (const auto button = m_buttons.find(command); button != m_buttons.end() && button->second.isCheck) {
        // The event tells what the button was before the click.
        event.SetState(Send(TB_ISBUTTONCHECKED, command) ? ButtonState::Unchecked : ButtonState::Checked);
    }
    m_controller->HandleEvent(event);
    return 0;
}

/// A hot button looks much as a checked one does, so the one that the keys work has the focus drawn round it too.
LRESULT CToolbarArea::OnCustomDraw(const NMCUSTOMDRAW& draw) const
{
    // Each stage must ask for the next one: without the first two answers the control would never
    // report that an item has been painted.
    switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        // dwItemSpec is a command while the hot item is an index, so the command is converted
        // before the two are compared.
        if (HasFocus() && Send(TB_COMMANDTOINDEX, draw.dwItemSpec) == Send(TB_GETHOTITEM)) {
            constexpr int kInset = 3;
            RECT inside = draw.rc;
            InflateRect(&inside, -kInset, -kInset);
            DrawFocusRect(draw.hdc, &inside);
        }
        break;
    }
    return CDRF_DODEFAULT;
}

void CToolbarArea::AddBitmapButton(int command, const win::UniqueBitmap& bitmap, ToolButtonKind kind,
                                   const std::wstring& tip)
{
    if (Exists() && bitmap) {
        // Black is the mask colour, so black pixels of the bitmap are not drawn as part of the
        // picture.
        AddButton(command, ImageList_AddMasked(m_images.get(), bitmap.get(), RGB(0, 0, 0)), kind, tip);
    }
}

// A negative index means that the image list did not take the picture; the button is then neither
// recorded nor shown. Checked gives a check button that is enabled and pressed, Unchecked one that
// is enabled only, and Disabled a plain button that EnableButton can wake later.
void CToolbarArea::AddButton(int command, int image, ToolButtonKind kind, const std::wstring& tip)
{
    if (image < 0) {
        return;
    }
    const bool isCheck = kind == ToolButtonKind::Checked || kind == ToolButtonKind::Unchecked;
    TBBUTTON button{.iBitmap = image, .idCommand = command, .iString = kNoLabel};
    button.fsStyle = isCheck ? BTNS_CHECK : BTNS_BUTTON;
    button.fsState = (kind == ToolButtonKind::Disabled ? 0 : TBSTATE_ENABLED) |
                     (kind == ToolButtonKind::Checked ? TBSTATE_CHECKED : 0);
    m_buttons[command] = {Shortened(tip), isCheck};
    Send(TB_ADDBUTTONSW, 1, &button);
    Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(kButtonSize.cx, kButtonSize.cy));
}
