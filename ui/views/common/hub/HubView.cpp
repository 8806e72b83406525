#include "ui/views/common/hub/HubView.h"

CHubView::CHubView(CGlobalSupport& support, const HubPage& page)
    : CPolledView(support, {page.titleKey}, {.bannerTicks = page.bannerTicks}), m_page(page)
{
}

void CHubView::Activate()
{
    CPolledView::Activate();
    m_links.Arrange();
    if (m_page.showsKnownStatus) {
        Banner().UpdateStatusTexts();
    }
}

void CHubView::Build()
{
    m_links.Build(m_page.panelKey);
    if (m_page.backButton != kNoId) {
        AddBackButton(m_page.backButton, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    }
    AddDashboardButton(m_page.dashboardButton);
}
