/*
 * Runs the DTM's offline user interface and checks its navigation, its layout, the data set lock
 * and how entries reach the stored values. A test starts a device, opens the offline function and
 * then acts through the engineer, the view controller or the DTM itself. The lock governs entries:
 * without it the pages still show values but take none. A window follows a change made in the DTM
 * with a delay, so tests settle or pump messages before they look.
 */
#include "tests/system/views/offline/OfflineTest.h"

#include "platform/text/Encoding.h"
#include "rig/common/Pump.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"

namespace {

using OfflineModel = OfflineTest;

constexpr int kSourcePane = 2;

TEST_F(OfflineModel, OpensOnTheActuatorWithItsTreeAndIdentification)
{
    device = &Start(Stage::Configured);
    rig::Engineer& engineer = OpenFunction(*device, rig::kOfflineFunction);

    // Brackets hold a view's children, so 1000 is the root over the hubs 400 and 300. The window
    // opens on 401, not on the root.
    EXPECT_EQ(engineer.Tree(), "1000(400(401 402 403 404) 300(301 302 303))");
    EXPECT_EQ(engineer.SelectedViewId(), 401);
    EXPECT_EQ(engineer.ShownViewId(), 401);
    EXPECT_EQ(engineer.IdentificationLine(108), "Kestrovane RV/JW");
    EXPECT_EQ(engineer.IdentificationLine(110), "Actuator");
    EXPECT_EQ(engineer.IdentificationLine(109), "Dravelton");
    EXPECT_EQ(engineer.StatusPane(kSourcePane), "Data set");
    EXPECT_EQ(engineer.NavigationTree().Bounds().width, 140);
    // A tree view gets this style when an entry is wider than the window, so it tells whether a
    // width of 140 is enough.
    EXPECT_FALSE(engineer.NavigationTree().Style() & WS_HSCROLL) << "An entry is cut off";
}

TEST_F(OfflineModel, ShowsADataSetThatAnotherUserHasLockedReadOnly)
{
    device = &Start(Stage::Configured);
    frame->SetLockedByOther(L"ST1", true);
    rig::Engineer& engineer = OpenFunction(*device, rig::kOfflineFunction);

    EXPECT_EQ(engineer.StatusPane(kSourcePane), "Data set locked");
    EXPECT_EQ(engineer.Text(234), "60");
    EXPECT_FALSE(engineer.IsEnabled(234));
    EXPECT_FALSE(engineer.IsEnabled(648));
}

// The pages offer an entry exactly while the DTM takes one: the DTM lends the lock, and may take it back.
TEST_F(OfflineModel, OffersEntriesWhileTheDtmLendsTheLockAndNoLonger)
{
    constexpr int kOpenTorque = 234;
    constexpr int kApply = 648;
    constexpr ULONG kOpenTorqueParameter = 78;
    device = &Start(Stage::Configured);
    frame->Answer("LockDataSet", rig::Outcome::Refuse);
    rig::Engineer& engineer = OpenFunction(*device, rig::kOfflineFunction);
    // Pane and controls go into one text, so that a pane that disagrees with the fields fails as
    // well.
    const auto offered = [&] {
        engineer.Settle();
        return engineer.StatusPane(kSourcePane) + (engineer.IsEnabled(kOpenTorque) ? " open" : " shut") +
               (engineer.IsEnabled(kApply) ? " apply" : "");
    };
    EXPECT_EQ(offered(), "Data set locked shut");

    // Another user interface of the DTM takes the lock: the DTM takes entries of every one.
    EXPECT_TRUE(rig::Ask(device->Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_EQ(offered(), "Data set open apply");
    // SetValue answers an empty text when the value is taken, and the reason when it is refused.
    EXPECT_EQ(device->SetValue(ViewType::Offline, kOpenTorqueParameter, L"85"), L"");

    EXPECT_TRUE(rig::Ask(device->Dtm(), &IDTMBaseServices::UnlockDataSet));
    EXPECT_EQ(offered(), "Data set locked shut");
    EXPECT_EQ(device->SetValue(ViewType::Offline, kOpenTorqueParameter, L"90"), L"DataSet cannot be locked");
}

TEST_F(OfflineModel, AWindowThatTheFrameKeepsOpenOverTheReleaseOffersNoEntry)
{
    constexpr int kOpenTorque = 234;
    device = &Start(Stage::Configured);
    rig::Engineer& engineer = OpenFunction(*device, rig::kOfflineFunction);
    // Without this check the wait below could pass at once, on a field that was shut from the
    // start.
    ASSERT_TRUE(engineer.IsEnabled(kOpenTorque));

    frame->Answer("CloseActiveXControlRequest", rig::Outcome::Refuse);
    device->PrepareToRelease();
    EXPECT_TRUE(rig::PumpUntil([&] { return !engineer.IsEnabled(kOpenTorque); }));
    EXPECT_EQ(engineer.StatusPane(kSourcePane), "Data set locked");
}

TEST_F(OfflineModel, HubsAndBackButtonsLeadToEveryViewAndBack)
{
    // Each row is a round trip: from the hub by its link button to the view, and by the view's own
    // back button to the hub.
    constexpr struct {
        int hub, link, view, back;
    } kWays[] = {{400, 238, 401, 647},  {400, 239, 402, 335},  {400, 240, 403, 624}, {400, 241, 404, 622},
                 {300, 2042, 301, 685}, {300, 2045, 302, 755}, {300, 2047, 303, 453}};
    Open(1000);
    for (const auto& way : kWays) {
        user->Open(way.hub);
        user->Click(way.link);
        EXPECT_EQ(user->ShownViewId(), way.view);
        user->Click(way.back);
        EXPECT_EQ(user->SelectedViewId(), way.hub);
    }
    user->Open(1000);
    EXPECT_EQ(user->StatusPane(kTextPane), "Diagnostics");

    // The tuning button of the configuration hub is never shown, and a program's click on it leads nowhere.
    constexpr int kTuning = 242;
    user->Open(400);
    ASSERT_TRUE(user->Item(kTuning));
    EXPECT_FALSE(user->Item(kTuning).IsShown());
    EXPECT_EQ(user->Item(kTuning).Text(), L"Network Board");
    // A hidden button cannot be clicked, so the view gets the message that a click would send: the
    // id and BN_CLICKED in wParam, the button's handle in lParam.
    user->View().Send(WM_COMMAND, MAKEWPARAM(kTuning, BN_CLICKED), reinterpret_cast<LPARAM>(HWND(user->Item(kTuning))));
    user->Settle();
    EXPECT_EQ(user->ShownViewId(), 400);
}

TEST_F(OfflineModel, HubsSpreadTheirButtonsOverAWidePageAndSayNoMore)
{
    constexpr int kPanel = 1009;
    Open(400);
    ASSERT_GT(user->View().Bounds().width, 948) << "The page is no wider than its grid";
    EXPECT_THAT(Labels(*user), ElementsAre("Configuration"));
    EXPECT_THAT(user->Texts(), testing::Contains("Identity and maintenance data of the valve"));

    // Three to a row, across the panel, and alike.
    const win::Box panel = user->Item(kPanel).Bounds();
    const win::Box first = user->Item(238).Bounds();
    const win::Box second = user->Item(239).Bounds();
    const win::Box third = user->Item(240).Bounds();
    const win::Box fourth = user->Item(241).Bounds();
    EXPECT_EQ(first.x - panel.x, panel.Right() - third.Right());
    EXPECT_EQ(second.x - first.Right(), third.x - second.Right());
    // A width shared among three may not divide evenly, so one pixel of difference is allowed.
    const auto [narrowest, widest] = std::minmax({first.width, second.width, third.width, fourth.width});
    EXPECT_LE(widest - narrowest, 1) << "They differ by more than the rounding of their share";
    EXPECT_TRUE(first.y == second.y && second.y == third.y);
    EXPECT_EQ(fourth.x, first.x);
    EXPECT_GT(fourth.y, first.Bottom());
    EXPECT_LT(fourth.Bottom(), panel.Bottom());
}

TEST_F(OfflineModel, MakesNoOnlineViewAndShowsNoRawKey)
{
    IUIController& controller = OpenFromWithin();
    for (const int online : {1, 60}) {
        // 1 and 60 are online views, which the offline window has to ignore, keeping 401 in place.
        controller.ShowView(online);
        EXPECT_EQ(user->ShownViewId(), 401);
    }
    for (const int viewId : {1000, 400, 401, 402, 403, 404, 300, 301, 302, 303, 45, 50}) {
        controller.ShowView(viewId);
        ASSERT_EQ(user->ShownViewId(), viewId);
        std::string texts = user->StatusPane(kTextPane);
        // Visits the view's direct children, the first one and then its siblings. An underscore in
        // their texts is taken as the sign of a key without a text.
        for (HWND item = GetWindow(user->View(), GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
            texts += '|' + text::ToUtf8(win::WindowHandle(item).Text());
        }
        EXPECT_THAT(texts, testing::Not(testing::HasSubstr("_"))) << viewId;
        EXPECT_THAT(RawKeys(*user), IsEmpty()) << "View " << viewId << " shows keys that have no text";
    }
}

TEST_F(OfflineModel, ActionsTakeOverOrDiscardWhatHasBeenSet)
{
    IUIController& controller = OpenFromWithin();
    const auto act = [&](int actionId) {
        CActionEvent event(actionId);
        EXPECT_TRUE(controller.HandleEvent(event));
    };
    device->SetValue(ViewType::Offline, 78, L"70");
    // 300 and 400 are actions here, not the hubs of the same numbers. 300 saves the 70; 400 closes
    // the window and drops the 90 set after the save.
    act(300);
    user->Settle();
    EXPECT_EQ(frame->Calls().Count("SaveRequest"), 1u);

    device->SetValue(ViewType::Offline, 78, L"90");
    act(400);
    frame->Calls().Await("CloseActiveXControlRequest");
    EXPECT_EQ(Stored(78), L"70");
}

TEST_F(OfflineModel, LivesBesideTheOnlineUserInterfaceWithItsOwnValues)
{
    // 4B is an opening torque of 75. The data set holds 60, so field 234 tells in each window
    // where its value comes from.
    actuator.Set(52, rig::Hex("2D 4B 02"));
    device = &Start(Stage::CommunicationSet);
    rig::Engineer& offline = OpenFunction(*device, rig::kOfflineFunction);
    rig::Engineer& online = OpenFunction(*device, rig::kOnlineFunction);
    online.AwaitDashboard();
    online.Open(41);
    online.TickUntil([&] { return online.Text(234) == "75"; });
    EXPECT_EQ(offline.Text(234), "60");

    // Cleared so that the last check sees only what the offline Apply might write to the actuator.
    actuator.Writes().Clear();
    offline.Type(234, L"85");
    offline.Click(648);
    EXPECT_EQ(Stored(78), L"85");
    EXPECT_EQ(online.Text(234), "75");
    EXPECT_THAT(actuator.Writes().Texts(), IsEmpty());
}

} // namespace
