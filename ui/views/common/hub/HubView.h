#pragma once

#include "ui/views/common/Fitted.h"
#include "ui/views/common/polling/PolledView.h"

/// A button of a hub, and where it leads.
struct HubLink {
    int id;
    const wchar_t* textKey;
    const wchar_t* tipKey;
    int viewId;
    Fitted::Condition shown = Fitted::Always;
    /// The actuators that have another view in the place of the usual one.
    Fitted::Condition diverted = Fitted::Not<Fitted::Always>;
    int otherViewId = 0;
};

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

/// A page that leads to the views of a group: a button for each, with a line that says what it is for.
class CHubView : public CPolledView {
public:
    CHubView(CGlobalSupport& support, const HubPage& page);

    void Activate() override;

private:
    void Build() override;
    /// Lists the links that this actuator has, without gaps.
    void ArrangeLinks();
    void Place(int id, const win::Box& bounds);

    const HubPage& m_page;
};

template <const HubPage& page>
class CHub final : public CHubView {
public:
    explicit CHub(CGlobalSupport& support) : CHubView(support, page) {}
};
