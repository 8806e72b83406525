#pragma once

#include "ui/views/common/Fitted.h"
#include "ui/views/common/page/PageView.h"

/// A button of a hub, and where it leads.
struct HubLink {
    /// Of a button that leads nowhere: a click on it does nothing.
    static constexpr int kNowhere = 0;

    int id;
    const wchar_t* textKey;
    /// Says what the view is for.
    const wchar_t* tipKey;
    int viewId;
    Fitted::Condition shown = Fitted::Always;
    /// The actuators that have another view in the place of the usual one.
    Fitted::Condition diverted = Fitted::Not<Fitted::Always>;
    int otherViewId = 0;
};

/// The content of a hub: a button for each view of a group, in rows of equal buttons.
class CLinkPanel {
public:
    CLinkPanel(CPageView& view, int id, std::span<const HubLink> links) : m_view(view), m_id(id), m_links(links) {}

    void Build(const wchar_t* titleKey) const;
    /// Lists the links that this actuator has, without gaps.
    void Arrange() const;

private:
    CPageView& m_view;
    int m_id;
    std::span<const HubLink> m_links;
};
