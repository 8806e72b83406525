#include "ui/widgets/Panel.h"

#include "ui/widgets/drawing/Canvas.h"

namespace {

using win::UniqueRegion;

UniqueRegion RegionOf(const win::Box& box)
{
    return UniqueRegion(CreateRectRgn(box.x, box.y, box.Right(), box.Bottom()));
}

} // namespace

void CPanel::Paint(CCanvas& canvas) const
{
    const win::Box bounds = canvas.Bounds();
    canvas.Card(bounds, Theme::kSurface, Theme::kBorder);
    if (!Caption().empty()) {
        const win::Box band{0, 0, bounds.width, Theme::kGroupHeader};
        canvas.Clip(band);
        const bool vacant = m_vacancy != Vacancy::None;
        canvas.Card(bounds, vacant ? Theme::Vacant(Theme::kHeader) : Theme::kHeader, Theme::kBorder);
        const win::Box title = band.Inset(Theme::kMargin, 0);
        canvas.Text(Caption(), title,
                    {Theme::Typeface::Strong, IsEnabled() && !vacant ? Theme::kText : Theme::kVacantText});
        if (vacant) {
            canvas.Text(WordFor(m_vacancy), title, {Theme::Typeface::Small, Theme::kVacancyWord, Align::Right});
        }
    }
}

LRESULT CPanel::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_NCHITTEST:
        // The title band takes the mouse, for the panel's tooltip.
        return Caption().empty() ? HTTRANSPARENT : HTCLIENT;
    case WM_PRINTCLIENT: {
        // Printing knows nothing of the window's region.
        const auto dc = reinterpret_cast<HDC>(message.wParam);
        const win::Box opening = Opening();
        const int saved = SaveDC(dc);
        ExcludeClipRect(dc, opening.x, opening.y, opening.Right(), opening.Bottom());
        CWidget::OnMessage(message);
        RestoreDC(dc, saved);
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        // The system repaints only what the region covered, but the dialog's background changes within it too.
        RedrawWindow(Parent(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    }
    return CWidget::OnMessage(message);
}

void CPanel::OnCreate()
{
    if (auto* dialog = dynamic_cast<win::Dialog*>(FromHandle(Parent()))) {
        dialog->SetBackgroundWithin(m_window, Theme::kSurface);
    }
}

void CPanel::OnSize()
{
    UniqueRegion frame = RegionOf(ClientBox());
    CombineRgn(frame.get(), frame.get(), RegionOf(Opening()).get(), RGN_DIFF);
    if (SetWindowRgn(m_window, frame.get(), TRUE)) {
        // The window owns it now.
        // NOLINTNEXTLINE(bugprone-unused-return-value): the pointer is the window's to free.
        frame.release();
    }
}

win::Box CPanel::Opening() const
{
    const win::Box inner = ClientBox().Inset(Theme::kCornerRadius, Theme::kCornerRadius);
    const int top = Caption().empty() ? inner.y : Theme::kGroupHeader;
    return {inner.x, top, inner.width, inner.Bottom() - top};
}
