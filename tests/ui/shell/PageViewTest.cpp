/*
 * Checks how a page lays itself out as its window changes size. Above its design width the columns
 * share the extra room and right-aligned items follow the edge; at or below that width every item
 * returns to the box it was built with. One page is moved through all sizes in turn, so each step
 * also shows that nothing is left over from the step before.
 */
#include "ui/views/common/page/PageView.h"
#include "tests/ui/shell/ShellHost.h"
#include "ui/widgets/Panel.h"

namespace {

/// A page of two columns of panels, with a field at the right end of a row.
class TwoColumnPage final : public CPageView {
public:
    enum Control { kLeftPanel = 10, kRightPanel, kField, kApply };
    static constexpr win::Box kLeft = Page::Column(Page::kContent, 0, 2);
    static constexpr win::Box kRight = Page::Column(Page::kContent, 1, 2);
    // The cell starts 92 before the right end of the row and is 92 wide, so it ends exactly with
    // the row.
    static constexpr win::Box kFieldBox = Page::Cell(Page::Row(kRight, 0), Page::Row(kRight, 0).width - 92, 92);

    explicit TwoColumnPage(CGlobalSupport& support) : CPageView(support, {L"Title"}) {}

private:
    void Build() override
    {
        AddPanel(kLeft, L"", kLeftPanel);
        AddPanel(kRight, L"", kRightPanel);
        AddItem({kField, win::kind::kEdit, kFieldBox});
        AddActionButtons({{kApply, L"Apply", L"", [] {}}});
    }
};

TEST_F(Shell, PageFillsAWiderWindowAndStaysOnItsGridInANarrowerOne)
{
    Open();
    CGlobalSupport support(dtm.As<IParameterAccess>(), ViewType::Online, *controller.GetTextResource(), L"Test");
    TwoColumnPage page(support);
    page.Create(controller.GetControllerWindow());
    // The button gets its box from AddActionButtons, not from a constant, so it is noted here
    // before the first move.
    const win::Box apply = page.Item(TwoColumnPage::kApply).Bounds();

    constexpr int kHigh = 900;
    for (const int width : {1280, 1101}) {
        page.Move({0, 0, width, kHigh});
        const win::Box right = page.Item(TwoColumnPage::kRightPanel).Bounds();
        const win::Box left = page.Item(TwoColumnPage::kLeftPanel).Bounds();
        EXPECT_EQ(right.Right(), page.ClientBox().width - Theme::kMargin) << width;
        EXPECT_EQ(right.x - left.Right(), Theme::kMargin) << width;
        EXPECT_EQ(page.Item(TwoColumnPage::kField).Bounds().Right(), right.Right() - Theme::kMargin) << width;
        // The field moves with the edge of its panel but is not stretched.
        EXPECT_EQ(page.Item(TwoColumnPage::kField).Bounds().width, TwoColumnPage::kFieldBox.width) << width;
        EXPECT_EQ(page.Item(TwoColumnPage::kApply).Bounds().Right(), right.Right()) << width;
        EXPECT_FALSE(page.Style() & WS_HSCROLL) << width;
    }
    // The suffix gives both values the type long, as a braced list in a range-based for needs a
    // single type.
    for (const int width : {Page::kSize.cx, 700L}) {
        page.Move({0, 0, width, kHigh});
        EXPECT_EQ(page.Item(TwoColumnPage::kLeftPanel).Bounds(), TwoColumnPage::kLeft) << width;
        EXPECT_EQ(page.Item(TwoColumnPage::kRightPanel).Bounds(), TwoColumnPage::kRight) << width;
        EXPECT_EQ(page.Item(TwoColumnPage::kField).Bounds(), TwoColumnPage::kFieldBox) << width;
        EXPECT_EQ(page.Item(TwoColumnPage::kApply).Bounds(), apply) << width;
    }
    // Lower than the page, the vertical bar takes its room from the width, and no horizontal bar comes.
    page.Move({0, 0, 1280, 600});
    EXPECT_TRUE(page.Style() & WS_VSCROLL);
    EXPECT_FALSE(page.Style() & WS_HSCROLL);
    // The client box already leaves out the vertical bar, so the panel has to end a margin before
    // the bar.
    EXPECT_EQ(page.Item(TwoColumnPage::kRightPanel).Bounds().Right(), page.ClientBox().width - Theme::kMargin);
}

} // namespace
