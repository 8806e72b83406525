#include "ui/views/common/page/PageWidening.h"

#include "ui/views/common/page/PageLayout.h"

#include <algorithm>
#include <numeric>

namespace {

/// Closer than this to an edge of what holds it, a box stands at that edge.
constexpr int kAtEdge = Theme::kGap;
/// Neighbours on a line that are no further apart than this belong together: a label, its field and its unit.
constexpr int kTogether = Theme::kMargin;
/// What holds the boxes that no panel holds.
constexpr int kPage = -1;

constexpr bool Holds(const win::Box& outer, const win::Box& inner)
{
    return outer.x <= inner.x && inner.Right() <= outer.Right() && outer.y <= inner.y &&
           inner.Bottom() <= outer.Bottom();
}

constexpr bool OnOneLine(const win::Box& one, const win::Box& other)
{
    return one.y < other.Bottom() && other.y < one.Bottom();
}

constexpr long long Area(const win::Box& box)
{
    return static_cast<long long>(box.width) * box.height;
}

/// The left and right end of what a box lays out inside its margins.
struct Span {
    int left;
    int right;
};

constexpr Span Inside(const win::Box& box)
{
    return {box.x + Theme::kMargin, box.Right() - Theme::kMargin};
}

/// Places the boxes that share the width first, the largest first, so that what holds a box is placed before it.
class Widener {
public:
    Widener(std::span<const PageBox> boxes, int width)
        : m_boxes(boxes), m_wide{0, 0, width, Page::kSize.cy}, m_placed(boxes.size()), m_holders(boxes.size())
    {
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            m_holders[index] = HolderOf(index);
        }
        m_followsRight = FollowersOfTheRightEdge();
    }

    std::vector<win::Box> Place() &&
    {
        std::vector<std::size_t> order(m_boxes.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, [&](std::size_t one, std::size_t other) {
            const auto rank = [&](std::size_t index) {
                return m_boxes[index].widening == Widening::Shares ? Area(m_boxes[index].bounds) : -1;
            };
            return rank(one) > rank(other);
        });
        for (const std::size_t index : order) {
            m_placed[index] = m_boxes[index].widening == Widening::Shares ? Shared(index) : Kept(index);
        }
        return std::move(m_placed);
    }

private:
    /// The smallest box that shares the width and holds this one; among equals the one made first holds.
    int HolderOf(std::size_t index) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        int holder = kPage;
        for (std::size_t other = 0; other < m_boxes.size(); ++other) {
            const win::Box& around = m_boxes[other].bounds;
            const bool larger = Area(around) > Area(bounds) || (Area(around) == Area(bounds) && other < index);
            if (other != index && m_boxes[other].widening == Widening::Shares && larger && Holds(around, bounds) &&
                (holder == kPage || Area(around) <= Area(m_boxes[holder].bounds))) {
                holder = static_cast<int>(other);
            }
        }
        return holder;
    }

    win::Box Before(int holder) const { return holder == kPage ? kGrid : m_boxes[holder].bounds; }
    win::Box After(int holder) const { return holder == kPage ? m_wide : m_placed[holder]; }

    /// Columns keep the margins between them: a box is stretched together with the margin that follows it.
    win::Box Shared(std::size_t index) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        const Span before = Inside(Before(m_holders[index]));
        const Span after = Inside(After(m_holders[index]));
        const auto place = [&](int x) {
            return after.left + MulDiv(x - before.left, after.right + Theme::kMargin - after.left,
                                       before.right + Theme::kMargin - before.left);
        };
        const int left = place(bounds.x);
        const int right = place(bounds.Right() + Theme::kMargin) - Theme::kMargin;
        return {left, bounds.y, std::max(bounds.width, right - left), bounds.height};
    }

    win::Box Kept(std::size_t index) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        if (m_boxes[index].widening == Widening::KeepsRight) {
            return bounds.Shifted(m_wide.width - kGrid.width, 0);
        }
        const Span before = Inside(Before(m_holders[index]));
        const Span after = Inside(After(m_holders[index]));
        if (AtLeft(index) && AtRight(index)) {
            const int left = bounds.x + after.left - before.left;
            return {left, bounds.y, bounds.Right() + after.right - before.right - left, bounds.height};
        }
        if (m_followsRight[index]) {
            return bounds.Shifted(after.right - before.right, 0);
        }
        return bounds.Shifted(ShiftOfColumn(index, after.left - before.left), 0);
    }

    bool AtLeft(std::size_t index) const
    {
        return m_boxes[index].bounds.x <= Inside(Before(m_holders[index])).left + kAtEdge;
    }

    bool AtRight(std::size_t index) const
    {
        return m_boxes[index].bounds.Right() >= Inside(Before(m_holders[index])).right - kAtEdge;
    }

    /// Which boxes keep their distance from the right edge of what holds them: those at that edge, and with them
    /// what stands to their right, the neighbours to their left that belong to them, and the fields of their column;
    /// none at the left edge, and none of a row of like controls that starts there, so that the row keeps its spacing.
    std::vector<bool> FollowersOfTheRightEdge() const
    {
        std::vector<bool> follows(m_boxes.size());
        for (std::size_t index = 0; index < m_boxes.size(); ++index) {
            follows[index] = IsKept(index) && !AtLeft(index) && AtRight(index);
        }
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t index = 0; index < m_boxes.size(); ++index) {
                for (std::size_t other = 0; other < m_boxes.size() && !follows[index]; ++other) {
                    if (follows[other] && IsKept(index) && !AtLeft(index) && TakesAlong(other, index)) {
                        follows[index] = grown = true;
                    }
                }
            }
        }
        const std::vector<bool> anchored = AnchoredAtTheLeft();
        for (std::size_t index = 0; index < m_boxes.size(); ++index) {
            follows[index] = follows[index] && !anchored[index];
        }
        return follows;
    }

    /// The boxes at the left edge of what holds them, and the like boxes in a row with them.
    std::vector<bool> AnchoredAtTheLeft() const
    {
        std::vector<bool> anchored(m_boxes.size());
        for (std::size_t index = 0; index < m_boxes.size(); ++index) {
            anchored[index] = IsKept(index) && AtLeft(index);
        }
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t index = 0; index < m_boxes.size(); ++index) {
                for (std::size_t other = 0; other < m_boxes.size() && !anchored[index]; ++other) {
                    if (anchored[other] && IsKept(index) && InARow(other, index)) {
                        anchored[index] = grown = true;
                    }
                }
            }
        }
        return anchored;
    }

    /// Boxes of one size side by side, from one top and no further apart than neighbours are: dials, lamps, buttons.
    bool InARow(std::size_t one, std::size_t other) const
    {
        const win::Box& first = m_boxes[one].bounds;
        const win::Box& second = m_boxes[other].bounds;
        const int apart = std::max(first.x, second.x) - std::min(first.Right(), second.Right());
        return m_holders[one] == m_holders[other] && first.y == second.y && first.width == second.width &&
               first.height == second.height && apart >= 0 && apart <= Theme::kGap;
    }

    bool TakesAlong(std::size_t follower, std::size_t index) const
    {
        const win::Box& leader = m_boxes[follower].bounds;
        const win::Box& bounds = m_boxes[index].bounds;
        if (m_holders[follower] != m_holders[index]) {
            return false;
        }
        if (!OnOneLine(leader, bounds)) {
            // A column of like fields: a hint that happens to start where a field does is not one of them.
            return bounds.x == leader.x && bounds.width == leader.width;
        }
        // What belongs together stands on one row, from one top: a list below a hint does not belong to it.
        const bool together = bounds.y == leader.y && leader.x - bounds.Right() <= kTogether;
        return bounds.x >= leader.Right() || (leader.x >= bounds.Right() && together);
    }

    bool IsKept(std::size_t index) const { return m_boxes[index].widening == Widening::Keeps; }

    /// A box to the right of one that widens moves with that one's right edge, so that the two stay apart.
    int ShiftOfColumn(std::size_t index, int shift) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        int nearest = bounds.x;
        for (std::size_t other = 0; other < m_boxes.size(); ++other) {
            const win::Box& before = m_boxes[other].bounds;
            if (IsNeighbour(index, other, Widening::Shares) && before.Right() <= bounds.x &&
                (nearest == bounds.x || before.Right() > nearest)) {
                nearest = before.Right();
                shift = m_placed[other].Right() - before.Right();
            }
        }
        return shift;
    }

    bool IsNeighbour(std::size_t index, std::size_t other, Widening widening) const
    {
        return other != index && m_boxes[other].widening == widening && m_holders[other] == m_holders[index] &&
               OnOneLine(m_boxes[index].bounds, m_boxes[other].bounds);
    }

    static constexpr win::Box kGrid{0, 0, Page::kSize.cx, Page::kSize.cy};

    std::span<const PageBox> m_boxes;
    win::Box m_wide;
    std::vector<win::Box> m_placed;
    std::vector<int> m_holders;
    std::vector<bool> m_followsRight;
};

} // namespace

std::vector<win::Box> Widen(std::span<const PageBox> boxes, int width)
{
    if (width <= Page::kSize.cx) {
        std::vector<win::Box> placed;
        std::ranges::transform(boxes, std::back_inserter(placed), &PageBox::bounds);
        return placed;
    }
    return Widener(boxes, width).Place();
}
