#include "ui/views/common/page/PageWidening.h"

#include "ui/views/common/page/PageLayout.h"

#include <algorithm>

namespace {

/// Closer than this to an edge of what holds it, a box stands at that edge.
constexpr int kAtEdge = Theme::kGap;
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

/// The edge of what holds it that a row of fixed boxes keeps its distance from. One that stands at neither keeps its
/// place from the left one, unless a column gives it the right one.
enum class Edge { None, Left, Right };

/// Places the boxes that share the width first, the largest first, so that what holds a box is placed before it, and
/// then every row of fixed boxes as one.
class Widener {
public:
    Widener(std::span<const PageBox> boxes, int width)
        : m_boxes(boxes), m_wide{0, 0, width, Page::kSize.cy}, m_placed(boxes.size()), m_holders(boxes.size())
    {
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            m_holders[index] = HolderOf(index);
        }
        FindRows();
        m_edges = EdgesOfRows();
    }

    std::vector<win::Box> Place() &&
    {
        std::vector<std::size_t> shared;
        for (std::size_t index = 0; index < m_boxes.size(); ++index) {
            if (m_boxes[index].widening == Widening::Shares) {
                shared.push_back(index);
            }
        }
        std::ranges::stable_sort(shared, std::ranges::greater{},
                                 [&](std::size_t index) { return Area(m_boxes[index].bounds); });
        for (const std::size_t index : shared) {
            m_placed[index] = Shared(index);
        }
        std::vector<int> shifts(m_rows.size());
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            shifts[row] = ShiftOfRow(row);
        }
        for (std::size_t index = 0; index < m_boxes.size(); ++index) {
            if (m_boxes[index].widening != Widening::Shares) {
                m_placed[index] = Kept(index, shifts);
            }
        }
        return std::move(m_placed);
    }

private:
    /// The smallest box that shares the width and holds this one. A box of the same place and size holds nothing of
    /// it, such as a link that is hidden where a shown one has moved up: the two are placed alike.
    int HolderOf(std::size_t index) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        int holder = kPage;
        for (std::size_t other = 0; other < m_boxes.size(); ++other) {
            const win::Box& around = m_boxes[other].bounds;
            const bool larger = Area(around) > Area(bounds);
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

    win::Box Kept(std::size_t index, std::span<const int> shifts) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        if (m_boxes[index].widening == Widening::KeepsRight) {
            return bounds.Shifted(m_wide.width - kGrid.width, 0);
        }
        if (const int row = m_rowOf[index]; row != kNoRow) {
            return bounds.Shifted(shifts[row], 0);
        }
        const Span before = Inside(Before(m_holders[index]));
        const Span after = Inside(After(m_holders[index]));
        const int left = bounds.x + after.left - before.left;
        return {left, bounds.y, bounds.Right() + after.right - before.right - left, bounds.height};
    }

    bool AtLeft(std::size_t index) const
    {
        return m_boxes[index].bounds.x <= Inside(Before(m_holders[index])).left + kAtEdge;
    }

    bool AtRight(std::size_t index) const
    {
        return m_boxes[index].bounds.Right() >= Inside(Before(m_holders[index])).right - kAtEdge;
    }

    /// A fixed box that reaches across what holds it widens with it; every other one stands in a row.
    bool InARow(std::size_t index) const
    {
        return m_boxes[index].widening == Widening::Keeps && !(AtLeft(index) && AtRight(index));
    }

    /// The fixed boxes of one line in what holds them move as one row, so that a label stays with its field and the
    /// controls of a row keep their spacing: all that stand on the line, near or far, but for those parted by a box
    /// that shares the width, which moves between them.
    void FindRows()
    {
        m_rowOf.assign(m_boxes.size(), kNoRow);
        for (std::size_t first = 0; first < m_boxes.size(); ++first) {
            if (!InARow(first) || m_rowOf[first] != kNoRow) {
                continue;
            }
            const int row = static_cast<int>(m_rows.size());
            std::vector<std::size_t>& members = m_rows.emplace_back(1, first);
            m_rowOf[first] = row;
            for (std::size_t next = 0; next < members.size(); ++next) {
                for (std::size_t other = 0; other < m_boxes.size(); ++other) {
                    if (m_rowOf[other] == kNoRow && InARow(other) && OnOneRow(members[next], other)) {
                        m_rowOf[other] = row;
                        members.push_back(other);
                    }
                }
            }
        }
    }

    bool OnOneRow(std::size_t one, std::size_t other) const
    {
        const win::Box& first = m_boxes[one].bounds;
        const win::Box& second = m_boxes[other].bounds;
        if (m_holders[one] != m_holders[other] || !OnOneLine(first, second)) {
            return false;
        }
        for (std::size_t between = 0; between < m_boxes.size(); ++between) {
            const win::Box& parting = m_boxes[between].bounds;
            if (IsNeighbour(one, between, Widening::Shares) && IsNeighbour(other, between, Widening::Shares) &&
                std::min(first.Right(), second.Right()) <= parting.x &&
                parting.Right() <= std::max(first.x, second.x)) {
                return false;
            }
        }
        return true;
    }

    /// A row keeps to the left edge where one of its boxes stands at it, or else to the right edge where one stands
    /// at that. The rows of a column keep to one edge, the left one first, so that the column stays aligned.
    std::vector<Edge> EdgesOfRows() const
    {
        std::vector<Edge> edges(m_rows.size(), Edge::None);
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            const auto any = [&](bool (Widener::*at)(std::size_t) const) {
                return std::ranges::any_of(m_rows[row], [&](std::size_t index) { return (this->*at)(index); });
            };
            edges[row] = any(&Widener::AtLeft) ? Edge::Left : any(&Widener::AtRight) ? Edge::Right : Edge::None;
        }
        Spread(edges, Edge::Left);
        Spread(edges, Edge::Right);
        return edges;
    }

    /// Gives the edge of a row to the rows that share a column with it, and that keep to no edge or, for the left one,
    /// to the other.
    void Spread(std::vector<Edge>& edges, Edge edge) const
    {
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t index = 0; index < m_boxes.size(); ++index) {
                for (std::size_t other = 0; other < m_boxes.size(); ++other) {
                    const int from = m_rowOf[other];
                    const int to = m_rowOf[index];
                    if (from != kNoRow && to != kNoRow && edges[from] == edge && edges[to] != edge &&
                        (edge == Edge::Left || edges[to] == Edge::None) && InAColumn(index, other)) {
                        edges[to] = edge;
                        grown = true;
                    }
                }
            }
        }
    }

    /// Boxes that start at one place in what holds them, one above the other, whatever their kind and width: a field,
    /// a check box in its place, the words under it.
    bool InAColumn(std::size_t one, std::size_t other) const
    {
        const win::Box& first = m_boxes[one].bounds;
        const win::Box& second = m_boxes[other].bounds;
        return m_holders[one] == m_holders[other] && first.x == second.x && !OnOneLine(first, second);
    }

    int ShiftOfRow(std::size_t row) const
    {
        const std::vector<std::size_t>& members = m_rows[row];
        const int holder = m_holders[members.front()];
        const Span before = Inside(Before(holder));
        const Span after = Inside(After(holder));
        if (m_edges[row] == Edge::Right) {
            return after.right - before.right;
        }
        const std::size_t first = *std::ranges::min_element(members, std::ranges::less{},
                                                            [&](std::size_t index) { return m_boxes[index].bounds.x; });
        return ShiftOfColumn(first, after.left - before.left);
    }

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
    static constexpr int kNoRow = -1;

    std::span<const PageBox> m_boxes;
    win::Box m_wide;
    std::vector<win::Box> m_placed;
    std::vector<int> m_holders;
    /// The fixed boxes of each row, and the row of each box.
    std::vector<std::vector<std::size_t>> m_rows;
    std::vector<int> m_rowOf;
    std::vector<Edge> m_edges;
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
