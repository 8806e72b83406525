#include "ui/shell/views/TabbedControl.h"

#include "ui/widgets/Theme.h"

#include <commctrl.h>

namespace {

constexpr int kMargin = 3;
constexpr int kHeaderExtra = 5;

/// The theme's font, turned to run along tabs at the side.
win::UniqueFont TabFont(DWORD style)
{
    constexpr LONG kUpwards = 900;
    constexpr LONG kDownwards = 2700;
    LOGFONTW font{};
    GetObjectW(Theme::Font(), sizeof font, &font);
    if (style & TCS_VERTICAL) {
        font.lfEscapement = font.lfOrientation = style & TCS_RIGHT ? kDownwards : kUpwards;
    }
    return win::UniqueFont(CreateFontIndirectW(&font));
}

void Present(win::WindowHandle page, bool inFront)
{
    page.Enable(inFront);
    page.Show(inFront);
}

} // namespace

void CTabbedControl::Create(HWND parent, DWORD style)
{
    Window::Create({.base = WC_TABCONTROLW}, parent,
                   {.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | style});
    m_font = TabFont(style);
    SetFont(m_font.get());
}

void CTabbedControl::AddPage(const std::wstring& label, std::unique_ptr<IApplicationView> page)
{
    Present(page->GetWindowHandle(), false);
    m_pages.push_back(std::move(page));
    const TCITEMW tab{.mask = TCIF_TEXT, .pszText = const_cast<wchar_t*>(label.c_str())};
    if (Send(TCM_INSERTITEMW, m_pages.size() - 1, &tab) >= 0 && m_pages.size() == 1) {
        SelectPage(0);
    }
}

void CTabbedControl::SelectPage(int index)
{
    if (index < 0 || index >= std::ssize(m_pages) || m_pages[index].get() == m_current) {
        return;
    }
    const HWND previous = m_current ? m_current->GetWindowHandle() : nullptr;
    const bool hadFocus = previous && IsChild(previous, GetFocus());
    Present(previous, false);

    m_current = m_pages[index].get();
    const HWND page = m_current->GetWindowHandle();
    Send(TCM_SETCURSEL, index);
    Present(page, true);
    if (hadFocus) {
        const HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
        SetFocus(first ? first : m_window);
    }
    PlaceCurrentPage();
}

LRESULT CTabbedControl::OnMessage(const win::Message& message)
{
    const LRESULT result = Window::OnMessage(message);
    if (message.id == WM_WINDOWPOSCHANGED) {
        PlaceCurrentPage();
    }
    return result;
}

win::Reply CTabbedControl::OnReflected(const win::Message& message)
{
    if (message.id != WM_NOTIFY || message.As<NMHDR>().code != TCN_SELCHANGE) {
        return {};
    }
    IApplicationView* previous = m_current;
    SelectPage(static_cast<int>(Send(TCM_GETCURSEL)));
    m_handler.OnTabChanged(m_current, previous);
    return 0;
}

RECT CTabbedControl::DisplayRectangle() const
{
    const win::Box client = ClientBox();
    if (client.width <= 0 || client.height <= 0) {
        return client.Rect();
    }
    RECT firstTab{};
    Send(TCM_GETITEMRECT, 0, &firstTab);
    const win::Box tab = win::Box::From(firstTab);
    const int rows = static_cast<int>(Send(TCM_GETROWCOUNT));
    const bool vertical = Style() & TCS_VERTICAL;
    const bool farSide = Style() & TCS_BOTTOM; // The same bit as TCS_RIGHT.
    const int header = rows * (vertical ? tab.width : tab.height) + kHeaderExtra - kMargin;

    RECT display = client.Inset(kMargin, kMargin).Rect();
    if (farSide) {
        (vertical ? display.right : display.bottom) -= header;
    } else {
        (vertical ? display.left : display.top) += header;
    }
    return display;
}

void CTabbedControl::PlaceCurrentPage() const
{
    if (m_current) {
        const win::Box place = win::Box::From(DisplayRectangle());
        // In front of the strip, whose body would otherwise cover it.
        SetWindowPos(m_current->GetWindowHandle(), HWND_TOP, place.x, place.y, place.width, place.height,
                     SWP_NOACTIVATE);
    }
}
