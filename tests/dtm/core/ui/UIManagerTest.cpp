/*
 * Checks how controls are registered, how notifications reach them in order, and how closing and
 * release work while deliveries are still under way. Deliveries to a control are calls into the
 * test's own thread, so a test decides when they are served: Received and Await let them through,
 * while StartDelivery leaves one waiting. Texts reads what a control has recorded without waiting,
 * which tests use once a control is no longer registered or the services are shut down or gone.
 * Reference counts show at the end that nothing still holds a control or the frame.
 */
#include "platform/text/Encoding.h"
#include "platform/thread/Thread.h"
#include "platform/xml/Document.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/core/support/FrameworkTest.h"
#include "tests/dtm/support/LogWatch.h"

using testing::ElementsAre;

namespace {

class UIManagerTest : public FrameworkTest {
protected:
    /// Returns once a delivery is calling into this thread and waits to be served.
    void StartDelivery()
    {
        // Old messages are served first, so that the wait below ends for the new delivery and not
        // for something left over.
        rig::PumpWaiting();
        ui.NotifyAllControls(NotificationKind::ValueSet, L"under way");
        // Waits without taking the message out, so the delivery stays unserved.
        // MWMO_INPUTAVAILABLE makes the wait end also for a message that is already in the queue.
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_POSTMESSAGE, MWMO_INPUTAVAILABLE);
    }

    static ULONG References(IUnknown* object)
    {
        // Release returns the count that remains, so the pair reads it without changing it. A
        // result of 1 means that only the test's own pointer is left.
        object->AddRef();
        return object->Release();
    }

    // Refers into the services that the base constructor made, so it must not be used after
    // Release or Renew.
    CUIManager& ui = services->GetUIManager();
};

} // namespace

TEST_F(UIManagerTest, DeliversInOrderToAllControlsOrToOne)
{
    // A notification without a listener is not kept for later: neither control below receives it.
    ui.NotifyAllControls(NotificationKind::ValueSet, L"nobody listens");
    const auto online = Open(L"Online", L"ui-1");
    const auto offline = Open(L"Offline", L"ui-2");

    ui.NotifyAllControls(NotificationKind::UploadStarted, L"");
    ui.NotifyControl(L"Offline", NotificationKind::ValueSet, L"42");
    // ProgIDs are compared by case, so this reaches neither control.
    ui.NotifyControl(L"online", NotificationKind::ValueSet, L"wrong case");
    ui.NotifyAllControls(NotificationKind::UploadStatus, L"Success");

    EXPECT_THAT(Received(*online), ElementsAre("501", "503 Success"));
    EXPECT_THAT(Received(*offline), ElementsAre("501", "100 42", "503 Success"));
}

TEST_F(UIManagerTest, FindsAControlOfOneFunctionOnlyWithItsId)
{
    Open(L"Plain", L"ui-1");
    // The ProgID carries the function's id: this control is function 7 of "Shared". A plain ProgID
    // is found with whatever id is asked, here 3.
    Open(L"Shared.7=FunctionId", L"ui-2");

    EXPECT_TRUE(ui.IsControlRegistered(L"Plain", 3));
    EXPECT_TRUE(ui.IsControlRegistered(L"Shared", 7));
    EXPECT_FALSE(ui.IsControlRegistered(L"Shared", 8));
    EXPECT_FALSE(ui.IsControlRegistered(L"Shared.7=FunctionId", -1));
}

TEST_F(UIManagerTest, TakesNoControlThatTheNewsOrAReleaseOfAnotherWouldGoTo)
{
    const auto first = Open(L"Online", L"ui-1");
    const auto second = com::Make<Control>();
    // The news of a ProgID goes to its first control alone, and a release takes the first control of its invoke id: a
    // second control under either would never hear it, or would take the first one's registration with it.
    for (const auto& [progId, invokeId] :
         {std::pair{L"Online", L"ui-2"}, {L"Online", L"ui-1"}, {L"Offline", L"UI-1"}}) {
        // RegisterControl returns the registration that stands in the way, or nothing when it
        // accepts. The three pairs clash by ProgID, by both names, and by an invoke id that
        // differs only in case.
        const std::optional<_RegisteredUserControl> open = ui.RegisterControl(progId, invokeId, second->Unknown());
        ASSERT_TRUE(open.has_value()) << text::ToUtf8(progId) << " " << text::ToUtf8(invokeId);
        EXPECT_EQ(open->progId + L" " + open->invokeId, L"Online ui-1");
    }
    EXPECT_THAT(FrameCalls(), ElementsAre());
    // A refused control leaves no trace: the frame is not told, and no reference to it is kept.
    EXPECT_EQ(References(second->Unknown()), 1u);

    // A ProgID with a function id is a different one from the plain "Online", so it does not
    // clash.
    for (const auto& [progId, invokeId] : {std::pair{L"Offline", L"ui-2"}, {L"Online.7=FunctionId", L"ui-3"}}) {
        EXPECT_EQ(ui.RegisterControl(progId, invokeId, com::Make<Control>()->Unknown()), std::nullopt);
    }
    ui.NotifyControl(L"Online", NotificationKind::ValueSet, L"42");
    EXPECT_THAT(Received(*first), ElementsAre("100 42"));

    ui.UnregisterControl(L"ui-1");
    ASSERT_FALSE(ui.IsControlRegistered(L"Online", CUIManager::kAnyFunction));
    // Once the first control is gone, the very pair that was refused above is free again, and the
    // news goes to its new owner.
    EXPECT_EQ(ui.RegisterControl(L"Online", L"ui-1", second->Unknown()), std::nullopt);
    ui.NotifyControl(L"Online", NotificationKind::ValueSet, L"43");
    EXPECT_THAT(Received(*second), ElementsAre("100 43"));
}

TEST_F(UIManagerTest, TellsTheFrameOfControlsThatComeAndGo)
{
    const auto control = com::Make<Control>();
    // The frame is a COM object but no control, and is refused with the same code as null. Neither
    // attempt appears among the frame's calls.
    EXPECT_EQ(CodeOf([&] { ui.RegisterControl(L"View", L"no control", frame->Unknown()); }), 548);
    EXPECT_EQ(CodeOf([&] { ui.RegisterControl(L"View", L"null", nullptr); }), 548);
    ui.RegisterControl(L"View", L"ui-1", control->Unknown());
    ui.UnregisterControl(L"unknown");
    // Unregistering an unknown id does nothing, while an invoke id is found whatever its case. The
    // one real removal accounts for the last two calls below.
    ui.UnregisterControl(L"UI-1");

    EXPECT_THAT(FrameCalls(),
                ElementsAre("OnFunctionChanged ST1", "OnApplicationClosed ui-1", "OnFunctionChanged ST1"));
    EXPECT_FALSE(ui.HasRegisteredControls());
    EXPECT_EQ(References(control->Unknown()), 1u);
}

TEST_F(UIManagerTest, AControlThatLeavesInsideADeliveryGetsNoMoreAndTheOthersDo)
{
    const auto leaving = Open(L"A", L"ui-1");
    const auto staying = Open(L"B", L"ui-2");
    // The control leaves while "1" is being delivered to it. That delivery still completes and is
    // recorded, but "2" no longer reaches it.
    leaving->insideNextDelivery = [&] { ui.UnregisterControl(L"ui-1"); };

    ui.NotifyAllControls(NotificationKind::ValueSet, L"1");
    ui.NotifyAllControls(NotificationKind::ValueSet, L"2");

    EXPECT_THAT(Received(*staying), ElementsAre("100 1", "100 2"));
    // Read directly, since the marker of Received would never arrive at a control that is not
    // registered.
    EXPECT_THAT(leaving->Notifications().Texts(), ElementsAre("100 1"));
}

TEST_F(UIManagerTest, AsksTheFrameToOpenAFunction)
{
    // Without an open handler the frame does not open the function, and the answer is false.
    EXPECT_FALSE(ui.RequestOpenControl(2));
    frame->SetOpenHandler([](auto&&...) {});
    EXPECT_TRUE(ui.RequestOpenControl(3));

    // The last call is taken, so that whatever the first request left in the list does not matter.
    const rig::Call call = frame->Calls().Entries().back();
    EXPECT_EQ(call.arguments.at(0), L"ST1");
    EXPECT_EQ(xml::Document::Parse(call.arguments.at(1)).ValueAt(L"//FDTFunctionCall/@func:functionId"), L"3");
}

TEST_F(UIManagerTest, ACloseRequestArrivesLaterAndSurvivesTheReleaseOfTheDtm)
{
    frame->During("CloseActiveXControlRequest", [&] { Release(); });
    // Prepared while the services exist but called after the frame has released them. It then
    // answers false and does not call the frame.
    const auto late = services->PrepareCloseActiveXRequest(L"ui-2");

    EXPECT_TRUE(ui.RequestClose(L"ui-1"));
    // RequestClose returns before the frame is called, so the list is still empty here. The call
    // comes during the Await below, and the services are released inside it.
    EXPECT_THAT(FrameCalls(), ElementsAre());
    frame->Calls().Await("CloseActiveXControlRequest ui-1");

    EXPECT_FALSE(late());
    EXPECT_THAT(FrameCalls(), ElementsAre("CloseActiveXControlRequest ui-1"));
    // The last reference to the frame may be given up a little later, so messages are pumped until
    // only the fixture's own is left.
    EXPECT_TRUE(rig::PumpUntil([&] { return References(frame->Unknown()) == 1; }));
}

TEST_F(UIManagerTest, ACloseRequestIsStartedAlsoWhenTheStateThenRefusesIt)
{
    services->SetFdtVersion(FdtVersion::Fdt121);
    services->SetState(DTMState::NewEnabled, true);
    FrameCalls();
    const LogWatch log;

    // True means only that the request was started. The state refuses it later, and as no frame
    // call follows that could be awaited, the log entry is the sign to wait for.
    EXPECT_TRUE(ui.RequestClose(L"ui-1"));
    EXPECT_TRUE(rig::PumpUntil([&] { return log.Text().find("IFdtActiveX [State:NewEnabled]") != std::string::npos; }));
    EXPECT_THAT(FrameCalls(), ElementsAre());
}

TEST_F(UIManagerTest, ShutdownClosesEveryControlOnce)
{
    Open(L"A", L"ui-1");
    const auto stubborn = Open(L"B", L"ui-2");
    // The frame lets go of ui-1 while it is asked, but never of ui-2.
    frame->During("CloseActiveXControlRequest ui-1", [&] { ui.UnregisterControl(L"ui-1"); });

    ui.Shutdown();
    // The second call asks the frame nothing, not even about ui-2, which is still open.
    ui.Shutdown();
    ui.NotifyAllControls(NotificationKind::ValueSet, L"too late");
    EXPECT_THAT(FrameCalls(), ElementsAre("CloseActiveXControlRequest ui-1", "OnApplicationClosed ui-1",
                                          "CloseActiveXControlRequest ui-2"));

    Release();
    // The control that stayed open still hears what was sent after the shutdown, and after the
    // release nothing holds it any more.
    EXPECT_THAT(stubborn->Notifications().Texts(), ElementsAre("100 too late"));
    EXPECT_EQ(References(stubborn->Unknown()), 1u);
}

// The release closes what the frame lets it close. A control that the frame keeps open hears, in order and each once,
// all that was on its way to it and all that is sent after, from any thread; one at a time, and without the sender's
// waiting for the frame's thread. A control that the frame has closed hears nothing more.
TEST_F(UIManagerTest, AControlThatTheFrameKeepsOpenHearsAllThatWasOnItsWayAndAllAfter)
{
    const auto kept = Open(L"A", L"ui-1");
    const auto closed = Open(L"B", L"ui-2");
    frame->During("CloseActiveXControlRequest ui-2", [&] { ui.UnregisterControl(L"ui-2"); });
    // From here one delivery waits to be served and "waiting" is queued behind it. The control
    // that the frame closes during Shutdown receives neither.
    StartDelivery();
    ui.NotifyAllControls(NotificationKind::ValueSet, L"waiting");

    ui.Shutdown();
    // Sent from inside a delivery, "while hearing" is not nested in it but waits its turn, and so
    // is recorded after "after".
    kept->insideNextDelivery = [&] { ui.NotifyAllControls(NotificationKind::ValueSet, L"while hearing"); };
    ui.NotifyAllControls(NotificationKind::ValueSet, L"after");
    const auto thread =
        Threading::StartThread([&] { ui.NotifyAllControls(NotificationKind::ValueSet, L"from another thread"); });
    // This wait serves no messages, so it would not end if the sender on the other thread had to
    // wait for this one.
    ASSERT_EQ(WaitForSingleObject(thread.GetHandle(), INFINITE), WAIT_OBJECT_0);
    ui.NotifyControl(L"A", NotificationKind::ValueSet, L"to one");

    EXPECT_THAT(kept->Notifications().Texts(),
                ElementsAre("100 under way", "100 waiting", "100 after", "100 while hearing", "100 from another thread",
                            "100 to one"));
    EXPECT_THAT(closed->Notifications().Texts(), ElementsAre());
}

// The release can come inside a delivery, which cannot end before it: what waited behind that delivery, and what is
// sent after, reach a control that the frame keeps open inside it, and so are heard before it; each once.
TEST_F(UIManagerTest, AControlThatTheFrameKeepsOpenHearsWhatWaitedBehindTheDeliveryThatReleasedTheDtm)
{
    const auto control = Open();
    // The action runs before "releasing" is recorded, so that text comes last although it was sent
    // first.
    control->insideNextDelivery = [&] {
        ui.NotifyAllControls(NotificationKind::ValueSet, L"waiting");
        ui.Shutdown();
        ui.NotifyAllControls(NotificationKind::ValueSet, L"after");
    };

    ui.NotifyAllControls(NotificationKind::ValueSet, L"releasing");
    control->Notifications().Await("100 releasing");

    EXPECT_THAT(Received(*control), ElementsAre("100 waiting", "100 after", "100 releasing"));
}

TEST_F(UIManagerTest, StoppingServesTheDeliveryThatIsUnderWay)
{
    const auto control = Open();
    StartDelivery();
    ui.NotifyAllControls(NotificationKind::ValueSet, L"still queued");

    // The release serves the call that is already waiting on this thread, and drops what was
    // queued behind it.
    Release();

    EXPECT_THAT(control->Notifications().Texts(), ElementsAre("100 under way"));
}

TEST_F(UIManagerTest, TheDtmCanBeReleasedInsideADelivery)
{
    const auto control = Open();
    // The services are deleted while the delivery is still running inside the control. It must
    // return without them, and the control still records "75 1".
    control->insideNextDelivery = [&] {
        ui.Shutdown();
        Release();
    };

    ui.NotifyAllControls(NotificationKind::CloseRequested, L"1");

    control->Notifications().Await("75 1");
    EXPECT_TRUE(rig::PumpUntil([&] { return References(control->Unknown()) == 1; }));
}
