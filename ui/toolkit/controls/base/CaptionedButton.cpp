#include "ui/toolkit/controls/base/CaptionedButton.h"

#include "platform/window/Controls.h"
#include "ui/toolkit/utilities/SystemAccess.h"

namespace {

/// What the tick or the dot takes of the button's width.
constexpr int kMarkWidth = 16;

} // namespace

CCaptionedButton::CCaptionedButton(std::wstring caption, std::function<void()> onClick)
    : m_caption(std::move(caption)), m_onClick(std::move(onClick))
{
}

void CCaptionedButton::Create(HWND parent, const win::Box& bounds, DWORD style)
{
    // Created first, the caption lies above the button, which does not paint over it.
    m_captionWindow.Create({.base = WC_STATICW}, parent,
                           {.style = WS_CHILD | WS_CLIPCHILDREN | SS_NOTIFY | SS_CENTERIMAGE, .text = m_caption});
    Window::Create({.base = WC_BUTTONW}, parent,
                   {bounds, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | style, 0, m_caption});
    m_captionWindow.SetFont(DefaultGuiFont());
    SetFont(DefaultGuiFont());
    PlaceCaption();
}

void CCaptionedButton::EnableInput(bool enable)
{
    if (enable == IsEnabled()) {
        return;
    }
    Enable(enable);
    SetText(enable ? m_caption : L"");
    m_captionWindow.Show(!enable);
}

bool CCaptionedButton::IsChecked() const
{
    return win::Button(Hwnd()).IsChecked();
}

void CCaptionedButton::SetChecked(bool checked) const
{
    win::Button(Hwnd()).SetChecked(checked);
}

LRESULT CCaptionedButton::OnMessage(const win::Message& message)
{
    if (message.id == WM_MOVE) {
        PlaceCaption();
    }
    return Window::OnMessage(message);
}

win::Reply CCaptionedButton::OnReflected(const win::Message& message)
{
    if (message.id != WM_COMMAND || message.Code() != BN_CLICKED) {
        return {};
    }
    m_onClick();
    return 0;
}

void CCaptionedButton::PlaceCaption() const
{
    const win::Box button = Bounds();
    m_captionWindow.Move({button.x + kMarkWidth, button.y, button.width - kMarkWidth, button.height});
}
