#include "ui/toolkit/layout/LayoutManagers.h"

#include "ui/toolkit/host/IApplicationView.h"

#include "platform/window/WindowClass.h"

#include <algorithm>

namespace {

constexpr LONG kMargin = 8;
constexpr LONG kGap = 8;
constexpr LONG kColumnGap = 32;
constexpr int kDividerWidth = 1;

void Move(ILayoutItem& item, LONG x, LONG y)
{
    item.MoveTo(x, y);
    item.OnMoved();
}

void Grow(SIZE& content, POINT position, SIZE size)
{
    content.cx = std::max(content.cx, position.x + size.cx);
    content.cy = std::max(content.cy, position.y + size.cy);
}

} // namespace

void CLayoutManagerBase::AddItem(ILayoutItem* item)
{
    if (item) {
        m_items.push_back(item);
    }
}

void CLayoutManagerBase::Arrange()
{
    const SIZE content = Place(m_items);
    if (m_view) {
        m_view->SetContentSize(content);
    }
}

SIZE CSingleColumnLayout::Place(const std::vector<ILayoutItem*>& items)
{
    SIZE content{kMargin, kMargin};
    POINT previousTopRight{};
    LONG rowHeight = 0;
    int rowGroup = ILayoutItem::kNoGroup;

    for (ILayoutItem* item : items) {
        const SIZE size = item->GetSize();
        const bool beside = rowGroup != ILayoutItem::kNoGroup && item->GetGroupType() == rowGroup;
        const POINT position = beside ? POINT{previousTopRight.x + kGap, previousTopRight.y}
                                      : POINT{kMargin, previousTopRight.y + rowHeight + kGap};
        Grow(content, position, size);
        Move(*item, position.x, position.y);

        const POINT reached = item->GetPosition();
        previousTopRight = {reached.x + size.cx, reached.y};
        rowHeight = beside ? std::max(rowHeight, size.cy) : size.cy;
        rowGroup = item->GetGroupType();
    }
    for (ILayoutItem* item : items) {
        item->SetLayoutWidth(content.cx);
    }
    return content;
}

SIZE CDoubleColumnLayout::Place(const std::vector<ILayoutItem*>& items)
{
    LONG leftEnd = kMargin;
    for (const ILayoutItem* item : items) {
        if (item->GetColumn() == 0) {
            leftEnd = std::max(leftEnd, kMargin + item->GetSize().cx);
        }
    }

    const LONG rightStart = leftEnd + kColumnGap;
    LONG contentWidth = kMargin;
    LONG leftY = kMargin;
    LONG rightY = kMargin;
    for (ILayoutItem* item : items) {
        if (item->GetNewRow()) {
            leftY = rightY = std::max(leftY, rightY);
        }
        const SIZE size = item->GetSize();
        if (item->GetColumn() == 0) {
            Move(*item, kMargin, leftY);
            leftY += size.cy + kGap;
        } else {
            Move(*item, rightStart, rightY);
            rightY += size.cy + kGap;
            contentWidth = std::max(contentWidth, rightStart + size.cx);
        }
    }

    const LONG bottom = std::max(leftY, rightY);
    if (m_showDivider) {
        PlaceDivider(leftEnd + kColumnGap / 2, bottom);
    }
    return {contentWidth, bottom};
}

void CDoubleColumnLayout::PlaceDivider(int x, int bottom)
{
    if (!m_divider && GetViewLayout()) {
        m_divider = win::CreateNativeWindow(L"Static", GetViewLayout()->GetWindowHandle(),
                                            {.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_ETCHEDVERT});
    }
    MoveWindow(m_divider, x, kMargin, kDividerWidth, bottom - kMargin, TRUE);
}

SIZE CDummyLayout::Place(const std::vector<ILayoutItem*>& items)
{
    for (const ILayoutItem* item : items) {
        Grow(m_content, item->GetPosition(), item->GetSize());
    }
    return m_content;
}

std::unique_ptr<ILayoutManager>
CLayoutManagerFactory::CreateLayoutManager(std::wstring_view name, IApplicationViewLayout* view, bool verticalDivider)
{
    std::unique_ptr<ILayoutManager> manager;
    if (name == L"SingleColumnLayout") {
        manager = std::make_unique<CSingleColumnLayout>();
    } else if (name == kDefaultLayout) {
        manager = std::make_unique<CDummyLayout>();
    } else if (name == L"DoubleColumnLayout") {
        auto columns = std::make_unique<CDoubleColumnLayout>();
        columns->SetVerticalDivider(verticalDivider);
        manager = std::move(columns);
    } else {
        return nullptr;
    }
    manager->SetViewLayout(view);
    return manager;
}
