#include "ui/views/common/hub/LinkPanel.h"

#include "ui/widgets/Panel.h"

namespace {

constexpr int kColumns = 3;
constexpr int kLinkHeight = 36;
constexpr int kLinkPitch = kLinkHeight + Theme::kMargin;

/// The place of the button that is listed at `index`, counted in reading order.
constexpr win::Box ButtonBox(int index)
{
    const win::Box content = CPanel::ContentOf(Page::kContent);
    const win::Box row{content.x, content.y + index / kColumns * kLinkPitch, content.width, kLinkHeight};
    return Page::Column(row, index % kColumns, kColumns);
}

constexpr int RowsFor(int links)
{
    return (links + kColumns - 1) / kColumns;
}

} // namespace

void CLinkPanel::Build(const wchar_t* titleKey) const
{
    m_view.AddPanel(Page::kContent, titleKey, m_id);
    for (int index = 0; const HubLink& link : m_links) {
        m_view.AddItem({link.id, win::kind::kButton, ButtonBox(index++), link.textKey, link.tipKey});
        // On a wider page the columns widen alike, and the rows stay whole.
        m_view.ShareWidth(link.id);
        m_view.OnClick(link.id, [&view = m_view, &link] {
            const int target = link.diverted(view.Device()) ? link.otherViewId : link.viewId;
            if (target != HubLink::kNowhere) {
                view.NavigateTo(target);
            }
        });
    }
}

void CLinkPanel::Arrange() const
{
    int shown = 0;
    const DeviceFacts device = m_view.Device();
    for (const HubLink& link : m_links) {
        const bool fitted = link.shown(device);
        m_view.Item(link.id).Show(fitted);
        if (fitted) {
            m_view.Place(link.id, ButtonBox(shown++));
        }
    }
    m_view.Place(m_id, Page::Top(Page::kContent, Theme::kGroupTop + RowsFor(shown) * kLinkPitch));
}
