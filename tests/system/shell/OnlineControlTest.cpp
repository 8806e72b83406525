#include "platform/text/Encoding.h"
#include "rig/screenshot/Screenshot.h"
#include "tests/system/support/ViewTest.h"

#include <gmock/gmock.h>

namespace {

using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int kDashboard = 1;
constexpr int kAlarms = 2;
constexpr int kActuatorView = 41;
constexpr int kRootPage = 1000;
constexpr int kToggleNavigation = 10;

constexpr int kCommunicationPane = 0;
constexpr int kSourcePane = 2;
constexpr int kUserPane = 7;
constexpr int kViewPane = 9;

constexpr int kPositionBox = 618;

class OnlineControlTest : public ViewTest {
protected:
    static bool IsLoaded(const wchar_t* library) { return GetModuleHandleW(library) != nullptr; }

    /// Presses a key on the control that has the focus, through the frame's message queue, whose hook sees it first,
    /// and its loop, which gives it to the user interface's TranslateAccelerator before it dispatches what is left.
    static void PressInTheQueue(rig::Engineer& engineer, UINT key)
    {
        constexpr LPARAM kDown = 1;
        constexpr LPARAM kUp = 0xC0000001;
        PostMessageW(GetFocus(), WM_KEYDOWN, key, kDown);
        PostMessageW(GetFocus(), WM_KEYUP, key, kUp);
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (!engineer.Window().Translate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        engineer.Settle();
    }
};

TEST_F(OnlineControlTest, ShowsWhoTheActuatorIsAndOpensOnItsDashboard)
{
    actuator.Set(rig::record::kIdentity, rig::Join({rig::Ascii("Dravelton Corp.", 16), rig::Hex("01 0C"),
                                                    rig::Ascii("RV-40", 32, '\0'), rig::Ascii("A1234567", 30)}));
    const rig::Engineer& engineer = OpenOnline(kDashboard);

    EXPECT_EQ(engineer.Tree(), "1000(1 2(21 22 23 24) 3(32 33 34(341 342) 35 36 38 37) 4(41 42 43 44 45 68 47 48))");
    EXPECT_EQ(engineer.ShownViewId(), kDashboard);
    EXPECT_THAT(engineer.IdentificationLine(108), AllOf(StartsWith("Kestrovane RV/JW"), EndsWith(" RV-40")));
    EXPECT_THAT(engineer.IdentificationLine(110), EndsWith(" A1234567"));
    EXPECT_EQ(engineer.StatusPane(kCommunicationPane), "Connected");
    EXPECT_EQ(engineer.StatusPane(kSourcePane), "Device");
    EXPECT_EQ(engineer.StatusPane(kUserPane), "Planning Engineer");
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
}

TEST_F(OnlineControlTest, TheTreeHasTheViewsOfTheActuatorsType)
{
    const std::pair<int, std::string> diagnostics[] = {
        {146, "3(31 32 33 34(341 342) 67 36 38 62 63 66(64 65)"},
        {6, "3(32 33 34(341 343) 35 36 38"},
    };
    for (const auto& [typeCode, branch] : diagnostics) {
        actuator.SetTypeCode(typeCode);
        const std::string tree = OpenOnline(kDashboard).Tree();
        EXPECT_THAT(tree, testing::HasSubstr(branch));
        EXPECT_EQ(tree.ends_with("49))"), typeCode == 6) << tree;
        CloseFunctions();
    }
}

TEST_F(OnlineControlTest, AnObserverGetsTheDashboardAlone)
{
    const rig::Engineer& engineer = OpenOnline(kDashboard, rig::kObserver);
    EXPECT_EQ(engineer.Tree(), "1000(1)");
    EXPECT_EQ(engineer.StatusPane(kUserPane), "Observer");
}

TEST_F(OnlineControlTest, TheStatusBarNamesTheLastViewThatHasAName)
{
    rig::Engineer& engineer = OpenOnline(kDashboard);
    EXPECT_EQ(engineer.StatusPane(kViewPane), "Dashboard");
    engineer.Open(kRootPage);
    EXPECT_EQ(engineer.StatusPane(kViewPane), "Dashboard");
}

TEST_F(OnlineControlTest, TheToolbarHidesTheTreeAndGivesItsRoomToTheView)
{
    rig::Engineer& engineer = OpenOnline(kAlarms);
    const int width = engineer.View().ClientBox().width;
    engineer.ClickTool(kToggleNavigation);
    EXPECT_FALSE(engineer.NavigationTree().IsShown());
    EXPECT_GT(engineer.View().ClientBox().width, width);
    engineer.ClickTool(kToggleNavigation);
    EXPECT_EQ(engineer.View().ClientBox().width, width);
}

TEST_F(OnlineControlTest, TheToolbarIsReachedAndWorkedByKeyboard)
{
    rig::Engineer& engineer = OpenOnline(kAlarms);
    const win::WindowHandle toolbar = engineer.Toolbar();
    engineer.NavigationTree().Focus();
    const rig::Screenshot unfocused(toolbar);
    for (int key = 0; key < 20 && !toolbar.HasFocus(); ++key) {
        PressInTheQueue(engineer, VK_TAB);
    }
    ASSERT_TRUE(toolbar.HasFocus());
    EXPECT_NE(rig::Screenshot(toolbar), unfocused);
    // The button that the keys work is the hot one: the first, then the one that the arrow keys go to.
    EXPECT_EQ(toolbar.Send(TB_GETHOTITEM), 0);
    PressInTheQueue(engineer, VK_RIGHT);
    EXPECT_EQ(toolbar.Send(TB_GETHOTITEM), 1);
    EXPECT_TRUE(toolbar.HasFocus());
    PressInTheQueue(engineer, VK_LEFT);
    PressInTheQueue(engineer, VK_SPACE);
    EXPECT_FALSE(engineer.NavigationTree().IsShown());
    PressInTheQueue(engineer, VK_RETURN);
    EXPECT_TRUE(engineer.NavigationTree().IsShown());
    PressInTheQueue(engineer, VK_TAB);
    EXPECT_TRUE(engineer.NavigationTree().HasFocus());
}

TEST_F(OnlineControlTest, StartsAgainWithTheActuatorThatANewChannelLeadsTo)
{
    rig::Engineer& engineer = OpenOnline(kActuatorView);
    engineer.Tick(3);
    device->ReleaseCommunication();
    engineer.Settle();
    EXPECT_NE(engineer.StatusPane(kCommunicationPane), "Connected");

    actuator.SetTypeCode(146);
    device->SetCommunication(bus.Get());
    engineer.Settle();
    engineer.AwaitDashboard();
    EXPECT_THAT(engineer.Tree(), testing::HasSubstr("66(64 65)"));
    EXPECT_EQ(engineer.StatusPane(kCommunicationPane), "Connected");
}

TEST_F(OnlineControlTest, AClosedControlIsUnloadedWhileTheFramePumpsOn)
{
    rig::Engineer& engineer = OpenOnline(kActuatorView);
    engineer.Tick(3);
    ASSERT_TRUE(IsLoaded(L"KestrovanePBGUI.dll"));
    CloseFunctions();
    EXPECT_TRUE(rig::PumpUntil([] {
        CoFreeUnusedLibrariesEx(0, 0);
        return !IsLoaded(L"KestrovanePBGUI.dll");
    }));

    // A hook, a timer or a window procedure that was left behind would now be called.
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_TAB, 0);
    rig::PumpWaiting();
    rig::Engineer& again = OpenFunction(*device, rig::kOnlineFunction);
    again.AwaitDashboard();
    EXPECT_EQ(again.ShownViewId(), kDashboard);
}

TEST_F(OnlineControlTest, ASecondWindowOfTheOpenFunctionIsRefusedAndTheFirstGoesOn)
{
    rig::Engineer& engineer = OpenOnline(kDashboard);
    ASSERT_EQ(FunctionEnabled(*device, rig::kOnlineFunction), L"0");
    // A frame that opens the function all the same may give the new control the invoke id of the first, by which the
    // DTM also takes a control back, one of its own, or none.
    for (const std::wstring& invokeId : {engineer.Window().InvokeId(), std::wstring(L"Again"), std::wstring()}) {
        SCOPED_TRACE(text::ToUtf8(invokeId));
        const std::string why = "The control \"" + text::ToUtf8(invokeId) + "\" is refused: a control of " +
                                text::ToUtf8(rig::kOnlineControlProgId) + " is open already";
        const std::size_t logged = LoggedRecords(why).size();
        const auto second = com::CreateInstance<IUnknown>(device->ControlFor(rig::kOnlineFunction));
        EXPECT_FALSE(rig::Ask(second, &IDtmActiveXControl::Init, invokeId, rig::FunctionCall(rig::kOnlineFunction),
                              device->Dtm().Get()));
        EXPECT_EQ(LoggedRecords(why).size(), logged + 1);
        EXPECT_EQ(FunctionEnabled(*device, rig::kOnlineFunction), L"0");
        EXPECT_TRUE(rig::Ask(second, &IDtmActiveXControl::PrepareToRelease));
    }
    EXPECT_THROW(rig::FunctionWindow(*device, rig::kOnlineFunction), std::runtime_error);

    // What the DTM answers the control: a failure, which a refused lock of the data set is not, and no lock.
    const int locks = device->Node().locks;
    VARIANT_BOOL registered = VARIANT_TRUE;
    EXPECT_EQ(device->Dtm().As<IDTMBaseServices>()->RegisterActiveXControl(
                  com::Bstr(rig::kOnlineControlProgId).Get(), com::Bstr(L"Third").Get(),
                  com::Make<rig::Listener>()->Unknown(), VARIANT_TRUE, &registered),
              HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(registered, VARIANT_FALSE);
    EXPECT_EQ(device->Node().locks, locks);

    actuator.SetNumber(rig::field::kPosition, 48);
    engineer.TickUntil([&] { return engineer.Text(kPositionBox) == "48.0 %"; });
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
}

} // namespace
