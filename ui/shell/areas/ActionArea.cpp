#include "ui/shell/areas/ActionArea.h"

#include "platform/window/CallScope.h"
#include "platform/window/DeviceContext.h"
#include "ui/shell/areas/ActiveViewHelp.h"
#include "ui/shell/areas/Bitmaps.h"
#include "ui/toolkit/controls/base/AtlButtonBase.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/widgets/Theme.h"

#include <ranges>

namespace {

constexpr int kHeight = 46;
constexpr int kMargin = 10;
constexpr int kMaximumPictureHeight = kHeight - 2 * kMargin;
constexpr int kPicturePadding = 3;
constexpr SIZE kButtonSize{100, 28};
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;

void MoveTo(win::WindowHandle window, int x, int y)
{
    const win::Box bounds = window.Bounds();
    window.Move({x, y, bounds.width, bounds.height});
}

} // namespace

CActionArea::CActionArea() : Dialog(Theme::DialogLook()) {}

CActionArea::~CActionArea() = default;

int CActionArea::GetHeight() const
{
    return kHeight;
}

bool CActionArea::AddAction(int actionId, const std::wstring& text, ActionAlignment alignment, const RECT& bounds)
{
    if (ButtonOf(actionId)) {
        return false;
    }
    auto button = std::make_shared<CAtlButtonBase>();
    button->Create(m_window, {.bounds = win::Box::From(bounds), .style = kButtonStyle, .text = text});
    m_entries.push_back({actionId, alignment, std::move(button)});
    Layout();
    return true;
}

bool CActionArea::AddActionSized(int actionId, const std::wstring& text, ActionAlignment alignment, bool fit)
{
    const LONG width = std::max(kButtonSize.cx, fit ? win::MeasureText(text, Font()).cx + kMargin : 0);
    return AddAction(actionId, text, alignment, {0, 0, width, kButtonSize.cy});
}

bool CActionArea::SetActionText(const std::wstring& text, int actionId)
{
    return ButtonOf(actionId).SetText(text);
}

void CActionArea::EnableAction(int actionId, bool enable)
{
    ButtonOf(actionId).Enable(enable);
}

void CActionArea::EnableAllActions(bool enable)
{
    for (const ActionEntry& entry : m_entries) {
        entry.button->Enable(enable);
    }
}

bool CActionArea::RemoveAction(int actionId)
{
    const auto entry = std::ranges::find(m_entries, actionId, &ActionEntry::actionId);
    if (entry == m_entries.end()) {
        return false;
    }
    const std::shared_ptr<CAtlButtonBase> button = entry->button;
    m_entries.erase(entry);
    button->Destroy();
    win::CallScope::Retire(button);
    Layout();
    return true;
}

void CActionArea::RemoveAllActions()
{
    while (!m_entries.empty()) {
        RemoveAction(m_entries.back().actionId);
    }
}

bool CActionArea::SetPictureFile(const std::wstring& path)
{
    win::UniqueBitmap bitmap = LoadBitmapFile(path);
    const SIZE size = FitToHeight(BitmapSize(bitmap.get()), kMaximumPictureHeight);
    if (size.cx == 0 || size.cy == 0) {
        return false;
    }
    m_bitmap = std::move(bitmap);
    m_picture = {m_picture.x, m_picture.y, size.cx, size.cy};
    Layout();
    return true;
}

bool CActionArea::SetTitle(const std::wstring& text, const LOGFONTW& font, COLORREF colour)
{
    LOGFONTW fitted = font;
    fitted.lfHeight = kMaximumPictureHeight;
    m_bitmap.reset();
    m_title = text;
    m_titleFont.reset(CreateFontIndirectW(&fitted));
    m_titleColour = colour;
    m_picture.width = text.empty() ? 0 : win::MeasureText(text, m_titleFont.get()).cx + kPicturePadding;
    m_picture.height = kMaximumPictureHeight;
    Layout();
    return true;
}

void CActionArea::ShowHelpIcon(bool show)
{
    m_helpIcon.Show(show);
    Layout();
}

void CActionArea::OnInitDialog()
{
    constexpr win::ControlKind kHiddenIcon = win::kind::kIcon.With(WS_TABSTOP).Without(WS_VISIBLE);
    m_helpIcon = AddControl({0, kHiddenIcon, {0, 0, kLargeHelpIconSize, kLargeHelpIconSize}}).Hwnd();
    m_helpIcon.SetIcon(GetCachedIcon(kLargeHelpIconKey));
}

bool CActionArea::OnCommand(int, UINT code, HWND sender)
{
    if (code != BN_CLICKED || !m_controller) {
        return false;
    }
    if (sender == m_helpIcon) {
        ShowActiveViewHelp(m_controller, 0);
        return true;
    }
    const auto entry = std::ranges::find(m_entries, sender, [](const ActionEntry& e) { return e.button->Hwnd(); });
    if (entry != m_entries.end()) {
        CActionEvent event(entry->actionId);
        m_controller->HandleEvent(event);
    }
    return true;
}

LRESULT CActionArea::OnMessage(const win::Message& message)
{
    if (message.id == WM_PAINT) {
        Paint(win::PaintDc(m_window));
        return 0;
    }
    if (message.id == WM_HELP) {
        ShowActiveViewHelp(m_controller, static_cast<int>(message.As<HELPINFO>().dwContextId));
        return TRUE;
    }
    if (message.id == WM_SETCURSOR && reinterpret_cast<HWND>(message.wParam) == m_helpIcon) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return Dialog::OnMessage(message);
}

win::WindowHandle CActionArea::ButtonOf(int actionId) const
{
    const auto entry = std::ranges::find(m_entries, actionId, &ActionEntry::actionId);
    return entry == m_entries.end() ? nullptr : entry->button->Hwnd();
}

void CActionArea::Layout()
{
    Invalidate();
    const win::Box client = ClientBox();
    if (client.height == 0 || m_entries.empty()) {
        return;
    }
    m_picture.x = m_picture.y = kMargin;
    const int top = client.height / 2 - kButtonSize.cy / 2;

    int right = client.width;
    if (m_helpIcon.IsShown()) {
        right -= kLargeHelpIconSize + kMargin;
        MoveTo(m_helpIcon, right, client.height / 2 - kLargeHelpIconSize / 2);
    }
    for (const ActionEntry& entry : std::views::reverse(m_entries)) {
        if (entry.alignment == ActionAlignment::Right) {
            right -= entry.button->Bounds().width + kMargin;
            MoveTo(*entry.button, right, top);
        }
    }

    const int limit = std::max(right - 2 * kMargin, 0);
    int left = m_picture.width > 0 ? m_picture.Right() + kPicturePadding : 0;
    for (const ActionEntry& entry : m_entries) {
        if (entry.alignment == ActionAlignment::Left) {
            MoveTo(*entry.button, left + kMargin, top);
            left = entry.button->Bounds().Right();
            entry.button->Show(left < limit);
        }
    }
}

void CActionArea::Paint(HDC dc) const
{
    if (m_bitmap) {
        const SIZE size = BitmapSize(m_bitmap.get());
        const win::MemoryDc source(m_bitmap.get());
        SetStretchBltMode(dc, HALFTONE);
        GdiTransparentBlt(dc, m_picture.x, m_picture.y, m_picture.width, m_picture.height, source, 0, 0, size.cx,
                          size.cy, GetPixel(source, 0, 0));
    } else if (!m_title.empty()) {
        const win::Selection font(dc, m_titleFont.get());
        RECT place = m_picture.Rect();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, m_titleColour);
        DrawTextW(dc, m_title.c_str(), -1, &place, DT_SINGLELINE | DT_NOPREFIX);
    }
    win::Fill(dc, {0, 0, ClientBox().width, 1}, Theme::kBorder);
}
