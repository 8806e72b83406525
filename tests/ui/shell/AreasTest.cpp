/*
 * Exercises the areas around the shell's views: each `Shell` test opens the shell first, then
 * fetches an area from the controller and changes it directly or through a notification. Results
 * are read back from real windows, as texts, icons, tips and bounds. Clicks end up as strings in
 * `log`, which keeps growing within a test, so an exact match also proves that earlier clicks
 * raised nothing. The icon cache test needs no shell and pairs its own acquires and releases.
 */
#include "platform/com/Module.h"
#include "platform/window/DeviceContext.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "tests/ui/shell/ShellHost.h"
#include "ui/shell/areas/IdentificationArea.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/widgets/Theme.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Direct children only, in the system's Z order. A null class name matches windows of every class.
std::vector<win::WindowHandle> ChildrenOf(HWND parent, const wchar_t* className)
{
    std::vector<win::WindowHandle> children;
    // The previous child is the starting point of the next search, so null begins at the first
    // child, and a null result ends the loop.
    for (HWND child = nullptr; (child = FindWindowExW(parent, child, className, nullptr));) {
        children.emplace_back(child);
    }
    return children;
}

// The path is not checked for existence, so a test can also name a picture that is not there.
std::wstring ImagePath(const wchar_t* name)
{
    return com::Module::Folder() / L"Image" / name;
}

} // namespace

// The cache counts its users: after two acquires and one release the icons are still there, and
// the second release drops them.
TEST(IconCache, KeepsItsIconsUntilTheLastRelease)
{
    AcquireIconCache();
    AcquireIconCache();
    ReleaseIconCache();
    for (const int key :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16, 27, 29, 30, 31, 34, 35, 36, 38, 39, 40, 41, 42, 44, 45, 205}) {
        EXPECT_NE(GetCachedIcon(key), nullptr) << key;
    }
    // A key without an icon gives null even while the cache is alive. Key 1 below had an icon
    // before, so its null shows that the cache was emptied.
    EXPECT_EQ(GetCachedIcon(43), nullptr);
    ReleaseIconCache();
    EXPECT_EQ(GetCachedIcon(1), nullptr);
}

TEST_F(Shell, HiddenAreasGiveTheirRoomToTheViews)
{
    Open();
    const win::WindowHandle panes = controller.GetControllerWindow();
    EXPECT_EQ(panes.Bounds().y, 98);
    controller.SetIdentificationAreaHidden(true);
    controller.SetToolbarHidden(true);
    controller.SetActionAreaHidden(true);
    controller.SetStatusAreaHidden(true);
    controller.SetNavigationHidden(true);
    // Screen coordinates make the two boxes comparable although the windows sit at different
    // depths.
    EXPECT_EQ(win::WindowHandle(controller.GetView(1)->GetWindowHandle()).ScreenBounds(), window.ScreenBounds());
}

TEST_F(Shell, StatusAreaFollowsTheDtm)
{
    Open();
    auto& status = static_cast<CStatusArea&>(*controller.GetStatusArea());
    const auto notify = [&](const std::wstring& attributes) {
        controller.ApplyNotification(NotificationKind::DtmInfo, L"<DTMInfo " + attributes + L"/>");
    };
    EXPECT_EQ(status.PaneText(0), L"Stand by");
    EXPECT_EQ(status.PaneText(7), L"Maintenance personnel");

    // The DTM holds what it tells: the data-set pane reads the whole state of it.
    dtm->info = L"<DTMInfo name='Name' state='Online' dataSetState='validModified'/>";
    // One notification feeds three panes: the connection text in 0, the communication icon in 1
    // and the data-set tip in 3.
    notify(L"state='Online' isCommunicating='1' dataSetState='validModified'");
    EXPECT_EQ(status.PaneText(0), L"Connected");
    EXPECT_EQ(status.PaneIcon(1), GetCachedIcon(16));
    EXPECT_EQ(status.PaneTip(3), L"Instance data set not equal device data set");

    notify(L"isCommunicating='1'");
    // A state that is not recognised reads as "Disconnected".
    notify(L"isCommunicating='0' state='Elsewhere'");
    EXPECT_EQ(status.PaneIcon(1), GetCachedIcon(44));
    EXPECT_EQ(status.PaneTip(1), L"");
    EXPECT_EQ(status.PaneText(0), L"Disconnected");

    // The DTM still holds 'validModified', which gave pane 3 its tip above, so the missing icon
    // comes from the disabling and not from the data.
    status.DisableDataSetState();
    notify(L"dataSetState='invalidModified'");
    EXPECT_EQ(status.PaneIcon(3), nullptr);
}

TEST_F(Shell, DataSetPaneSaysTheDataSetDiffersOnceTheDeviceWasWrittenAfterIt)
{
    Open();
    auto& status = static_cast<CStatusArea&>(*controller.GetStatusArea());
    const std::wstring differs = L"Instance data set not equal device data set";
    // What the DTM holds, and the one attribute that its notification carries.
    const struct {
        const wchar_t* holds;
        const wchar_t* told;
        bool shown;
    } cases[] = {
        {L"dataSetState='allDataLoaded' modifiedInDevice='0'", L"dataSetState='allDataLoaded'", false},
        {L"dataSetState='allDataLoaded' modifiedInDevice='1'", L"modifiedInDevice='1'", true},
        {L"dataSetState='default' modifiedInDevice='1'", L"dataSetState='default'", true},
        {L"dataSetState='validModified' modifiedInDevice='0'", L"modifiedInDevice='0'", true},
        {L"dataSetState='default' modifiedInDevice='0'", L"modifiedInDevice='0'", false},
    };
    // What the DTM holds is replaced before the notification, because the pane reads it while
    // handling that. In the third case the told 'default' alone would show nothing, but the held
    // modifiedInDevice='1' does. The cases share one pane, so the last one also proves that a
    // shown difference is taken away again.
    for (const auto& [holds, told, shown] : cases) {
        SCOPED_TRACE(testing::Message() << text::ToUtf8(holds));
        dtm->info = std::wstring(L"<DTMInfo ") + holds + L"/>";
        controller.ApplyNotification(NotificationKind::DtmInfo, std::wstring(L"<DTMInfo ") + told + L"/>");
        EXPECT_EQ(status.PaneTip(3), shown ? differs : L"");
        EXPECT_EQ(status.PaneIcon(3) != nullptr, shown);
    }

    // A DTM whose answer is no document leaves the pane to what each notification tells, and one of the flag alone
    // does not tell whether the state differs.
    dtm->info = L"<DTMInfo";
    const struct {
        const wchar_t* told;
        bool shown;
    } unanswered[] = {
        {L"dataSetState='validModified'", true},
        {L"modifiedInDevice='0'", true},
        {L"dataSetState='allDataLoaded'", false},
        {L"modifiedInDevice='1'", true},
    };
    // The order of these rows matters, as each starts from the pane that the one before left. The
    // pane starts empty; 'validModified' fills it, the flag '0' leaves it filled, 'allDataLoaded'
    // empties it, and the flag '1' fills it again.
    for (const auto& [told, shown] : unanswered) {
        SCOPED_TRACE(testing::Message() << text::ToUtf8(told));
        controller.ApplyNotification(NotificationKind::DtmInfo, std::wstring(L"<DTMInfo ") + told + L"/>");
        EXPECT_EQ(status.PaneIcon(3) != nullptr, shown);
    }
}

TEST_F(Shell, DiagnosisPaneIsClickableWhileItShowsSomething)
{
    Open();
    auto& status = static_cast<CStatusArea&>(*controller.GetStatusArea());
    // This click has to come before the diagnosis is set, while the pane is still empty.
    rig::Click(status, status.PaneBox(6).Centre());
    EXPECT_THAT(log, IsEmpty());
    status.SetDiagnosis(Diagnosis::OffSpecification);
    rig::Click(status, status.PaneBox(6).Centre());
    EXPECT_THAT(log, ElementsAre("pane 6 state 3"));
}

TEST_F(Shell, ToolbarRaisesActionsAndAnswersTips)
{
    Open();
    auto& toolbar = static_cast<CToolbarArea&>(*controller.GetToolbarArea());
    // The tip is 300 characters long so that it exceeds what the toolbar will show.
    toolbar.AddIconButton(10, GetCachedIcon(27), ToolButtonKind::Checked, std::wstring(300, L'x'));
    toolbar.AddFileButton(11, ImagePath(L"Device.bmp"), ToolButtonKind::Push, L"Push");
    toolbar.AddIconButton(12, nullptr, ToolButtonKind::Push, L"No picture");
    // The button without a picture was not added, which leaves two of the three.
    ASSERT_EQ(toolbar.Send(TB_BUTTONCOUNT), 2);

    for (const int command : {10, 11}) {
        RECT button{};
        // TB_GETRECT takes the command id, not the position of the button, and answers in the
        // toolbar's client coordinates, which the click uses too.
        toolbar.Send(TB_GETRECT, command, &button);
        rig::Click(toolbar, win::Box::From(button).Centre());
    }
    EXPECT_THAT(log, ElementsAre("action 10 state 1", "action 11 state 2"));

    NMTTDISPINFOW request{};
    ASSERT_TRUE(toolbar.GetToolTipText(10, request));
    // The 300 characters are cut to 255 and three dots follow. That is more than the 80 characters
    // of the request's own buffer, so the text is read through the pointer.
    EXPECT_EQ(request.lpszText, std::wstring(255, L'x') + L"...");
    toolbar.EnableButton(11, false);
    ASSERT_TRUE(toolbar.GetToolTipText(11, request));
    EXPECT_STREQ(request.lpszText, L"This button is currently disabled!");
}

TEST_F(Shell, ActionAreaPacksTheRightGroupAndHidesWhatDoesNotFit)
{
    Open();
    auto& actions = static_cast<CActionArea&>(*controller.GetActionArea());
    // Ids 1 and 2 form the right group, 3 to 8 the left one.
    for (int id = 1; id <= 8; ++id) {
        EXPECT_TRUE(actions.AddActionSized(id, L"Go", id <= 2 ? ActionAlignment::Right : ActionAlignment::Left, true));
    }
    // An id that is already taken is refused, and so is the removal of an unknown one.
    EXPECT_FALSE(actions.AddActionSized(1, L"Again", ActionAlignment::Left, false));
    EXPECT_FALSE(actions.RemoveAction(9));

    std::vector<int> places;
    const std::vector<win::WindowHandle> buttons = ChildrenOf(actions, nullptr);
    for (const win::WindowHandle& button : buttons) {
        // The search takes in children of every class, so the caption picks out the actions.
        if (button.Text() == L"Go") {
            places.push_back(button.IsShown() ? button.Bounds().x : -1);
        }
    }
    // The places are in order of id. The left group starts at 10 and advances by 110, so 3 to 7
    // reach 450. Button 8 would start at 560, too close to the right group at 580, and is hidden.
    EXPECT_THAT(places, ElementsAre(580, 690, 10, 120, 230, 340, 450, -1));
    // The last child is the hidden button 8; a click sent as a message still raises its action.
    buttons.back().Send(BM_CLICK);
    EXPECT_THAT(log, ElementsAre("action 8 state 2"));
}

TEST_F(Shell, IdentificationAreaFitsItsPicturesAndGivesTheTextTheRest)
{
    Open();
    IIdentificationArea& area = *controller.GetIdentificationArea();
    const win::WindowHandle line = GetDlgItem(area.GetWindow(), 108);
    EXPECT_EQ(line.Text(), L"Name");

    area.SetDevicePictureFile(ImagePath(L"Device.bmp"));
    area.SetCompanyLogoFile(ImagePath(L"CompanyLogo.bmp"));
    // With both pictures the line is 546 wide, of which the logo has taken 164.
    EXPECT_EQ(line.Bounds(), (win::Box{70, 10, 800 - 50 - 164 - 40, 15}));
    // A logo that cannot be loaded gives its room back, so the line grows from 546 to 710 instead
    // of keeping the space of the previous picture.
    area.SetCompanyLogoFile(ImagePath(L"Missing.bmp"));
    EXPECT_EQ(line.Bounds().width, 800 - 50 - 40);
}

TEST_F(Shell, IdentificationLinesArePlainTextsThatTabOnToTheStandardStops)
{
    Open();
    IIdentificationArea& area = *controller.GetIdentificationArea();
    const win::WindowHandle dialog(area.GetWindow());
    area.SetFirstLine(L"Kestrovane RV/JW\tRV-40");
    area.SetSecondLine(L"Actuator\tA1234567");
    for (const int id : CIdentificationArea::kLineIds) {
        const win::WindowHandle line = GetDlgItem(dialog, id);
        wchar_t kind[16]{};
        GetClassNameW(line, kind, static_cast<int>(std::size(kind)));
        EXPECT_EQ(std::wstring_view(kind), WC_STATICW) << id;
        // SS_NOPREFIX makes an ampersand in a name appear as itself instead of underlining the
        // next letter.
        EXPECT_EQ(line.Style() & (SS_TYPEMASK | SS_NOPREFIX), static_cast<DWORD>(SS_LEFT | SS_NOPREFIX)) << id;
        EXPECT_EQ(line.Font(), dialog.Font()) << id;
    }

    const win::WindowHandle first = GetDlgItem(dialog, CIdentificationArea::kLineIds[0]);
    RECT expanded{};
    {
        const win::ClientDc dc(first);
        const win::Selection font(dc, first.Font());
        // DT_CALCRECT only measures. The rectangle starts at zero, so its right edge is the width
        // of the text with its tabs expanded to the default stops, in the line's own font.
        DrawTextW(dc, first.Text().c_str(), -1, &expanded, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    }
    // The last letter ends about where its advance does.
    const rig::Screenshot shot(first);
    // The bottom right pixel serves as background, which requires that the text does not reach
    // that corner.
    const COLORREF background = shot.At({shot.Width() - 1, shot.Height() - 1});
    int inked = 0;
    for (int x = 0; x < shot.Width(); ++x) {
        for (int y = 0; y < shot.Height(); ++y) {
            // Ends as one past the rightmost column with ink, matching the exclusive right edge of
            // a RECT: ink up to column 119 gives 120.
            inked = shot.At({x, y}) != background ? x + 1 : inked;
        }
    }
    EXPECT_NEAR(inked, expanded.right, 2);
}

TEST_F(Shell, TreeDeletesOnlyLeavesAndTakesStatesOnlyInTheirMode)
{
    Open();
    INavigationArea& tree = *controller.GetNavigationArea();
    const std::wstring states =
        L"<V><ApplicationView viewID='2' state='x'/><ApplicationView viewID='1' state='4'/></V>";
    tree.ApplyViewStates(states);
    EXPECT_EQ(tree.GetOverallState(), ControlState::Normal);
    tree.SetStateIconMode(StateIconMode::Applied);
    // The same document as before; only the mode has changed, so the mode decides whether states
    // are taken.
    tree.ApplyViewStates(states);
    EXPECT_EQ(tree.GetOverallState(), ControlState::Invalid);
    // Leaving the applied mode also drops the state that was applied in it.
    tree.SetStateIconMode(StateIconMode::FromViews);
    EXPECT_EQ(tree.GetOverallState(), ControlState::Normal);

    const HTREEITEM root = tree.FindItemByViewId(1);
    // The root still has children here, so it is refused; once they are gone it is a leaf and the
    // same call succeeds.
    EXPECT_FALSE(tree.DeleteEntry(root));
    tree.DeleteChildEntries(root);
    EXPECT_EQ(tree.FindItemByViewId(3), nullptr);
    EXPECT_TRUE(tree.DeleteEntry(root));
    EXPECT_EQ(TreeView_GetCount(tree.GetTreeWindow()), 0u);
}

TEST_F(Shell, TreeKeepsItsRootOffTheEdgeWhereTheRootHasNoButtons)
{
    Open();
    const win::WindowHandle tree(controller.GetNavigationArea()->GetTreeWindow());
    // Distance from the tree window's left edge to the root's text. The message expects the item's
    // handle in the first bytes of the rectangle that it then fills, and TRUE limits the result to
    // the text.
    const auto rootIndent = [&] {
        RECT text{};
        *reinterpret_cast<HTREEITEM*>(&text) = TreeView_GetRoot(tree);
        tree.Send(TVM_GETITEMRECT, TRUE, &text);
        // Two points convert the whole rectangle to screen coordinates, to match the window bounds
        // subtracted below.
        MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&text), 2);
        return text.left - tree.ScreenBounds().x;
    };
    // Both values have to be taken before the style changes, as they are what the later ones are
    // compared with.
    const int withButtons = rootIndent();
    const int paneWidth = tree.Bounds().width;
    tree.ModifyStyle(TVS_LINESATROOT, 0);
    const int margin = rootIndent();
    EXPECT_GE(margin, Theme::kGap / 2);
    EXPECT_LT(margin, withButtons);
    // The margin must come from inside the tree, not from a narrower pane.
    EXPECT_EQ(tree.Bounds().width, paneWidth);
}
