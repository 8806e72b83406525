#include "ui/toolkit/controls/FdtCaptionControl.h"

#include "platform/window/DeviceContext.h"
#include "ui/toolkit/utilities/SystemAccess.h"

#include <algorithm>

namespace {

constexpr SIZE kCaptionSize{400, 20};
constexpr win::ControlKind kCaption{WC_STATICW, WS_VISIBLE | WS_CLIPCHILDREN | SS_ENDELLIPSIS};
constexpr int kLineInset = 2;

win::UniqueFont MakeBold(HFONT font)
{
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    description.lfWeight = FW_BOLD;
    return win::UniqueFont(CreateFontIndirectW(&description));
}

} // namespace

LRESULT CSeparator::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_PAINT:
        Paint(win::PaintDc(Hwnd()));
        return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(message.wParam));
        return 0;
    default:
        return Window::OnMessage(message);
    }
}

void CSeparator::Paint(HDC dc) const
{
    const win::Box client = ClientBox();
    const win::Box line{kLineInset, (client.height - 1) / 2, std::max(0, client.width - 2 * kLineInset), 1};
    win::Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    win::Fill(dc, line, GetSysColor(COLOR_BTNSHADOW));
    win::Fill(dc, line.Shifted(0, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

CFdtCaptionControl::CFdtCaptionControl(const ControlContext& context) : CFdtControlBase(context, kCaptionSize) {}

void CFdtCaptionControl::Create()
{
    CreateChild(m_caption, kCaption, {0, 0, GetControlSize().cx, GetControlSize().cy});
    m_font = MakeBold(DefaultGuiFont());
    m_caption.SetFont(m_font.get());
    m_separator.Create({.base = WC_STATICW}, m_caption, {});
}

void CFdtCaptionControl::SetLabel(const std::wstring& label)
{
    m_caption.SetText(label);
    PlaceSeparator();
}

void CFdtCaptionControl::SetLayoutWidth(int width)
{
    if (width <= m_layoutWidth) {
        return;
    }
    m_layoutWidth = width;
    win::Box bounds = m_caption.Bounds();
    bounds.width = std::max(bounds.width, width);
    m_caption.Move(bounds);
    PlaceSeparator();
}

void CFdtCaptionControl::PlaceSeparator()
{
    const std::wstring caption = m_caption.Text();
    const int left = caption.empty() ? 0 : GetTextWidth(m_caption, caption + L' ', m_caption.Font());
    m_separator.Move({left, 0, std::max(0, m_layoutWidth - left), m_caption.ClientBox().height});
    m_separator.Invalidate();
}
