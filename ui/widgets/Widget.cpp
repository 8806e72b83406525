#include "ui/widgets/Widget.h"

#include "ui/widgets/drawing/Canvas.h"

namespace {

// Without CS_DBLCLKS, so that the second of two quick clicks is a click too.
constexpr win::WindowClass kWidgetClass{.name = L"Widget", .style = CS_HREDRAW | CS_VREDRAW};

/// Answers WM_GETTEXT.
size_t CopyText(std::wstring_view text, wchar_t* buffer, size_t capacity)
{
    if (!buffer || capacity == 0) {
        return 0;
    }
    const size_t length = text.copy(buffer, capacity - 1);
    buffer[length] = L'\0';
    return length;
}

} // namespace

void CWidget::Create(HWND parent, const win::Box& bounds, int id, std::wstring_view caption)
{
    if (!caption.empty()) {
        m_caption = caption;
    }
    Window::Create(kWidgetClass, parent, {bounds, id, WS_CHILD | WS_VISIBLE | m_style, m_exStyle});
}

LRESULT CWidget::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_PAINT:
        Render(win::PaintDc(m_window));
        return 0;
    case WM_PRINTCLIENT:
        Render(reinterpret_cast<HDC>(message.wParam));
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_ENABLE:
        Invalidate();
        break;
    case WM_SETTEXT:
        if (const std::wstring_view caption = message.lParam ? &message.As<wchar_t>() : L""; caption != m_caption) {
            Update(m_caption, caption);
            OnCaptionChanged();
        }
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(Describe().size());
    case WM_GETTEXT:
        return static_cast<LRESULT>(CopyText(Describe(), reinterpret_cast<wchar_t*>(message.lParam), message.wParam));
    }
    return Window::OnMessage(message);
}

std::wstring CWidget::WordFor(Vacancy vacancy) const
{
    const std::wstring_view key = Theme::KeyFor(vacancy);
    if (key.empty()) {
        return {};
    }
    return m_translator ? m_translator->GetText(key) : std::wstring(key);
}

std::wstring CWidget::WithVacancy(const std::wstring& text, Vacancy vacancy) const
{
    const std::wstring word = WordFor(vacancy);
    if (word.empty()) {
        return text;
    }
    return text.empty() ? word : text + L", " + word;
}

void CWidget::ReleaseMouse() const
{
    if (m_window && GetCapture() == m_window) {
        ReleaseCapture();
    }
}

void CWidget::Render(HDC dc) const
{
    const win::Box client = ClientBox();
    if (client.width > 0 && client.height > 0) {
        CCanvas canvas({client.width, client.height}, Backdrop(dc));
        Paint(canvas);
        canvas.CopyTo(dc);
    }
}

COLORREF CWidget::Backdrop(HDC dc) const
{
    SetBkColor(dc, Theme::kPage);
    Parent().Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), m_window);
    return GetBkColor(dc);
}
