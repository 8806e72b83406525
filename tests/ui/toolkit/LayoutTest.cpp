/*
 * Checks how a layout in XML becomes views, controls and navigation entries, and where the layout
 * managers place the controls. Most tests pass a piece of XML to the host, then read positions,
 * content size and child windows back from the view it made. Several give malformed numbers, names
 * or XML on purpose, to pin down which of them are tolerated, ignored or refused. Expected
 * coordinates are in pixels and follow from the sizes that the items are given.
 */
#include "platform/xml/Document.h"
#include "tests/support/CreationContexts.h"
#include "tests/ui/toolkit/host/Sampler.h"
#include "ui/toolkit/controls/FdtButtonControl.h"
#include "ui/toolkit/controls/base/InputControlBase.h"
#include "ui/toolkit/parser/FdtControlFactory.h"

#include <gmock/gmock.h>

namespace {

using win::Box;

// Lists direct children only, in the order in which GetWindow walks them. Tests rely on the window
// made last being at the back.
std::vector<win::WindowHandle> ChildrenOf(HWND parent)
{
    std::vector<win::WindowHandle> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

/// A control of exactly this size.
std::wstring Item(int id, SIZE size, const std::wstring& attributes = {}, const std::wstring& location = {})
{
    using std::to_wstring;
    return L"<FdtCaptionControl controlId='" + to_wstring(id) + L"' " + attributes + L"><OverwriteSize controlWidth='" +
           to_wstring(size.cx) + L"' controlHeight='" + to_wstring(size.cy) + L"'/><Location " + location +
           L"/></FdtCaptionControl>";
}

class Layout : public testing::Test {
protected:
    // Counts the ids up from 1 and ends at the first one missing, so the controls of a test have
    // to be numbered without gaps.
    std::vector<std::pair<LONG, LONG>> Positions() const
    {
        std::vector<std::pair<LONG, LONG>> positions;
        for (int id = 1; host.View().controls.Find(id); ++id) {
            const POINT position = host.Find<ILayoutItem>(id).GetPosition();
            positions.emplace_back(position.x, position.y);
        }
        return positions;
    }

    int SelectedViewId()
    {
        const TreeItemInfo* entry = host.navigation.GetEntry(TreeView_GetSelection(host.navigation.tree));
        return entry ? entry->viewId : kNoView;
    }

    using Points = std::vector<std::pair<LONG, LONG>>;
    TestHost host;
};

TEST_F(Layout, SingleColumnPutsOnlyNeighboursOfOneGroupSideBySide)
{
    host.Show(Item(1, {100, 20}) + Item(2, {50, 40}, L"groupType='5'") + Item(3, {60, 10}, L"groupType='5'") +
                  Item(4, {10, 10}) + Item(5, {10, 10}, L"groupType='5'") + Item(6, {10, 10}, L"groupType='3'"),
              L"layoutManager='SingleColumnLayout'");
    // The margin and the gaps are 8. Item 3 stands beside item 2 at 8 + 50 + 8 = 66, and the
    // taller of the two sets the next row at 36 + 40 + 8 = 84. Item 5 has their group too, but
    // item 4 lies between, so it gets its own row.
    EXPECT_EQ(Positions(), (Points{{8, 8}, {8, 36}, {66, 36}, {8, 84}, {8, 102}, {8, 120}}));
    // The width comes from the pair, 66 + 60 = 126, and the height from the last item, 120 + 10 =
    // 130.
    EXPECT_EQ(host.View().content, (Box{0, 0, 126, 130}));
}

TEST_F(Layout, DoubleColumnStartsRightOfTheWidestLeftItem)
{
    const std::wstring items = Item(1, {100, 20}) + Item(2, {90, 30}, L"", L"column='1' newRow='0'") +
                               Item(3, {150, 20}, L"", L"newRow='no'") + Item(4, {10, 10}, L"", L"column='x'");
    const TestView& view = host.Show(items, L"layoutManager='DoubleColumnLayout' verticalDivider='yes'");
    // The widest left item ends at 8 + 150 = 158. The divider follows 16 later at 174, and the
    // right column another 16 later at 190. The second row starts below the taller item of the
    // first, at 8 + 30 + 8 = 46. The column x counts as the right one.
    EXPECT_EQ(Positions(), (Points{{8, 8}, {190, 8}, {8, 46}, {190, 74}}));
    EXPECT_EQ(view.content, (Box{0, 0, 280, 92}));
    EXPECT_EQ(ChildrenOf(view).back().Bounds(), (Box{174, 8, 1, 84}));

    EXPECT_EQ(ChildrenOf(host.Show(items, L"layoutManager='DoubleColumnLayout'")).size(), 4u);
}

TEST_F(Layout, DividerIsMadeInTheContextOfOurManifest)
{
    const CreationContexts contexts;
    host.Show(Item(1, {100, 20}), L"layoutManager='DoubleColumnLayout' verticalDivider='yes'");
    // Something has to have been created, or the empty list of windows made outside the context
    // would prove nothing.
    EXPECT_GT(contexts.Created(), 0);
    EXPECT_THAT(contexts.Outside(), testing::IsEmpty());
}

TEST_F(Layout, WithoutAManagerThatMovesThemControlsStayAtTheirLocation)
{
    const std::wstring items = Item(1, {50, 30}, L"", L"x='10' y='20'") + Item(2, {20, 20}, L"", L"x='100px' y='5'");
    // The content reaches to the farthest edges: 100 + 20 to the right and 20 + 30 down. The text
    // 100px is read as 100.
    EXPECT_EQ(host.Show(items).content, (Box{0, 0, 120, 50}));
    // The manager's name is case-sensitive. An unknown one moves nothing, and the content stays
    // empty.
    EXPECT_EQ(host.Show(items, L"layoutManager='singlecolumnlayout'").content, Box{});
    EXPECT_EQ(Positions(), (Points{{10, 20}, {100, 5}}));
}

TEST_F(Layout, NavigationIsRebuiltAndKeepsItsSelection)
{
    const std::wstring layout = LR"(<L><NavigationArea hide="true">
        <Entry label="A" assignedApplicationViewId="12abc"><Entry assignedApplicationViewId="3" tag="t"/></Entry>
        </NavigationArea></L>)";
    host.LoadLayout(layout);
    // This is a copy because the entries are rebuilt below. Its item handle is only used while the
    // first tree still stands.
    const TreeItemInfo child = host.navigation.entries.back();
    EXPECT_EQ(SelectedViewId(), 12);
    EXPECT_EQ(child.tag, L"t");
    EXPECT_EQ(TreeView_GetParent(host.navigation.tree, child.item), host.navigation.entries.front().item);
    // The word true does not hide the navigation, unlike the 1 further down.
    EXPECT_FALSE(host.IsNavigationHidden());

    host.navigation.tree.Send(TVM_SELECTITEM, TVGN_CARET, child.item);
    host.LoadLayout(layout);
    host.LoadLayout(L"<not XML");
    host.LoadLayout(L"<L><NavigationArea hide='1'/></L>");
    // Loading the same layout again replaces the entries instead of adding to them. Broken XML and
    // an area without entries leave them alone, and the selection is found again by its view.
    EXPECT_EQ(host.navigation.entries.size(), 2u);
    EXPECT_EQ(SelectedViewId(), 3);
    EXPECT_TRUE(host.IsNavigationHidden());
}

TEST_F(Layout, TabbedContainerTakesOnlyItsViewsAsPages)
{
    host.LoadLayout(LR"(<ApplicationArea><GenericView viewId="4"/><!-- replaced by: -->
        <TabbedContainer viewId="4" helpContextId="9"><FdtTextControl/>
          <GenericView viewId="5" label="Limits"><FdtButtonControl controlId="1"/></GenericView><GenericView/>
        </TabbedContainer><Other viewId="6"/></ApplicationArea>)");
    // The container has taken the place of the earlier view with the same id. Its pages are not
    // registered as views of the host, and the element Other makes none.
    ASSERT_EQ(host.GetViewMap().size(), 1u);
    const auto& tabbed = dynamic_cast<TestTabbedView&>(*host.GetView(4));
    EXPECT_EQ(GetWindowContextHelpId(tabbed), 9u);
    ASSERT_EQ(ChildrenOf(tabbed).size(), 2u);
    EXPECT_EQ(tabbed.pages[0].first, L"Limits");
    EXPECT_EQ(tabbed.pages[0].second->GetViewId(), 5);
    // A page without a label is titled with its element's name.
    EXPECT_EQ(tabbed.pages[1].first, L"GenericView");
}

TEST_F(Layout, AutomaticLabelWidthHoldsForOneViewOnly)
{
    const std::wstring control = L"<FdtTextControl controlId='1'><Location x='5' y='5'/></FdtTextControl>";
    const auto inputLeft = [&] { return host.Find<CInputControlBase>(1).GetInputWindows()[0].Bounds().x; };
    host.Show(control, L"autoSizeLables='1'");
    // The input starts 26 behind the label's width. With no label text that is 5 + 26 = 31, and
    // with the default width of 160 it is 5 + 160 + 26 = 191.
    EXPECT_EQ(inputLeft(), 31);
    // The wide label belongs to another control, yet it moves the input of the first, because one
    // width holds for the whole view.
    host.Show(control + L"<FdtTextControl label='" + std::wstring(40, L'W') + L"'/>", L"autoSizeLables='true'");
    EXPECT_GT(inputLeft(), 350);
    host.Show(control);
    EXPECT_EQ(inputLeft(), 191);
}

TEST_F(Layout, AFailedParseLeavesTheOldViewAndNothingOfTheNew)
{
    const HWND old = host.Show(L"");
    for (const wchar_t* faulty : {L"<FdtTextControl groupType='x'/>", L"<FdtOptionControl itemsEachLine='-1'/>",
                                  L"<FdtComboBoxControl showInstanceDatasetIcon='yes'/>"}) {
        // A good control comes before the faulty one, so there is already something to undo when
        // the parser throws. The automatic label width has to be reset as well, or it would carry
        // over into the next view.
        EXPECT_THROW(host.Show(std::wstring(L"<FdtTextControl/>") + faulty, L"autoSizeLables='1'"), std::runtime_error);
        EXPECT_EQ(host.View().Hwnd(), old);
        EXPECT_EQ(ChildrenOf(host.frame).size(), 2u);
        EXPECT_EQ(DefaultLabelWidth, 160);
    }
}

TEST_F(Layout, ASecondControlWithOneIdIsDroppedWithItsWindows)
{
    const TestView& view =
        host.Show(L"<FdtButtonControl controlId='1' tag='first'/><FdtTextControl controlId='1abc'/>"
                  L"<FdtButtonControl tag='a'/><FdtButtonControl controlId='0' tag=\"it's\"/><fdtTextControl/>");
    // The id 1abc is read as 1 and is taken already, so that text control goes with all its
    // windows. A missing id and 0 don't clash. The element in lower case is unknown and makes no
    // control, which leaves three buttons.
    EXPECT_EQ(ChildrenOf(view).size(), 3u);

    const xml::Node list = xml::Document::Parse(view.GetListOfControls()).Root();
    EXPECT_EQ(list.Attribute(L"id"), L"1");
    ASSERT_EQ(list.Elements().size(), 3u);
    EXPECT_EQ(list.Elements()[0].Attribute(L"tag"), L"first");
    EXPECT_EQ(list.Elements()[0].Attribute(L"showInstanceDatasetIcon"), L"0");

    host.UpdateViewControls(1,
                            L"<D><ControlData tag=\"it's\" label='Found'/><ControlData tag=\"it's\" label='x'/></D>");
    // The tag is found in spite of its apostrophe, and of two data elements with one tag the first
    // counts.
    EXPECT_EQ(ChildrenOf(view).back().Text(), L"Found");
}

TEST_F(Layout, UnknownElementsGoToTheCustomFactory)
{
    struct : ICustomControlFactory {
        std::unique_ptr<IFdtControl> CreateControl(const xml::Node& element, IApplicationView& view,
                                                   IUIController* controller) override
        {
            // The custom control sets its own id, 1, and takes the element's name as its tag, so
            // the test can see which element was passed on.
            auto control = std::make_unique<CFdtButtonControl>(ControlContext{1, &view, controller});
            control->Create();
            control->SetTag(element.Name());
            return control;
        }
    } custom;
    host.SetCustomControlFactory(&custom);
    host.Show(L"<FdtLEDControl/>", L"layoutManager='SingleColumnLayout'");
    EXPECT_EQ(host.Find(1).GetTag(), L"FdtLEDControl");
    // A custom control is placed by the layout manager like a built-in one.
    EXPECT_EQ(Positions(), (Points{{8, 8}}));
}

TEST_F(Layout, InAViewOfAllControlsNoneOverlapsAnotherOrLeavesTheContent)
{
    const TestView& view = ShowSampler(host);
    std::vector<win::WindowHandle> windows = ChildrenOf(view);
    // The captions of disabled buttons lie over those by design.
    std::erase_if(windows, [](win::WindowHandle window) { return !window.IsShown() || !window.IsEnabled(); });
    // Guards against a sampler that comes out nearly empty, in which case the loops below would
    // pass without comparing much.
    ASSERT_GT(windows.size(), 50u);
    for (auto one = windows.begin(); one != windows.end(); ++one) {
        const RECT bounds = one->Bounds().Rect();
        EXPECT_LE(bounds.bottom, view.content.height) << one->Text();
        // Stopping at the current window compares each pair once and no window with itself.
        // Windows that merely touch have no intersection.
        for (auto other = windows.begin(); other != one; ++other) {
            const RECT otherBounds = other->Bounds().Rect();
            RECT overlap;
            EXPECT_FALSE(IntersectRect(&overlap, &bounds, &otherBounds)) << one->Text() << " / " << other->Text();
        }
    }
}

} // namespace
