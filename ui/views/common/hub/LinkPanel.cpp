#include "ui/views/common/hub/LinkPanel.h"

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
    // Short of the panel's right edge: a line that reached it would keep to that edge on a wider page, away from its
    // button.
    constexpr int kShortOfTheEdge = 2 * Theme::kGap;
    return Page::Cell(ButtonBox(row), kOffset, CPanel::ContentOf(Page::kContent).width - kOffset - kShortOfTheEdge);
}

} // namespace

void CLinkPanel::Build(const wchar_t* titleKey) const
{
    m_view.AddPanel(Page::kContent, titleKey, m_id);
    for (int row = 0; const HubLink& link : m_links) {
        m_view.AddItem({link.id, win::kind::kButton, ButtonBox(row), link.textKey, link.tipKey});
        m_view.AddLabel(LineBox(row++), link.lineKey, link.id + kLineIdOffset);
        m_view.OnClick(link.id, [&view = m_view, &link] {
            view.NavigateTo(link.diverted(view.Device()) ? link.otherViewId : link.viewId);
        });
    }
}

void CLinkPanel::Arrange() const
{
    int rows = 0;
    for (const HubLink& link : m_links) {
        const bool shown = link.shown(m_view.Device());
        m_view.Item(link.id).Show(shown);
        m_view.Item(link.id + kLineIdOffset).Show(shown);
        if (shown) {
            m_view.Place(link.id, ButtonBox(rows));
            m_view.Place(link.id + kLineIdOffset, LineBox(rows++));
        }
    }
    m_view.Place(m_id, Page::Top(Page::kContent, Theme::kGroupTop + rows * kLinkPitch));
}
