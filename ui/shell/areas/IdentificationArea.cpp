/*
 * Draws and lays out a strip with a picture at each end, three lines of text between them and an
 * optional extra window beside the right-hand picture. The setters store a bitmap, text or window
 * and then call Layout, which places everything anew from the current sizes and repaints. Layout
 * does nothing while there is no window, so a picture may be set early. Clicks on a picture reach
 * the strip as commands and open that picture's link, if the controller permits it.
 */
#include "ui/shell/areas/IdentificationArea.h"

#include "platform/window/DeviceContext.h"
#include "ui/shell/areas/Bitmaps.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/widgets/Theme.h"

#include <shellapi.h>

namespace {

constexpr int kHeight = 70;
constexpr int kMargin = 10;
// 70 less a margin of 10 above and below leaves 50.
constexpr int kMaximumPictureHeight = kHeight - 2 * kMargin;
constexpr int kLineHeight = 15;
constexpr int kLineGap = 4;

/// Plain left-aligned text, in which a tab moves on to the next of the control's standard tab stops.
constexpr win::ControlKind kLine = win::kind::kParagraph;
// SS_NOTIFY makes the static control report clicks; without it OnCommand would get no STN_CLICKED
// and the links would be dead.
constexpr DWORD kPictureStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP;

// Takes the bitmap over and gives back either the same one or a smaller copy, in which case the
// original is freed. A null bitmap measures 0 high and passes straight through.
win::UniqueBitmap Fitted(win::UniqueBitmap bitmap)
{
    const SIZE size = BitmapSize(bitmap.get());
    if (size.cy > kMaximumPictureHeight) {
        return CopyBitmap(bitmap.get(), FitToHeight(size, kMaximumPictureHeight));
    }
    return bitmap;
}

} // namespace

LRESULT CIdentificationArea::Picture::OnMessage(const win::Message& message)
{
    // TRUE ends the handling of the message, so that the default cursor does not replace the hand.
    if (message.id == WM_SETCURSOR && !link.empty()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    if (message.id == WM_PAINT) {
        // Painted here, because a static control may keep a copy of a bitmap that nobody would free.
        const win::PaintDc dc(m_window);
        const SIZE size = BitmapSize(bitmap.get());
        BitBlt(dc, 0, 0, size.cx, size.cy, win::MemoryDc(bitmap.get()), 0, 0, SRCCOPY);
        return 0;
    }
    return Window::OnMessage(message);
}

CIdentificationArea::CIdentificationArea() : Dialog({Theme::Font(), Theme::kSurface, Theme::kText}) {}

int CIdentificationArea::GetHeight() const
{
    return kHeight;
}

bool CIdentificationArea::UpdateUI(NotificationKind kind, const std::wstring& text)
{
    if (m_extraWindow) {
        m_extraWindow->Update(kind, text);
    }
    return false;
}

void CIdentificationArea::SetDevicePicture(HBITMAP bitmap)
{
    if (bitmap) {
        SetPicture(m_device, CopyBitmap(bitmap));
    }
}

void CIdentificationArea::SetDevicePictureResource(WORD resource)
{
    SetPicture(m_device, LoadBitmapResource(resource));
}

void CIdentificationArea::SetDevicePictureFile(const std::wstring& path)
{
    SetPicture(m_device, LoadBitmapFile(path));
}

void CIdentificationArea::SetCompanyLogo(HBITMAP bitmap)
{
    if (bitmap) {
        SetPicture(m_logo, CopyBitmap(bitmap));
    }
}

void CIdentificationArea::SetCompanyLogoResource(WORD resource)
{
    SetPicture(m_logo, LoadBitmapResource(resource));
}

void CIdentificationArea::SetCompanyLogoFile(const std::wstring& path)
{
    SetPicture(m_logo, LoadBitmapFile(path));
}

void CIdentificationArea::SetBackgroundFile(const std::wstring& path)
{
    m_background = Fitted(LoadBitmapFile(path));
    Layout();
}

void CIdentificationArea::SetExtraWindow(std::unique_ptr<IExtraWindow> window)
{
    m_extraWindow = std::move(window);
    // Started before Layout runs, because PlaceExtraWindow asks the window for its handle and
    // width.
    if (m_extraWindow) {
        m_extraWindow->Start();
    }
    ShowExtraWindow(true);
}

void CIdentificationArea::ShowExtraWindow(bool show)
{
    m_extraWindowShown = show;
    Layout();
}

void CIdentificationArea::OnInitDialog()
{
    for (Picture* picture : {&m_device, &m_logo}) {
        picture->Create({.base = L"Static"}, m_window, {.style = kPictureStyle});
    }
    for (const int id : kLineIds) {
        AddControl({id, kLine, {}});
    }
}

bool CIdentificationArea::OnCommand(int, UINT code, HWND sender)
{
    // The link is opened only with a controller present that has private dialogs enabled.
    if (code != STN_CLICKED || !m_controller || !m_controller->IsPrivateDialogEnabled()) {
        return false;
    }
    for (const Picture* picture : {&m_device, &m_logo}) {
        if (sender == picture->Hwnd() && !picture->link.empty()) {
            ShellExecuteW(nullptr, L"open", picture->link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            return true;
        }
    }
    return false;
}

LRESULT CIdentificationArea::OnMessage(const win::Message& message)
{
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    switch (message.id) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        PaintBackground(dc);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        SetTextColor(dc, Theme::kText);
        SetBkMode(dc, TRANSPARENT);
        // The hollow brush leaves the strip's background visible behind the text and the pictures.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    default:
        return Dialog::OnMessage(message);
    }
}

// The width has to be stored before Layout, since PlaceExtraWindow decides from the three widths
// whether the extra window fits.
void CIdentificationArea::SetLine(size_t line, const std::wstring& text)
{
    const win::WindowHandle item = Item(kLineIds[line]);
    item.SetText(text);
    // As one run: a tab counts as the character that it is, not as the room to its tab stop.
    m_lineWidths[line] = win::MeasureText(text, item.Font()).cx;
    Layout();
}

void CIdentificationArea::SetPicture(Picture& picture, win::UniqueBitmap bitmap)
{
    picture.bitmap = Fitted(std::move(bitmap));
    Layout();
}

// With a client width of 600, a device picture 80 wide and a logo 100 wide, the logo starts at 490
// and the text runs from 100 to 480, which is 380 wide. The lines start at heights 10, 29 and 48,
// so the last one ends at 63, inside the 70 of the strip.
void CIdentificationArea::Layout()
{
    if (!Exists()) {
        return;
    }
    const SIZE device = BitmapSize(m_device.bitmap.get());
    const SIZE logo = BitmapSize(m_logo.bitmap.get());
    const int logoLeft = ClientBox().width - logo.cx - kMargin;
    m_device.Move({kMargin, kMargin, device.cx, device.cy});
    m_logo.Move({logoLeft, kMargin, logo.cx, logo.cy});

    win::Box line{device.cx + 2 * kMargin, kMargin, 0, kLineHeight};
    line.width = logoLeft - kMargin - line.x;
    line.width -= PlaceExtraWindow(line.Right(), line.width);
    for (const int id : kLineIds) {
        Item(id).Move(line);
        line.y += kLineHeight + kLineGap;
    }
    // The children are transparent, so the background under them must be erased and they must be
    // drawn again, or old text would show through.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// In a text column 380 wide that ends at 480, an extra window 120 wide goes from 360 to 480. It is
// shown only if the widest line plus 1 is below 260; otherwise it is hidden and the text keeps the
// whole 380.
int CIdentificationArea::PlaceExtraWindow(int right, int textWidth)
{
    if (!m_extraWindow) {
        return 0;
    }
    const win::WindowHandle extra = m_extraWindow->GetWindowHandle();
    const int width = extra.Bounds().width;
    const bool shown = m_extraWindowShown && std::ranges::max(m_lineWidths) + 1 < textWidth - width;
    extra.Move({right - width, 0, width, ClientBox().height});
    extra.Show(shown);
    return shown ? width : 0;
}

void CIdentificationArea::PaintBackground(HDC dc) const
{
    const win::Box client = ClientBox();
    win::Fill(dc, client, Theme::kSurface);
    if (m_background) {
        const SIZE size = BitmapSize(m_background.get());
        SetStretchBltMode(dc, HALFTONE);
        // HALFTONE stretching needs the brush origin set after the mode is chosen, or the brush
        // may be misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, client.width, client.height, win::MemoryDc(m_background.get()), 0, 0, size.cx, size.cy,
                   SRCCOPY);
    }
}
