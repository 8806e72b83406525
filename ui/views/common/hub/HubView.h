#pragma once

#include "ui/views/common/hub/LinkPanel.h"
#include "ui/views/common/polling/PolledView.h"

/// All that tells one hub from another.
struct HubPage {
    const wchar_t* titleKey;
    int panelId;
    const wchar_t* panelKey;
    std::span<const HubLink> links;
    int dashboardButton;
    /// Leads to the diagnostics; the hubs at the top have none.
    int backButton = CPageView::kNoId;
    /// Whether the banner shows what the DTM holds until it has been read.
    bool showsKnownStatus = false;
    int bannerTicks = PollOptions().bannerTicks;
};

/// A page that leads to the views of a group.
class CHubView : public CPolledView {
public:
    CHubView(CGlobalSupport& support, const HubPage& page);

    void Activate() override;

private:
    void Build() override;

    const HubPage& m_page;
    CLinkPanel m_links{*this, m_page.panelId, m_page.links};
};

template <const HubPage& page>
class CHub final : public CHubView {
public:
    explicit CHub(CGlobalSupport& support) : CHubView(support, page) {}
};
