#include "ui/views/common/page/PageWidening.h"

#include "ui/views/common/page/PageLayout.h"
#include "ui/widgets/Panel.h"

#include <gtest/gtest.h>

namespace win {

void PrintTo(const Box& box, std::ostream* out)
{
    *out << '{' << box.x << ", " << box.y << ", " << box.width << ", " << box.height << '}';
}

} // namespace win

namespace {

using enum Widening;

constexpr int kWide = 1280;
constexpr int kGrowth = kWide - Page::kSize.cx;

/// A form in two columns of panels below a header, as the pages have them: label, field and unit on a row.
struct Form {
    static constexpr win::Box kLeft = Page::Column(Page::kContent, 0, 3);
    static constexpr win::Box kRight = Page::Column(Page::kContent, 1, 3, 2);
    static constexpr win::Box kRow = Page::Row(kLeft, 0);
    static constexpr win::Box kRightRow = Page::Row(kRight, 0);

    std::vector<PageBox> boxes{
        {Page::Cell(Page::kHeader, 0, Page::kTitleWidth)},
        {Page::Cell(Page::kHeader, 600, Page::kHeader.width - 600), KeepsRight},
        {kLeft, Shares},
        {Page::Cell(kRow, 0, 150)},
        {Page::Cell(kRow, kRow.width - 120, 92)},
        {Page::Cell(kRow, kRow.width - 20, 20)},
        {Page::Cell(Page::Row(kLeft, 1), 0, kRow.width)},
        {Page::Cell(Page::Row(kLeft, 2), kRow.width - 120, 92)},
        {Page::Cell(Page::Row(kLeft, 3), 0, kRow.width / 3)},
        {Page::Cell(Page::Row(kLeft, 3), kRow.width / 3, kRow.width / 3)},
        {Page::Cell(Page::Row(kLeft, 3), 2 * kRow.width / 3, kRow.width / 3)},
        {kRight, Shares},
        {Page::Cell(kRightRow, 0, 150)},
        {Page::Cell(kRightRow, 160, 92)},
        {Page::Cell(Page::kButtonRow, 0, Theme::kButtonWidth)},
        {Page::Cell(Page::kButtonRow, Page::kButtonRow.width - Theme::kButtonWidth, Theme::kButtonWidth), KeepsRight},
    };
    enum Index {
        kTitle,
        kBanner,
        kLeftPanel,
        kLabel,
        kField,
        kUnit,
        kLine,
        kAligned,
        kFirstDial,
        kSecondDial,
        kThirdDial,
        kRightPanel,
        kRightLabel,
        kRightField,
        kBack,
        kApply
    };

    std::vector<win::Box> At(int width) const { return Widen(boxes, width); }
};

TEST(PageWidening, AtTheGridsWidthOrBelowNothingMoves)
{
    const Form form;
    for (const int width : {0L, 700L, Page::kSize.cx}) {
        std::vector<win::Box> placed = form.At(width);
        for (std::size_t index = 0; index < placed.size(); ++index) {
            EXPECT_EQ(placed[index], form.boxes[index].bounds) << width << " / " << index;
        }
    }
}

TEST(PageWidening, ColumnsShareTheWidthAndKeepTheirMargins)
{
    const Form form;
    const std::vector<win::Box> placed = form.At(kWide);
    const win::Box left = placed[Form::kLeftPanel];
    const win::Box right = placed[Form::kRightPanel];
    EXPECT_EQ(left.x, Form::kLeft.x);
    EXPECT_EQ(right.Right(), kWide - Theme::kMargin);
    EXPECT_EQ(right.x - left.Right(), Theme::kMargin);
    // One column of three, against two.
    EXPECT_NEAR(2 * left.width + Theme::kMargin, right.width, 2);
}

TEST(PageWidening, FieldsKeepTheirSizeAndTheirPlaceInTheColumn)
{
    const Form form;
    const std::vector<win::Box> placed = form.At(kWide);
    const int columnGrowth = placed[Form::kLeftPanel].width - Form::kLeft.width;

    // A label stays with its field and unit, though they reach the right edge of the panel, and so does a field that
    // stands in their column.
    for (const auto box : {Form::kLabel, Form::kField, Form::kUnit, Form::kAligned}) {
        EXPECT_EQ(placed[box], form.boxes[box].bounds) << box;
    }
    // A row of like controls from the left edge to the right one keeps its spacing at the left.
    for (const auto dial : {Form::kFirstDial, Form::kSecondDial, Form::kThirdDial}) {
        EXPECT_EQ(placed[dial], form.boxes[dial].bounds) << dial;
    }
    // A line across the panel widens with it.
    EXPECT_EQ(placed[Form::kLine].width, form.boxes[Form::kLine].bounds.width + columnGrowth);
    // A field beside its label moves with its panel and keeps its size.
    const int rightShift = placed[Form::kRightPanel].x - Form::kRight.x;
    EXPECT_EQ(placed[Form::kRightLabel], form.boxes[Form::kRightLabel].bounds.Shifted(rightShift, 0));
    EXPECT_EQ(placed[Form::kRightField], form.boxes[Form::kRightField].bounds.Shifted(rightShift, 0));
}

/// Fixed boxes on lines of a panel, and whether they keep their distance from its right edge rather than its left one.
struct Lines {
    const char* name;
    std::vector<win::Box> boxes;
    bool right = false;
};

/// A label above a thermometer above its display, in one of two columns of a panel.
std::vector<win::Box> Thermometer(const win::Box& panel, int column)
{
    const win::Box area = Page::Column(CPanel::ContentOf(panel), column, 2);
    return {Page::Top(area, Theme::kFieldHeight),
            {area.x, area.y + 30, area.width, 150},
            {area.x, area.y + 190, area.width, Theme::kFieldHeight}};
}

TEST(PageWidening, TheFixedBoxesOfALineMoveAsOneRow)
{
    // A panel whose both edges move on a wide page.
    constexpr win::Box kPanel = Page::Column(Page::kContent, 1, 3);
    constexpr win::Box kRow = Page::Row(kPanel, 0);
    constexpr win::Box kNext = Page::Row(kPanel, 1);
    constexpr int kEnd = kRow.width;
    constexpr int kLike = (kEnd - 2 * Theme::kMargin) / 3;
    std::vector<win::Box> thermometers = Thermometer(kPanel, 0);
    std::ranges::copy(Thermometer(kPanel, 1), std::back_inserter(thermometers));
    const std::vector<Lines> cases{
        {"like boxes a margin apart from one edge to the other",
         {Page::Cell(kRow, 0, kLike), Page::Cell(kRow, kLike + Theme::kMargin, kLike),
          Page::Cell(kRow, kEnd - kLike, kLike)}},
        {"a mark, its words and a check box at the right edge",
         {Page::Cell(kRow, 0, Theme::kIconSize), Page::Cell(kRow, Theme::kIconSize + Theme::kGap, 60),
          Page::Cell(kRow, kEnd / 2, kEnd - kEnd / 2)}},
        {"a label, its field and its unit",
         {Page::Cell(kRow, 0, 150), Page::Cell(kRow, kEnd - 120, 92), Page::Cell(kRow, kEnd - 20, 20)}},
        {"a column of fields, one of them with no label",
         {Page::Cell(kRow, 0, 150), Page::Cell(kRow, kEnd - 120, 92), Page::Cell(kNext, kEnd - 120, 92),
          Page::Cell(kNext, kEnd - 20, 20)}},
        {"two thermometers under their labels", thermometers},
        {"a field and its unit at the right edge",
         {Page::Cell(kRow, kEnd - 120, 92), Page::Cell(kRow, kEnd - 20, 20)},
         true},
    };
    for (const Lines& lines : cases) {
        std::vector<PageBox> boxes{{kPanel, Shares}};
        std::ranges::transform(lines.boxes, std::back_inserter(boxes),
                               [](const win::Box& box) { return PageBox{box}; });
        const std::vector<win::Box> placed = Widen(boxes, kWide);
        const int shift = lines.right ? placed[0].Right() - kPanel.Right() : placed[0].x - kPanel.x;
        ASSERT_GT(placed[0].width, kPanel.width);
        for (std::size_t index = 1; index < boxes.size(); ++index) {
            EXPECT_EQ(placed[index], boxes[index].bounds.Shifted(shift, 0)) << lines.name << " / " << index;
        }
    }
}

TEST(PageWidening, AColumnStaysAColumnWhateverStandsInIt)
{
    // A panel at the right of the page, whose both edges move: label, field and unit on a row, and above them a check
    // box without a label in the field's place, which reaches the right edge of the panel.
    constexpr win::Box kPanel = Page::Column(Page::kContent, 1, 2);
    constexpr win::Box kFirst = Page::Row(kPanel, 0);
    constexpr win::Box kSecond = Page::Row(kPanel, 1);
    constexpr int kField = 184;
    const std::vector<PageBox> boxes{
        {kPanel, Shares},
        {Page::Cell(kFirst, kField, kFirst.width - kField)},
        {Page::Cell(kSecond, 0, 170)},
        {Page::Cell(kSecond, kField, 88)},
        {Page::Cell(kSecond, kField + 96, 40)},
    };
    for (const int width : {kWide, 1920 - 280, 2560 - 280}) {
        const std::vector<win::Box> placed = Widen(boxes, width);
        const int shift = placed[0].x - kPanel.x;
        ASSERT_GT(placed[0].width, kPanel.width);
        for (std::size_t index = 1; index < boxes.size(); ++index) {
            EXPECT_EQ(placed[index], boxes[index].bounds.Shifted(shift, 0)) << width << " / " << index;
        }
    }
}

TEST(PageWidening, TheBoxesOfAColumnMoveByOneShift)
{
    // On the page, a plot of two thirds of the width and a lamp beside it. Under them a column starts at the lamp's
    // place: a label with nothing to its left, and a field under a second plot at the same place.
    const win::Box plot = Page::Top(Page::Column(Page::kContent, 0, 3, 2), 200);
    const win::Box beside = Page::Column(Page::kContent, 2, 3);
    const win::Box lamp = Page::Cell(Page::Line(beside, 0), 0, Theme::kFieldHeight);
    const win::Box label = Page::Cell(Page::Line(Page::Below(plot), 0), beside.x - Page::kContent.x, 120);
    const win::Box chart = Page::Top(Page::Below(Page::Line(Page::Below(plot), 0), beside), 150);
    const win::Box field = Page::Cell(Page::Line(Page::Below(chart), 0), beside.x - Page::kContent.x, 92);
    struct Case {
        const char* name;
        std::vector<PageBox> boxes;
    };
    const Case cases[] = {
        {"a label under the lamp beside a plot", {{plot, Shares}, {lamp}, {label}}},
        {"a field under a plot that shares the width", {{chart, Shares}, {field}}},
        {"both", {{plot, Shares}, {lamp}, {label}, {chart, Shares}, {field}}},
    };
    for (const int width : {kWide, 1920 - 280, 2560 - 280}) {
        // Where a box that shares the width puts the column's place, and the plot's right edge with it.
        const PageBox alone[] = {{chart, Shares}};
        const int shift = Widen(alone, width)[0].x - chart.x;
        for (const Case& layout : cases) {
            const std::vector<win::Box> placed = Widen(layout.boxes, width);
            for (std::size_t index = 0; index < placed.size(); ++index) {
                if (layout.boxes[index].widening == Keeps) {
                    EXPECT_EQ(placed[index].x - layout.boxes[index].bounds.x, shift)
                        << layout.name << " at " << width << " / " << index;
                }
            }
        }
    }
}

TEST(PageWidening, ABoxAtTheLeftEdgeKeepsItsPlaceThoughARowUnderItReachesPastABoxThatWidens)
{
    // On the page a label at the left edge, a box that shares the width and a button beside it; on the next line boxes
    // at the label's place and at the button's. The lower row starts where both do, yet the label must not follow the
    // button over the box that widens.
    const win::Box first = Page::Line(Page::kContent, 0);
    const win::Box second = Page::Line(Page::kContent, 1);
    const std::vector<PageBox> boxes{
        {Page::Cell(first, 0, 120)}, {Page::Cell(first, 278, 420), Shares}, {Page::Cell(first, 738, 100)},
        {Page::Cell(second, 0, 92)}, {Page::Cell(second, 738, 92)},
    };
    enum { kLabel, kShared, kButton, kUnder };
    const auto overlap = [](const win::Box& one, const win::Box& other) {
        return one.x < other.Right() && other.x < one.Right() && one.y < other.Bottom() && other.y < one.Bottom();
    };
    for (const int width : {kWide, 1920 - 280, 2560 - 280}) {
        const std::vector<win::Box> placed = Widen(boxes, width);
        ASSERT_GT(placed[kShared].width, boxes[kShared].bounds.width);
        EXPECT_EQ(placed[kLabel], boxes[kLabel].bounds) << width;
        EXPECT_EQ(placed[kUnder], boxes[kUnder].bounds) << width;
        EXPECT_EQ(placed[kButton].x - placed[kShared].Right(), boxes[kButton].bounds.x - boxes[kShared].bounds.Right())
            << width;
        for (std::size_t one = 0; one < placed.size(); ++one) {
            for (std::size_t other = 0; other < one; ++other) {
                EXPECT_FALSE(overlap(placed[one], placed[other])) << width << " / " << one << " / " << other;
            }
        }
    }
}

TEST(PageWidening, BoxesThatShareTheWidthAndOnePlaceArePlacedAlike)
{
    // A hidden link and the shown one that has moved up into its place, in a panel.
    constexpr win::Box kPanel = Page::kContent;
    const win::Box link = Page::Column(CPanel::ContentOf(kPanel), 1, 3);
    const win::Box row{link.x, link.y, link.width, 36};
    const std::vector<PageBox> boxes{{kPanel, Shares}, {row, Shares}, {row, Shares}};
    const std::vector<PageBox> alone{{kPanel, Shares}, {row, Shares}};
    for (const int width : {kWide, 1920 - 280, 2560 - 280}) {
        const std::vector<win::Box> placed = Widen(boxes, width);
        EXPECT_EQ(placed[1], Widen(alone, width)[1]) << width;
        EXPECT_EQ(placed[2], placed[1]) << width;
    }
}

TEST(PageWidening, HeaderAndButtonRowKeepTheirEnds)
{
    const Form form;
    const std::vector<win::Box> placed = form.At(kWide);
    EXPECT_EQ(placed[Form::kTitle], form.boxes[Form::kTitle].bounds);
    EXPECT_EQ(placed[Form::kBack], form.boxes[Form::kBack].bounds);
    EXPECT_EQ(placed[Form::kBanner], form.boxes[Form::kBanner].bounds.Shifted(kGrowth, 0));
    EXPECT_EQ(placed[Form::kApply], form.boxes[Form::kApply].bounds.Shifted(kGrowth, 0));
}

TEST(PageWidening, WhatStandsBesideAPlotMovesAsItsEdgeDoes)
{
    const win::Box plot = Page::Column(Page::kContent, 0, 3, 2);
    const win::Box led = Page::Cell(Page::Row(Page::Column(Page::kContent, 2, 3), 0), 0, Theme::kFieldHeight);
    const std::vector<PageBox> boxes{{plot, Shares}, {led}};
    const std::vector<win::Box> placed = Widen(boxes, kWide);
    EXPECT_EQ(placed[1], led.Shifted(placed[0].Right() - plot.Right(), 0));
    EXPECT_EQ(placed[1].width, led.width);
}

TEST(PageWidening, BoxesThatWereApartStayApartAtAnyWidth)
{
    const Form form;
    const auto overlap = [](const win::Box& one, const win::Box& other) {
        return one.x < other.Right() && other.x < one.Right() && one.y < other.Bottom() && other.y < one.Bottom();
    };
    for (int width = Page::kSize.cx; width <= 2 * Page::kSize.cx; width += 37) {
        const std::vector<win::Box> placed = form.At(width);
        for (std::size_t one = 0; one < placed.size(); ++one) {
            EXPECT_LE(placed[one].Right(), width - Theme::kMargin) << width << " / " << one;
            for (std::size_t other = 0; other < one; ++other) {
                EXPECT_EQ(overlap(placed[one], placed[other]),
                          overlap(form.boxes[one].bounds, form.boxes[other].bounds))
                    << width << " / " << one << " / " << other;
            }
        }
    }
}

} // namespace
