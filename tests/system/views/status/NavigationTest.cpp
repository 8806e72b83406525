#include "tests/support/TimeLimit.h"
#include "tests/system/views/status/StatusViewTest.h"

namespace {

struct Variant {
    int typeCode;
    /// The views that the buttons of the diagnostics hub open, in the order of their ids.
    std::vector<int> diagnostics;
    int encoderView;
    bool hasStroke;
};

class VariantTest : public StatusViewTest, public testing::WithParamInterface<Variant> {
protected:
    /// Clicks every button from `first` to `last` that the hub shows.
    std::vector<int> Follow(int hub, int first, int last)
    {
        std::vector<int> reached;
        for (int button = first; button <= last; ++button) {
            user->Open(hub);
            if (user->IsShown(button)) {
                user->Click(button);
                reached.push_back(user->SelectedViewId());
            }
        }
        return reached;
    }
};

TEST_P(VariantTest, HubsLeadToTheViewsThatTheActuatorHas)
{
    Open(2, GetParam().typeCode);
    EXPECT_EQ(Follow(2, 309, 309), std::vector{21});
    EXPECT_EQ(Follow(2, 596, 603), (std::vector{1, 23, 22, 24}));
    EXPECT_EQ(Follow(3, 2041, 2053), GetParam().diagnostics);
    EXPECT_EQ(Follow(34, 329, 358), (std::vector{3, 1, 341, GetParam().encoderView}));
    EXPECT_EQ(Follow(4, 238, 245), (std::vector{41, 42, 43, 44, 45, 68, 47, 48}));
    EXPECT_EQ(Follow(4, 246, 246), GetParam().hasStroke ? std::vector{49} : std::vector<int>());
}

TEST_P(VariantTest, EveryViewHasItsTextsAndLeadsBack)
{
    struct Way {
        int view, back, hub;
    };
    constexpr Way kWays[] = {{2, 596, 1},    {3, 406, 1},     {4, 327, 1},  {21, 326, 2},  {22, 269, 2},
                             {23, 202, 2},   {24, 295, 2},    {31, 343, 3}, {34, 329, 3},  {341, 353, 34},
                             {342, 332, 34}, {343, 2002, 34}, {36, 326, 3}, {37, 1979, 3}, {38, 2255, 3},
                             {62, 415, 3},   {66, 669, 3}};
    SetTimeLimit(std::chrono::minutes(3));
    Open(1000, GetParam().typeCode);
    // The views that the hubs lead to must be in the tree too, so they are never passed over.
    std::vector<int> due = user->ViewIds();
    due.insert(due.end(), {2, 3, 4, 21, 22, 23, 24, 341, GetParam().encoderView});
    due.insert(due.end(), GetParam().diagnostics.begin(), GetParam().diagnostics.end());
    const auto expectTexts = [&](int view) {
        user->Open(view);
        // A view with the banner has read its values once the banner has; the others show what they have.
        user->TickUntil([&] { return !user->IsShown(283) || user->Text(283) == "System Nominal"; });
        EXPECT_EQ(RawKeys(*user), Lines{}) << "View " << view << " shows keys that have no text";
    };
    for (const Way& way : kWays) {
        if (std::ranges::count(due, way.view) == 0) {
            continue;
        }
        SCOPED_TRACE(way.view);
        expectTexts(way.view);
        user->Click(way.back);
        EXPECT_EQ(user->SelectedViewId(), way.hub);
    }
    for (const int view : user->ViewIds()) {
        if (std::ranges::count(kWays, view, &Way::view) == 0) {
            expectTexts(view);
        }
    }
    EXPECT_EQ(frame->Calls().Count("UserDialog"), 0U);
}

INSTANTIATE_TEST_SUITE_P(Types, VariantTest,
                         testing::Values(Variant{6, {32, 33, 34, 35, 36, 37, 38}, 343, true},
                                         Variant{9, {31, 32, 33, 34, 35, 36, 38}, 342, false},
                                         Variant{12, {32, 33, 34, 35, 36, 37, 38}, 342, false},
                                         Variant{98, {32, 33, 34, 67, 36, 37, 38, 63, 62, 66}, 343, true},
                                         Variant{146, {31, 32, 33, 34, 67, 36, 38, 63, 62, 66}, 342, false}),
                         [](const auto& info) { return std::to_string(info.param.typeCode); });

using NavigationTest = StatusViewTest;

TEST_F(NavigationTest, TheRootPageIdentifiesTheActuatorOnce)
{
    user = &OpenFunction(Start(Stage::Online), rig::kOnlineFunction);
    EXPECT_EQ(Traffic(2), ". 38+33+38");
    EXPECT_EQ(user->SelectedViewId(), 1);
    user->Open(1000);
    EXPECT_EQ(Traffic(3), ". . .");
    EXPECT_EQ(user->Text(289), "picture 0");
}

TEST_F(NavigationTest, EnterPressesTheFocusedButtonOfAHubAndOfAView)
{
    constexpr int kAlarmAnnunciator = 309;
    constexpr int kBack = 326;
    Open(2);
    user->Focus(kAlarmAnnunciator);
    user->Press(VK_RETURN);
    EXPECT_EQ(user->SelectedViewId(), 21);
    user->Focus(kBack);
    user->Press(VK_RETURN);
    EXPECT_EQ(user->SelectedViewId(), 2);
}

TEST_F(NavigationTest, AButtonThatItsViewDisablesLeavesTheFocusWhereEnterSetsNothingOff)
{
    enum Stroke { kStrokeStart = 579, kStrokeStop = 569, kStrokeStatus = 885, kTarget = 884 };
    enum Logger { kLoggerStart = 427, kLoggerStop = 428, kInterval = 424 };
    enum Settings { kRetrieve = 301, kApply = 302, kOpenTorque = 234 };
    enum Command { kNetworkEsdStart = 2238, kCommandApply = 2260 };
    enum Namur { kNamurRetrieve = 272, kNamurApply = 273 };
    enum Others { kLogRetrieve = 416, kNewest = 1470, kUpload = 691, kRelaysRetrieve = 643, kRelaysApply = 644 };
    enum Relays { kBoard1 = 1 };
    /// Where no control is quiet, the view itself holds the focus.
    constexpr int kView = 0;
    /// A button that its view disables once it is pressed: where the focus waits meanwhile and afterwards, what makes
    /// the button do something, and what ends it. By default the view is done when the button is enabled again.
    struct Busy {
        int view;
        int button;
        int whileBusy;
        int after;
        std::function<void()> prepare = {};
        std::function<void()> finish = {};
    };
    const auto reachTheTarget = [&] {
        user->TickUntil([&] { return user->Text(kStrokeStatus) == "In Progress"; });
        actuator.Set(55, rig::Hex("020200"));
        user->TickUntil([&] { return user->IsEnabled(kStrokeStart); });
    };
    const Busy kButtons[] = {
        // Stop comes up in Start's place; when the valve has reached the target, Stop gives way to the target's field
        // and not to Clear All, which is next.
        {33, kStrokeStart, kStrokeStop, kTarget, {}, reachTheTarget},
        // Stop gives way to the interval, and not to Reset.
        {67, kLoggerStart, kLoggerStop, kInterval, {}, [&] { user->Press(VK_RETURN); }},
        {41, kRetrieve, kOpenTorque, kOpenTorque},
        {41, kApply, kOpenTorque, kOpenTorque},
        // The command that was picked, which Space leaves as it is.
        {38, kCommandApply, kNetworkEsdStart, kNetworkEsdStart, [&] { user->Click(kNetworkEsdStart); },
         [&] { user->Tick(13); }},
        // Space would change a check box, and no control shows the focus: it goes back once the view is done.
        {22, kNamurRetrieve, kView, kNamurRetrieve},
        {22, kNamurApply, kView, kNamurApply},
        {62, kLogRetrieve, kNewest, kNewest},
        {32, kUpload, kView, kUpload},
        {68, kRelaysRetrieve, kBoard1, kBoard1},
        {68, kRelaysApply, kBoard1, kBoard1},
    };
    SetTimeLimit(std::chrono::minutes(2));
    Open(1, 146);
    const auto focus = [&] {
        const win::WindowHandle focus = GetFocus();
        EXPECT_TRUE(focus == user->View().Hwnd() || IsChild(user->View(), focus));
        return focus == user->View().Hwnd() ? kView : focus.Id();
    };
    for (const Busy& busy : kButtons) {
        SCOPED_TRACE(testing::Message() << "view " << busy.view << ", button " << busy.button);
        user->Open(busy.view);
        // The readings are fresh.
        user->TickUntil([&] { return user->IsShown(283) && user->Text(283) == "System Nominal"; });
        if (busy.prepare) {
            busy.prepare();
        }
        user->TickUntil([&] { return user->IsEnabled(busy.button); });
        user->Focus(busy.button);
        user->Press(VK_RETURN);
        EXPECT_EQ(focus(), busy.whileBusy);
        if (busy.finish) {
            busy.finish();
        } else {
            user->TickUntil([&] { return user->IsEnabled(busy.button); });
        }
        EXPECT_EQ(focus(), busy.after);
        // Back on the button that the user pressed, Enter is the user's to press again.
        if (busy.after == busy.button) {
            continue;
        }
        const std::vector<std::string> shown = user->Texts();
        user->Press(VK_RETURN);
        EXPECT_EQ(user->Texts(), shown);
        EXPECT_EQ(focus(), busy.after);
        EXPECT_EQ(Traffic(3).find('='), std::string::npos);
    }
}

TEST_F(NavigationTest, TabLeadsFromAViewThatHoldsTheFocusToItsFirstControl)
{
    enum Namur { kNamurRetrieve = 272, kMotorConditions = 2807 };
    enum Histogram { kUpload = 691, kBack = 685 };
    struct Busy {
        int view;
        int button;
        int first;
    };
    const Busy kButtons[] = {{22, kNamurRetrieve, kMotorConditions}, {32, kUpload, kBack}};
    Open(1, 146);
    for (const Busy& busy : kButtons) {
        SCOPED_TRACE(testing::Message() << "view " << busy.view);
        user->Open(busy.view);
        user->TickUntil([&] { return user->IsEnabled(busy.button); });
        user->Focus(busy.button);
        user->Press(VK_RETURN);
        ASSERT_EQ(GetFocus(), user->View().Hwnd());
        user->Press(VK_DOWN);
        EXPECT_EQ(GetFocus(), user->View().Hwnd());
        user->Press(VK_TAB);
        EXPECT_TRUE(IsChild(user->View(), GetFocus()));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), busy.first);
        // Where the user has gone on, the focus stays when the view is done.
        user->TickUntil([&] { return user->IsEnabled(busy.button); });
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), busy.first);
    }
}

TEST_F(NavigationTest, TheBoardsAreKnownBeforeAnyViewHasAskedForThem)
{
    Open(23, 9, 0x08);
    EXPECT_TRUE(user->IsEnabled(258));
    EXPECT_FALSE(user->IsEnabled(256));
}

TEST_F(NavigationTest, HubsKeepTheBannerFresh)
{
    actuator.SetFaults(0x0028);
    actuator.SetNumber(rig::field::kLatestFault, 0x0820);
    actuator.SetNumber(rig::field::kNamurIndications, 0x12);
    Open(2, 146);
    EXPECT_EQ(Shown({1968, 283, 1970, 3884}), "|||failure, not read yet");
    EXPECT_EQ(Traffic(11), "81+82+16+28+26 . . . . . . . . . 81+82+16+28+26");
    EXPECT_EQ(Shown({1966, 1968, 283, 1970}), "red|2|Phase Lost|Remote");
    EXPECT_EQ(Shown({3884, 384, 3883, 3882}),
              "failure|maintenance required|out of specification, inactive|function check, inactive");

    user->Open(66);
    EXPECT_EQ(Shown({1968, 283}), "2|Phase Lost");
    user->Tick();
    EXPECT_EQ(Traffic(20), ". . . . . . . . . . . . . . . . . . . 81+82+16+28+26");
    user->Click(529);
    EXPECT_EQ(user->SelectedViewId(), 65);
}

TEST_F(NavigationTest, HubsListTheirButtonsWhoseTipsSayWhereTheyLead)
{
    constexpr struct {
        int hub;
        const char* title;
    } kHubs[] = {{2, "Alarms"},
                 {3, "Diagnostics"},
                 {4, "Configuration"},
                 {34, "Built-In Self Test"},
                 {66, "Vibration Histogram"}};
    Open(1000, 98);
    for (const auto& [hub, title] : kHubs) {
        user->Open(hub);
        EXPECT_EQ(Labels(*user), (Lines{title, "Active Alarms:", "Alarm:"})) << hub;
    }
    EXPECT_EQ(TipOf(529), "The strongest vibration at each position of the stroke");
    user->Open(3);
    EXPECT_EQ(TipOf(2052), "The actuator's log of its movements");
}

TEST_F(NavigationTest, AnObserverReachesNoViewThatWrites)
{
    EXPECT_EQ(OpenOnline(1000, L"observer").Tree(), "1000(1)");
}

} // namespace
