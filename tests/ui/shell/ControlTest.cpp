/*
 * Drives the whole shell against a fake DTM and checks its start, release, lock, view changes,
 * notifications, focus and tabbed layouts, and the text lookup on its own. Two records carry most
 * of the evidence: the views write what happens to them into the log, and the fake DTM writes the
 * calls it gets into its own list. Take empties the log, so each expectation covers only what came
 * since the last one, whereas the list of DTM calls keeps growing from the registration on. Most
 * tests begin with Open, which leaves view 1 active and the log empty.
 */
#include "rig/user/Input.h"
#include "tests/ui/shell/ShellHost.h"
#include "ui/shell/areas/ToolbarArea.h"

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Shell, StartsOnceItHasBothWindowAndDtm)
{
    // This document lacks the namespace that the default argument of Init carries. It is turned
    // down before the DTM is called, and a later Init can still succeed.
    EXPECT_FALSE(Init(L"<FDT/>"));
    EXPECT_THAT(dtm->calls, IsEmpty());

    EXPECT_TRUE(Init());
    EXPECT_FALSE(Init());
    // Init alone logs nothing: the first view appears only once there is a window to hold it.
    EXPECT_THAT(log, IsEmpty());
    CreateControlWindow();

    EXPECT_THAT(Take(), ElementsAre("1 activated"));
    EXPECT_THAT(dtm->calls, ElementsAre("register"));
    EXPECT_EQ(controller.GetUserLevel(), L"maintenance");
    EXPECT_EQ(controller.GetStateCode(), CommunicationStatus::CommunicationSet);
    EXPECT_FALSE(controller.IsPrivateDialogEnabled());
}

TEST_F(Shell, StartsAfreshInANewWindow)
{
    Open();
    controller.SetNavigationHidden(true);
    // Only the window goes here. The control stays registered, which is why the calls below still
    // show a single registration.
    shell.OnDestroy();
    CreateControlWindow();

    EXPECT_THAT(Take(), ElementsAre("1 deactivated", "1 deleted", "1 activated"));
    EXPECT_THAT(dtm->calls, ElementsAre("register"));
    EXPECT_GT(win::WindowHandle(controller.GetNavigationArea()->GetTreeWindow()).Bounds().width, 0);
}

TEST_F(Shell, ReleasesOnlyWhenTheModelAgreesAndUnlocksOnlyWhatItLocked)
{
    dtm->grantsLock = false;
    Open();
    model->canRelease = false;
    EXPECT_FALSE(shell.PrepareToReleaseControl());
    EXPECT_THAT(log, IsEmpty());

    model->canRelease = true;
    EXPECT_TRUE(shell.PrepareToReleaseControl());
    // A second release also succeeds but reaches neither the view nor the DTM, so both lists below
    // show one entry for it. Init is refused from then on.
    EXPECT_TRUE(shell.PrepareToReleaseControl());
    EXPECT_FALSE(Init());
    EXPECT_THAT(Take(), ElementsAre("1 deactivated"));
    EXPECT_THAT(dtm->calls, ElementsAre("register", "unregister"));
}

// The DTM lends the lock and may take it back: the control follows what the DTM last told it, and gives back only what
// it still holds.
TEST_F(Shell, EditsAndUnlocksAsTheDtmLendsTheLockNow)
{
    Open();
    EXPECT_TRUE(controller.IsEditAllowed());

    // The registration granted the lock and this notice takes it away, so the release below must
    // unregister without asking for an unlock.
    controller.ApplyNotification(NotificationKind::DtmInfo, L"<DTMInfo isDataSetLocked='0'/>");
    EXPECT_THAT(Take(), ElementsAre("1 refreshed", "1 heard 1"));
    EXPECT_FALSE(controller.IsEditAllowed());
    EXPECT_TRUE(shell.PrepareToReleaseControl());
    EXPECT_THAT(dtm->calls, ElementsAre("register", "unregister"));
    EXPECT_FALSE(controller.IsDataSetLocked()) << "A released control holds no lock";
}

// The answer to the registration comes first; after it only the DTM's notices of the lock change it, and a lock that
// another opened may be asked back, for the DTM gives back only the control's own.
TEST_F(Shell, HoldsTheLockAsTheRegistrationAndEachNoticeOfItTell)
{
    dtm->grantsLock = false;
    Open();
    EXPECT_FALSE(controller.IsEditAllowed());

    controller.ApplyNotification(NotificationKind::DtmInfo, L"<DTMInfo isDataSetLocked='1'/>");
    controller.ApplyNotification(NotificationKind::DtmInfo, L"<DTMInfo isDataSetLocked='1'/>");
    // This notice says nothing of the lock and leaves it as it was. Of the three notices only the
    // first changes the lock, hence one "refreshed" but three "heard".
    controller.ApplyNotification(NotificationKind::DtmInfo, L"<DTMInfo dataSetState='validModified'/>");
    EXPECT_THAT(Take(), ElementsAre("1 refreshed", "1 heard 1", "1 heard 1", "1 heard 1"));
    EXPECT_TRUE(controller.IsEditAllowed());
    EXPECT_TRUE(shell.PrepareToReleaseControl());
    EXPECT_THAT(dtm->calls, ElementsAre("register", "unregister and unlock"));
}

TEST_F(Shell, AControlThatTheDtmRefusesStartsNothingAndTakesNothingBack)
{
    dtm->refusesControl = true;
    EXPECT_FALSE(Init());
    // The window comes after the refusal, to show that it does not set off the start that Init was
    // denied: no view and no tree entry appear.
    CreateControlWindow();
    EXPECT_TRUE(shell.PrepareToReleaseControl());
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(TreeView_GetCount(controller.GetNavigationArea()->GetTreeWindow()), 0u);
    // The other window's registration may go by the same invoke id.
    EXPECT_THAT(dtm->calls, ElementsAre("register"));
}

TEST_F(Shell, TreeShowsViewsUnlessTheyAreMissingOrTheChangeIsRefused)
{
    Open();
    INavigationArea& tree = *controller.GetNavigationArea();
    EXPECT_TRUE(tree.SelectViewId(2));
    EXPECT_THAT(Take(), ElementsAre("1 deactivated", "2 activated"));

    // Entry 3 is in the tree but the model makes no view for it, so the selection moves and view 2
    // stays active. Id 4 has no entry at all, so selecting it fails.
    EXPECT_TRUE(tree.SelectViewId(3));
    EXPECT_FALSE(tree.SelectViewId(4));
    // From here the model is asked before a change, and LoggingModel always refuses. The selection
    // then stands on entry 3 again, not on 1.
    controller.SetConfirmViewChange(true);
    tree.SelectViewId(1);

    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(controller.GetActiveViewId(), 2);
    EXPECT_EQ(TreeView_GetSelection(tree.GetTreeWindow()), tree.FindItemByViewId(3));
}

TEST_F(Shell, NotificationsReachTheShownViewOrAll)
{
    Open();
    controller.ShowView(2);
    Take();
    controller.ApplyNotification(NotificationKind::ValueSet, L"5");
    EXPECT_THAT(Take(), ElementsAre("2 heard 100"));

    // View 1 was left but not deleted, so it can still hear a notice once all views are told.
    controller.SetNotifyAllViews(true);
    controller.ApplyNotification(NotificationKind::DtmInfo, L"<DTMInfo state='Online' isPrivateDialogEnabled='1'/>");
    EXPECT_THAT(Take(), ElementsAre("1 heard 1", "2 heard 1"));
    EXPECT_EQ(controller.GetStateCode(), CommunicationStatus::Online);
    EXPECT_TRUE(controller.IsPrivateDialogEnabled());
    // The notice named no user level, so the one known from the start is kept.
    EXPECT_EQ(controller.GetUserLevel(), L"maintenance");
}

TEST_F(Shell, ViewThatIsRemovedUnderItsHandlerLivesUntilThatReturns)
{
    Open();
    auto& view = static_cast<LoggingView&>(*controller.GetView(1));
    // The handler removes the very view whose command is running. "went on" before "deleted" shows
    // that both the object and its window last until OnCommand has returned.
    view.onClick = [&] {
        controller.RemoveAllViews();
        EXPECT_EQ(controller.GetView(1), nullptr);
    };
    view.Send(WM_COMMAND, LoggingView::kFirstButton);
    EXPECT_THAT(Take(), ElementsAre("1 deactivated", "1 went on", "1 deleted"));
}

TEST_F(Shell, TabGoesRoundTheAreasThatCanTakeTheFocus)
{
    Open();
    const win::WindowHandle view = controller.GetView(1)->GetWindowHandle();
    const HWND tree = controller.GetNavigationArea()->GetTreeWindow();
    const HWND toolbar = *dynamic_cast<CToolbarArea*>(controller.GetToolbarArea());
    const auto tab = [] {
        // The key is posted, not sent, so that it passes through the message loop, and the pump
        // lets it take effect before the focus is read.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        rig::PumpMessages();
        return GetFocus();
    };
    rig::PumpMessages();
    SetFocus(tree);
    EXPECT_EQ(tab(), view.Item(LoggingView::kFirstButton));
    EXPECT_EQ(tab(), view.Item(LoggingView::kLastButton));
    // The toolbar stands above the tree.
    EXPECT_EQ(tab(), toolbar);
    EXPECT_EQ(tab(), tree);
}

TEST_F(Shell, TabScrollsTheControlThatItReachesIntoSight)
{
    Open();
    auto& view = dynamic_cast<CApplicationViewBase&>(*controller.GetView(1));
    const win::WindowHandle first = view.Item(LoggingView::kFirstButton);
    const win::WindowHandle last = view.Item(LoggingView::kLastButton);
    // Puts the last button 300 below the visible height. The content size must grow with it, or
    // the view would have no range to scroll over.
    const int below = view.ClientBox().height + 300;
    last.Move({0, below, 50, 20});
    view.SetContentSize({50, below + 20});
    const auto tab = [] {
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        rig::PumpMessages();
        return GetFocus();
    };
    const auto inSight = [&](const win::WindowHandle& control) {
        const win::Box box = control.Bounds();
        return box.y >= 0 && box.Bottom() <= view.ClientBox().height;
    };
    rig::PumpMessages();
    SetFocus(controller.GetNavigationArea()->GetTreeWindow());

    EXPECT_EQ(tab(), first);
    EXPECT_EQ(tab(), last);
    EXPECT_TRUE(inSight(last));
    // By the toolbar and the tree.
    tab();
    // The round is first button, last button, toolbar, tree. Two steps pass the areas outside the
    // view, and the third must scroll back up to the first button.
    tab();
    EXPECT_EQ(tab(), first);
    EXPECT_TRUE(inSight(first));
}

TEST_F(Shell, TheFocusDoesNotStayInAViewThatIsLeft)
{
    Open();
    const auto leave = [&](int from, int to) {
        // The focus is put into the old view first, as otherwise the test could not tell that
        // leaving moves it.
        win::WindowHandle(controller.GetView(from)->GetWindowHandle()).Item(LoggingView::kLastButton).Focus();
        controller.GetNavigationArea()->SelectViewId(to);
        return GetFocus();
    };
    EXPECT_EQ(leave(1, 2), controller.GetNavigationArea()->GetTreeWindow());
    EXPECT_THAT(Take(), ElementsAre("1 deactivated", "2 activated"));

    // With the tree hidden it cannot take the focus, which then has to land inside the new view.
    controller.SetNavigationHidden(true);
    EXPECT_TRUE(IsChild(controller.GetView(1)->GetWindowHandle(), leave(2, 1)));
}

TEST_F(Shell, LayoutBuildsTabbedViewsWhosePagesTakeTurns)
{
    Open();
    controller.LoadLayout(LR"(<ApplicationArea><TabbedContainer viewId="7">
        <GenericView viewId="8" label="A"><FdtButtonControl controlId="1" tag="a"/></GenericView>
        <GenericView viewId="9" label="B"><FdtButtonControl controlId="2" tag="b"/></GenericView>
        </TabbedContainer></ApplicationArea>)");
    controller.ShowView(7);
    const IApplicationView& container = *controller.GetView(7);
    EXPECT_THAT(text::ToUtf8(container.GetListOfControls()), testing::HasSubstr("id=\"8\""));

    const win::WindowHandle tabs = FindWindowExW(container.GetWindowHandle(), nullptr, WC_TABCONTROLW, nullptr);
    RECT second{};
    // Tab indexes start at 0, so 1 is the tab labelled B. Its rectangle gives the point to click
    // and, below, the edge under which the page must begin.
    tabs.Send(TCM_GETITEMRECT, 1, &second);
    rig::Click(tabs, win::Box::From(second).Centre());
    EXPECT_THAT(text::ToUtf8(container.GetListOfControls()), testing::HasSubstr("id=\"9\""));

    // GW_CHILD gives the child at the top of the Z order, so the page that was just chosen must
    // lie above the tab control.
    const win::WindowHandle page = GetWindow(container.GetWindowHandle(), GW_CHILD);
    EXPECT_TRUE(page.IsShown() && page.IsEnabled());
    EXPECT_GT(page.Bounds().y, second.bottom);
    EXPECT_EQ(page.Bounds().Right(), tabs.Bounds().Right() - 3);
}

TEST(TextProvider, FallsBackOnTheKeyOrTheBuiltInText)
{
    const auto dtm = com::Make<FakeServices>();
    // The fake answers an unknown key with "##" and the key. A text that begins with "##", or that
    // merely repeats its key, counts as no translation.
    dtm->texts = {
        {L"Known", L"Text"}, {L"Odd", L"##odd"}, {L"UI_TEXT_0", L"Verbunden"}, {L"UI_TEXT_10", L"UI_TEXT_10"}};
    CTextProvider texts;
    EXPECT_EQ(texts.GetText(L"Known"), L"Known");

    texts.SetBaseServices(dtm.As<IDTMBaseServices>());
    EXPECT_EQ(texts.GetText(L"Known"), L"Text");
    EXPECT_EQ(texts.GetText(L"Unknown"), L"Unknown");
    EXPECT_EQ(texts.GetText(L"Odd"), L"Odd");
    EXPECT_EQ(texts.GetText(0u), L"Verbunden");
    EXPECT_EQ(texts.GetText(1u), L"Disconnected");
    EXPECT_EQ(texts.GetText(10u), L"Device");
    // Number 12 has neither a translation nor a built-in text, so the marked key itself comes
    // through, while 1 and 10 find a built-in one.
    EXPECT_EQ(texts.GetText(12u), L"##UI_TEXT_12");
}
