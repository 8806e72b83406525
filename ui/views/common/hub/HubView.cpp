#include "ui/views/common/hub/HubView.h"

#include "ui/widgets/Panel.h"

namespace {

constexpr int kLinkWidth = 280;
constexpr int kLinkHeight = 36;
constexpr int kLinkPitch = kLinkHeight + Theme::kMargin;
/// Added to the id of a button, gives that of the line beside it.
constexpr int kLineIdOffset = 10000;

constexpr win::Box ButtonBox(int row)
{
    const win::Box content = CPanel::ContentOf(Page::kContent);
    return {content.x, content.y + row * kLinkPitch, kLinkWidth, kLinkHeight};
}

constexpr win::Box LineBox(int row)
{
    constexpr int kOffset = kLinkWidth + 2 * Theme::kGap;
    return Page::Cell(ButtonBox(row), kOffset, CPanel::ContentOf(Page::kContent).width - kOffset);
}

} // namespace

CHubView::CHubView(CGlobalSupport& support, const HubPage& page)
    : CPolledView(support, {page.titleKey}, {.bannerTicks = page.bannerTicks}), m_page(page)
{
}

void CHubView::Activate()
{
    CPolledView::Activate();
    ArrangeLinks();
    if (m_page.showsKnownStatus) {
        Banner().UpdateStatusTexts();
    }
}

void CHubView::Build()
{
    AddPanel(Page::kContent, m_page.panelKey, m_page.panelId);
    for (int row = 0; const HubLink& link : m_page.links) {
        AddItem({link.id, win::kind::kButton, ButtonBox(row), link.textKey, link.tipKey});
        AddLabel(LineBox(row++), link.tipKey, link.id + kLineIdOffset);
        OnClick(link.id, [this, &link] { NavigateTo(link.diverted(Device()) ? link.otherViewId : link.viewId); });
    }
    if (m_page.backButton != kNoId) {
        AddBackButton(m_page.backButton, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    }
    AddDashboardButton(m_page.dashboardButton);
}

void CHubView::ArrangeLinks()
{
    int rows = 0;
    for (const HubLink& link : m_page.links) {
        const bool shown = link.shown(Device());
        Item(link.id).Show(shown);
        Item(link.id + kLineIdOffset).Show(shown);
        if (shown) {
            Place(link.id, ButtonBox(rows));
            Place(link.id + kLineIdOffset, LineBox(rows++));
        }
    }
    Place(m_page.panelId, Page::Top(Page::kContent, Theme::kGroupTop + rows * kLinkPitch));
}

void CHubView::Place(int id, const win::Box& bounds)
{
    const POINT offset = ScrollOffset();
    Item(id).Move(bounds.Shifted(-offset.x, -offset.y));
}
