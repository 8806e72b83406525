#include "ui/views/common/page/PageWidening.h"

#include "ui/views/common/page/PageLayout.h"

#include <algorithm>
#include <optional>
#include <ranges>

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

/// The edge of what holds it that a column of fixed boxes keeps its distance from. One that stands at neither keeps its
/// place from the left one.
enum class Edge { None, Left, Right };

/// Rows of fixed boxes that stand in one column, one above the other, and so move by one shift.
struct Column {
    std::vector<std::size_t> rows;
    Edge edge = Edge::None;
    /// A box that shares the width and stands in the column: the column moves as its left edge does.
    std::optional<std::size_t> leader;
};

/// Places the boxes that share the width first, the largest first, so that what holds a box is placed before it, and
/// then every column of rows of fixed boxes as one.
class Widener {
public:
    Widener(std::span<const PageBox> boxes, int width)
        : m_boxes(boxes), m_wide{0, 0, width, Page::kSize.cy}, m_placed(boxes.size()), m_holders(boxes.size())
    {
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            m_holders[index] = HolderOf(index);
        }
        FindRows();
        FindColumns();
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
        std::vector<int> shifts;
        std::ranges::transform(m_columns, std::back_inserter(shifts),
                               [&](const Column& column) { return ShiftOfColumn(column); });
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
            return bounds.Shifted(shifts[m_columnOf[row]], 0);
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

    /// Rows stand in one column where a box of one starts at the place of a box of the other, whatever their kinds and
    /// widths: a field, a check box in its place, the words under it. A column keeps to the left edge where one of its
    /// boxes stands at it, or else to the right edge where one stands at that.
    void FindColumns()
    {
        m_columnOf.assign(m_rows.size(), kNoRow);
        for (std::size_t first = 0; first < m_rows.size(); ++first) {
            if (m_columnOf[first] != kNoRow) {
                continue;
            }
            const int number = static_cast<int>(m_columns.size());
            Column& column = m_columns.emplace_back(Column{{first}});
            m_columnOf[first] = number;
            for (std::size_t next = 0; next < column.rows.size(); ++next) {
                for (std::size_t row = 0; row < m_rows.size(); ++row) {
                    if (m_columnOf[row] == kNoRow && InAColumn(m_rows[column.rows[next]], m_rows[row]) &&
                        std::ranges::none_of(column.rows, [&](std::size_t in) { return Parted(in, row); })) {
                        m_columnOf[row] = number;
                        column.rows.push_back(row);
                    }
                }
            }
            const auto any = [&](bool (Widener::*at)(std::size_t) const) {
                return std::ranges::any_of(column.rows, [&](std::size_t row) {
                    return std::ranges::any_of(m_rows[row], [&](std::size_t index) { return (this->*at)(index); });
                });
            };
            column.edge = any(&Widener::AtLeft) ? Edge::Left : any(&Widener::AtRight) ? Edge::Right : Edge::None;
            column.leader = LeaderOf(column);
        }
    }

    /// Rows that must move apart never stand in one column, though a row under both starts at the place of each: two
    /// on one line with a box that shares the width between them, or one at the left edge and one that follows such a
    /// box. A column that joined them would carry the one at the edge over the box that widens.
    bool Parted(std::size_t one, std::size_t other) const
    {
        const auto follows = [&](std::size_t row) {
            return std::ranges::any_of(m_rows[row], [&](std::size_t index) { return FollowsShared(index); });
        };
        const auto atLeft = [&](std::size_t row) {
            return std::ranges::any_of(m_rows[row], [&](std::size_t index) { return AtLeft(index); });
        };
        const bool apart = std::ranges::any_of(m_rows[one], [&](std::size_t first) {
            return std::ranges::any_of(m_rows[other], [&](std::size_t second) {
                return m_holders[first] == m_holders[second] &&
                       OnOneLine(m_boxes[first].bounds, m_boxes[second].bounds) && !OnOneRow(first, second);
            });
        });
        return apart || (atLeft(one) && follows(other)) || (follows(one) && atLeft(other));
    }

    /// Whether a box that shares the width stands before this one on its line.
    bool FollowsShared(std::size_t index) const
    {
        const win::Box& bounds = m_boxes[index].bounds;
        return std::ranges::any_of(std::views::iota(std::size_t{0}, m_boxes.size()), [&](std::size_t other) {
            return IsNeighbour(index, other, Widening::Shares) && m_boxes[other].bounds.Right() <= bounds.x;
        });
    }

    bool InAColumn(std::span<const std::size_t> one, std::span<const std::size_t> other) const
    {
        return std::ranges::any_of(one, [&](std::size_t first) {
            return std::ranges::any_of(other, [&](std::size_t second) { return InAColumn(first, second); });
        });
    }

    bool InAColumn(std::size_t one, std::size_t other) const
    {
        const win::Box& first = m_boxes[one].bounds;
        const win::Box& second = m_boxes[other].bounds;
        return m_holders[one] == m_holders[other] && first.x == second.x && !OnOneLine(first, second);
    }

    std::optional<std::size_t> LeaderOf(const Column& column) const
    {
        for (const std::size_t row : column.rows) {
            for (const std::size_t index : m_rows[row]) {
                for (std::size_t other = 0; other < m_boxes.size(); ++other) {
                    if (m_boxes[other].widening == Widening::Shares && InAColumn(index, other)) {
                        return other;
                    }
                }
            }
        }
        return std::nullopt;
    }

    /// That of the box that leads the column, or of the edge that it keeps to, or else that of the row that must move
    /// the most, so that none of them comes too close to what widens beside it. No row of a column at the left edge
    /// follows a box that widens (see Parted).
    int ShiftOfColumn(const Column& column) const
    {
        if (column.leader) {
            return m_placed[*column.leader].x - m_boxes[*column.leader].bounds.x;
        }
        const int holder = m_holders[m_rows[column.rows.front()].front()];
        const Span before = Inside(Before(holder));
        const Span after = Inside(After(holder));
        if (column.edge == Edge::Left) {
            return after.left - before.left;
        }
        if (column.edge == Edge::Right) {
            return after.right - before.right;
        }
        const auto shiftOfRow = [&](std::size_t row) {
            const std::size_t first = *std::ranges::min_element(
                m_rows[row], std::ranges::less{}, [&](std::size_t index) { return m_boxes[index].bounds.x; });
            return ShiftBeside(first, after.left - before.left);
        };
        return std::ranges::max(column.rows | std::views::transform(shiftOfRow));
    }

    /// A box to the right of one that widens moves with that one's right edge, so that the two stay apart.
    int ShiftBeside(std::size_t index, int shift) const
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
    /// The columns of rows, and the column of each row.
    std::vector<Column> m_columns;
    std::vector<int> m_columnOf;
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
