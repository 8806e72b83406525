#include "gui-online/model/EditModel.h"
#include "tests/system/views/status/StatusViewTest.h"
#include "ui/shell/areas/StatusArea.h"
#include "ui/shell/control/Diagnosticview.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/advanced/AdvancedViews.h"
#include "ui/views/common/ViewIds.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace rig;

enum Control { kProcess = 315, kObjectId = 387, kOptions, kCount, kData, kStatus, kResponseCount, kListing = 394 };
/// The ticks that the console waits for a status or a response part before it asks for it again.
constexpr int kTicksBeforeAskingAgain = 4;
/// The ticks from one read of the banner's parameters to the next.
constexpr int kBannerTicks = 10;

/// No entry of the tree leads to the console, so it gets a control of its own.
class ConsoleTest : public StatusViewTest {
protected:
    void SetUp() override
    {
        static const ControlIdentity identity{.progId = L"KestrovanePBGUI.Diagnosticview"};
        actuator.SetTypeCode(146);
        const auto control = com::Make<CDiagnosticviewBase>(identity, std::make_unique<CEditModel>(AdvancedViews()));
        device = &Start(Stage::Online);
        user = &OpenFunction(*device, kOnlineFunction, static_cast<IDtmActiveXControl*>(control.Get()));
        controller = &control->Controller();
        controller->ShowView(61);
    }

    /// Each response of the object for the strokes is another: its first value counts them, from 1.
    void ServeANewResponseEachTime()
    {
        actuator.DiagnosticsChannel().Serve(3, [responses = 0u](int) mutable { return U32(++responses); });
    }

    /// The line of the maximum vibrations that this response of the object gives.
    static std::wstring MaxVibrations(std::wstring_view label, int response)
    {
        return L"MaxVib" + std::wstring(label) + L": " + std::to_wstring(response) + std::wstring(29, L'0');
    }

    void Send(std::wstring_view objectId, std::wstring_view options = L"")
    {
        user->Type(kObjectId, objectId);
        user->Type(kOptions, options);
        user->Click(kProcess);
    }

    std::vector<std::wstring> Listed() const
    {
        const win::ListBox list(user->Item(kListing));
        std::vector<std::wstring> lines;
        for (int line = 0; line < list.Count(); ++line) {
            lines.push_back(list.ItemText(line));
        }
        return lines;
    }

    /// The lines that the list has gained since it held `before`.
    std::vector<std::wstring> ListedSince(std::vector<std::wstring> before) const
    {
        std::vector<std::wstring> now = Listed();
        std::ranges::sort(now);
        std::ranges::sort(before);
        std::vector<std::wstring> gained;
        std::ranges::set_difference(now, before, std::back_inserter(gained));
        return gained;
    }

    /// Lets the console wait for the status that is on the bus until it asks for it again.
    void OutlastTheWaitForTheStatus()
    {
        for (int tick = 0; tick < kTicksBeforeAskingAgain; ++tick) {
            user->TickWithoutSettling();
        }
    }

    /// Sends a command for 4099, and holds its next status read on the bus, `times` of them, until the test answers.
    void HoldTheStatusOfACommand(int times = 1)
    {
        Send(L"4099");
        user->Tick(3);
        bus->Answer("read 94", Reply::WhenTold, times);
        user->TickWithoutSettling();
        bus->Requests().Await("read 94");
    }

    /// Holds the console's next read of the status on the bus while the console waits for it `waits` times and asks for
    /// it again each time, and then lets it come.
    void LetTheNextStatusBeSlow(int waits)
    {
        bus->Requests().Clear();
        bus->Answer("read 94", Reply::WhenTold);
        user->TickWithoutSettling();
        bus->Requests().Await("read 94");
        for (int wait = 0; wait < waits; ++wait) {
            OutlastTheWaitForTheStatus();
        }
        bus->AnswerHeld();
        user->Settle();
    }

    /// Presses Process Command, and lets a few ticks go by while what the DTM does is held.
    void ProcessWhileHeld()
    {
        user->Item(kProcess).Send(BM_CLICK);
        for (int tick = 0; tick < 3; ++tick) {
            user->TickWithoutSettling();
        }
    }

    /// The status reads that the bus has carried from the first request since its log was cleared to the first read of
    /// that request's response.
    long StatusReadsOfTheRequest() const
    {
        const Lines requests = bus->Requests().Texts();
        const auto request =
            std::ranges::find_if(requests, [](const std::string& text) { return Matches(text, "write 88"); });
        return std::count(request, std::find(request, requests.end(), "read 95"), "read 94");
    }

    /// What the dialogs that the console has had the frame show since its calls were cleared say.
    Lines DialogTexts() const
    {
        Lines texts;
        for (const auto& dialog : frame->Dialogs()) {
            texts.push_back(text::ToUtf8(dialog.text));
        }
        return texts;
    }

    IUIController* controller = nullptr;

    std::vector<std::wstring> Labels() const
    {
        std::vector<std::wstring> labels = Listed();
        for (std::wstring& label : labels) {
            label.resize(label.find(L':'));
        }
        return labels;
    }
};

TEST_F(ConsoleTest, SendsWhatWasTypedAndAddsTheResponseToItsList)
{
    // A page without a title, whose response fields are plain edits.
    EXPECT_EQ(user->Text(CPageView::kTitleId), "");
    EXPECT_THAT(user->Texts(), testing::Not(testing::Contains("Command Console")));
    EXPECT_EQ(user->StatusPane(CStatusArea::kTextPane), "Command Console");
    for (const int edit : {kStatus, kResponseCount}) {
        EXPECT_EQ(user->Item(edit).Style() & ES_READONLY, 0) << edit;
    }
    // The banner of an actuator with the advanced diagnostics reads their indications too, though the control was
    // opened after the DTM had identified the device.
    EXPECT_EQ(Traffic(2), "81+82+16+28+26 .");
    actuator.DiagnosticsChannel().Serve(3, [](int run) { return U32(70 + run); });
    user->Type(kCount, L"1");
    user->Type(kData, L"258");
    Send(L"4099");
    EXPECT_EQ(Traffic(12), "89=0001 90=0102 88=1003 94 95 96 97 98 99 100 . .");
    EXPECT_EQ(Shown({kStatus, kResponseCount}),
              "PARAMETER_AD_RESP_STATUS_INDEX:8195|PARAMETER_AD_RESP_DATA_COUNT_INDEX:4");
    EXPECT_EQ(win::ListBox(user->Item(kListing)).ItemText(1), L"MaxVib0x1003: 71" + std::wstring(29, L'0'));

    Send(L"2");
    EXPECT_EQ(Shown({kStatus, kResponseCount}), "|");
    user->Tick(12);
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"DateTimeOfMaxVib0x1003", L"MaxVib0x1003", L"NewestDateTime",
                                                   L"NumberOfBins", L"Time"}));
}

TEST_F(ConsoleTest, ListsAnAnswerOnlyOnceTheDeviceHasGivenItAgain)
{
    ServeANewResponseEachTime();
    Send(L"4099");
    user->TickUntil([&] { return Labels().size() == 2; });

    // The same object again, and another whose ready status is the same: the status of the run before says nothing.
    struct Command {
        const wchar_t* objectId;
        std::string traffic;
        const wchar_t* label;
    };
    int response = 1;
    for (const Command& next : {Command{L"4099", "89=0000 90=0000 88=1003 94 94 94 94 94 95", L"0x1003"},
                                Command{L"8195", "89=0000 90=0000 88=2003 94 94 94 94 94 95", L"0x2003"}}) {
        actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, 4);
        Send(next.objectId);
        EXPECT_EQ(Traffic(9), next.traffic);
        EXPECT_EQ(Listed().size(), 2u * response) << next.objectId;
        ++response;
        user->TickUntil([&] { return Listed().size() == 2u * response; });
        EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(next.label, response))) << next.objectId;
    }
}

TEST_F(ConsoleTest, WritesTheRequestInItsOrderWhileTheDtmIsBusy)
{
    ServeANewResponseEachTime();
    user->Type(kCount, L"1");
    user->Type(kData, L"258");
    user->Type(kObjectId, L"4099");
    // Also for longer than the console waits for the news of its request before it reads behind the request.
    int response = 0;
    for (const int ticksHeld : {3, 3 + kTicksBeforeAskingAgain + 2}) {
        SCOPED_TRACE(ticksHeld);
        actuator.Writes().Clear();
        HoldWorker(*device);
        user->Item(kProcess).Send(BM_CLICK);
        for (int tick = 0; tick < ticksHeld; ++tick) {
            user->TickWithoutSettling();
        }
        bus->AnswerHeld();
        user->Settle();
        EXPECT_EQ(actuator.Writes().Texts(), (Lines{"89 0001", "90 0102", "88 1003"}));
        ++response;
        user->TickUntil([&] { return Labels().size() == 2u * response; });
        EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", response)));
    }
}

TEST_F(ConsoleTest, AStatusUnderWayWhenTheNextRequestIsWrittenIsNotItsAnswer)
{
    ServeANewResponseEachTime();
    HoldTheStatusOfACommand();

    // The command again, before the device has told how far the first one is.
    ProcessWhileHeld();
    bus->AnswerHeld();
    actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, 2);
    user->Settle();
    user->TickUntil([&] { return Labels().size() == 2; });
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", 2)));
    EXPECT_EQ(actuator.Writes().Count("88"), 2U);
}

TEST_F(ConsoleTest, NoStatusAskedBeforeTheRequestIsItsAnswerThoughTwoWereOnTheirWay)
{
    ServeANewResponseEachTime();
    HoldTheStatusOfACommand(2);
    // Another view has the reads dropped while the status is on the bus, so the DTM sends the console's next read of
    // it as one more, and does not answer both with the first.
    device->Session(ViewType::Online, SessionCommand::AbortReads);
    OutlastTheWaitForTheStatus();
    bus->AnswerHeld();
    bus->Requests().Await("read 94");
    ASSERT_TRUE(PumpUntil([&] { return !user->Text(kStatus).empty(); }));

    // The command again, while the second status, which still says that the first command's answer is ready, is on
    // the bus. The device takes its time over the new one, and until then holds no answer.
    ProcessWhileHeld();
    actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, 2);
    bus->AnswerHeld();
    user->Settle();
    user->TickUntil([&] { return Labels().size() == 2; });
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", 2)));
}

TEST_F(ConsoleTest, NoStatusReadBeforeTheRequestIsItsAnswerHoweverLateItsNewsComes)
{
    // The status reads on their way when the command is given again. Another control is slow to take a notification,
    // and the news of those that have ended waits behind it until the request has been written.
    enum class OnTheirWay {
        None,
        OneThatHasEnded,
        /// The first has ended, and the second is on the bus.
        TwoOneOnTheBus,
        /// The console has heard of one before them, which said that the device was busy.
        TwoThatHaveEndedAfterAnother,
        /// The first is on the bus, and the second waits in the DTM's queue, so that the request goes ahead of it.
        TwoOneQueued,
        /// Two have ended, and their news has been held for so long that the console has asked again: the third is on
        /// the bus.
        ThreeOneOnTheBus,
    };
    constexpr struct {
        OnTheirWay before;
        /// While the device works on the new request.
        int busyStatuses;
        /// From the request to the first read of the response.
        int statusReads;
    } kCases[] = {
        {OnTheirWay::None, 2, 3},
        {OnTheirWay::OneThatHasEnded, 2, 3},
        {OnTheirWay::TwoOneOnTheBus, 2, 3},
        {OnTheirWay::TwoThatHaveEndedAfterAnother, 2, 3},
        // The second runs after the request, and tells of it.
        {OnTheirWay::TwoOneQueued, 0, 1},
        {OnTheirWay::ThreeOneOnTheBus, 2, 3},
    };
    int served = 0;
    actuator.DiagnosticsChannel().Serve(3, [&](int) { return U32(++served); });
    user->Type(kObjectId, L"4099");
    rig::SlowListener& slow = ListenSlowly(*device);
    for (const auto& [before, busyStatuses, statusReads] : kCases) {
        const std::size_t listed = Listed().size();
        bus->Requests().Clear();
        if (before == OnTheirWay::OneThatHasEnded) {
            HoldTheStatusOfACommand();
            slow.HoldUp(*device);
            bus->AnswerHeld();
        } else if (before != OnTheirWay::None) {
            if (before == OnTheirWay::TwoThatHaveEndedAfterAnother) {
                actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy);
            }
            HoldTheStatusOfACommand(before == OnTheirWay::ThreeOneOnTheBus ? 3 : 2);
            // Another view has the reads dropped, so that the DTM sends the console's next read as one more.
            device->Session(ViewType::Online, SessionCommand::AbortReads);
            OutlastTheWaitForTheStatus();
        }
        if (before == OnTheirWay::TwoOneOnTheBus || before == OnTheirWay::ThreeOneOnTheBus) {
            slow.HoldUp(*device);
            bus->AnswerHeld();
            bus->Requests().Await("read 94");
        }
        if (before == OnTheirWay::ThreeOneOnTheBus) {
            // The first to end has let the DTM forget the read on its way, so that the console's next is one more.
            bus->AnswerHeld();
            OutlastTheWaitForTheStatus();
            bus->Requests().Await("read 94");
        } else if (before == OnTheirWay::TwoThatHaveEndedAfterAnother) {
            bus->AnswerHeld();
            bus->Requests().Await("read 94");
            // The console hears of the first; then the second ends, and the console asks for the status once more.
            slow.HoldUp(*device);
            slow.LetGo();
            slow.HoldUp(*device);
            bus->AnswerHeld();
            user->TickWithoutSettling();
            bus->Requests().Await("read 94");
        }
        actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, busyStatuses);
        bus->Requests().Clear();
        ProcessWhileHeld();
        if (before == OnTheirWay::TwoOneOnTheBus || before == OnTheirWay::TwoOneQueued ||
            before == OnTheirWay::ThreeOneOnTheBus) {
            bus->AnswerHeld();
        }
        if (before == OnTheirWay::TwoOneQueued) {
            bus->AnswerHeld();
        }
        slow.LetGo();
        user->Settle();
        user->TickUntil([&] { return Listed().size() == listed + 2; });
        EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", served))) << static_cast<int>(before);
        EXPECT_EQ(StatusReadsOfTheRequest(), statusReads) << static_cast<int>(before);
    }
}

TEST_F(ConsoleTest, TheAnswerIsAStatusReadAfterTheRequestWhoeverAskedForItAndHoweverLateItsNewsComes)
{
    enum class Before {
        /// Another window's record exchange has a read of the status on the bus when the request is written, and the
        /// DTM folds the console's read into it.
        AnotherReadOnTheBus,
        /// That read has ended before the request was written, and its news waits behind a slow control until the
        /// DTM has written the request and has yet to read the status again.
        AnotherReadWhoseNewsIsHeld,
        /// The console's read failed while its news was held, and the read that the console asked for again is still
        /// on the bus when the user, told of the error, sends the command again.
        AFailedReadAskedForAgain,
    };
    int served = 0;
    actuator.DiagnosticsChannel().Serve(3, [&](int) { return U32(++served); });
    user->Type(kObjectId, L"4099");
    // It hears the buttons pressed in the DTM's dialogs, which go to every control; the online ProgID is the console's.
    auto& heard = Listen(*device, L"Rig.Listener").Notifications();
    rig::SlowListener& slow = ListenSlowly(*device);
    for (const Before before :
         {Before::AnotherReadOnTheBus, Before::AnotherReadWhoseNewsIsHeld, Before::AFailedReadAskedForAgain}) {
        SCOPED_TRACE(static_cast<int>(before));
        actuator.DiagnosticsChannel().Unstall();
        bus->Requests().Clear();
        if (before == Before::AFailedReadAskedForAgain) {
            HoldTheStatusOfACommand(2);
            slow.HoldUp(*device);
            bus->Requests().Clear();
            bus->AnswerHeld(Reply::ErrorCode);
            // The DTM drops the reads that are queued when it takes the failure up, so the console may have to ask
            // more than once.
            ASSERT_TRUE(PumpUntil([&] {
                OutlastTheWaitForTheStatus();
                PumpWaiting();
                return bus->Requests().Count("read 94") > 0;
            }));
            // The console is told of the error on its next tick, and the user answers at once; the read on the bus
            // must not outlast the DTM's wait for it meanwhile.
            frame->PressInNextDialog(L"buttonYes");
            slow.LetGo();
            ASSERT_TRUE(PumpUntil([&] {
                user->TickWithoutSettling();
                PumpWaiting();
                return heard.Count("70") > 0;
            }));
        } else {
            // The device still holds the answer to the command before.
            const std::size_t listed = Listed().size();
            Send(L"4099");
            user->TickUntil([&] { return Listed().size() == listed + 2; });
            bus->Requests().Clear();
            bus->Answer("read 94", Reply::WhenTold);
            device->Session(ViewType::Online, SessionCommand::Read, L"704");
            bus->Requests().Await("read 94");
            if (before == Before::AnotherReadWhoseNewsIsHeld) {
                slow.HoldUp(*device);
                bus->AnswerHeld();
            }
            actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, 2);
        }
        const std::vector<std::wstring> listed = Listed();
        const int servedBefore = served;
        bus->Requests().Clear();
        ProcessWhileHeld();
        if (before == Before::AnotherReadWhoseNewsIsHeld) {
            // Once the worker is on to a read queued behind the request, the request has been written.
            HoldWorker(*device);
        }
        // Time for the console to ask for the status while the read before the request is still on the bus.
        user->TickWithoutSettling();
        if (before == Before::AnotherReadWhoseNewsIsHeld) {
            // A notification names the parameter only, and the console takes the value that the DTM holds when it
            // hears of it: here the status that the read before the request brought, until the worker goes on.
            slow.LetThrough(*device);
        }
        bus->AnswerHeld();
        if (before == Before::AFailedReadAskedForAgain) {
            // Not before the read on the bus has ended, which would take them; the request has yet to reach the device.
            actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, 2);
        }
        user->Settle();
        user->TickUntil([&] { return Listed().size() == listed.size() + 2; });
        EXPECT_GT(served, servedBefore);
        EXPECT_THAT(ListedSince(listed), testing::Contains(MaxVibrations(L"0x1003", served)));
    }
}

TEST_F(ConsoleTest, TheAnnouncementOfARequestThatACommandLeftBehindIsNotTheNextOnes)
{
    ServeANewResponseEachTime();
    user->Type(kObjectId, L"4099");
    rig::SlowListener& slow = ListenSlowly(*device);
    // The request is written, and the news of that waits behind a slow control while another window reads the status,
    // which tells that the answer to it is ready, and the user gives the command again; also once the user has looked
    // at another view meanwhile.
    for (const bool shownAgain : {false, true}) {
        SCOPED_TRACE(shownAgain ? "shown again" : "");
        const std::size_t listed = Listed().size();
        slow.HoldUp(*device);
        ProcessWhileHeld();
        if (shownAgain) {
            controller->ShowView(ViewId::kRelays);
            controller->ShowView(61);
            user->TickWithoutSettling();
        }
        device->Session(ViewType::Online, SessionCommand::Read, L"704");
        bus->Requests().Await("read 94");
        ProcessWhileHeld();
        slow.LetGo();
        user->Settle();
        user->TickUntil([&] { return Listed().size() == listed + 2; });
        EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", shownAgain ? 4 : 2)));
    }

    // A command given up while it waits for its turn to ask for the request, and one whose request is refused, leave
    // no request behind; nor does one whose request was announced while the console was not shown.
    user->Click(kProcess);
    user->Tick(2);
    Send(L"3", L"16");
    user->Tick(3);
    EXPECT_EQ(actuator.Writes().Count("88"), 4U);
    Send(L"4099");
    user->TickUntil([&] { return Labels().size() == 6; });
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", 5)));

    HoldWorker(*device);
    ProcessWhileHeld();
    controller->ShowView(ViewId::kRelays);
    bus->AnswerHeld();
    user->Settle();
    controller->ShowView(61);
    Send(L"4099");
    user->TickUntil([&] { return Labels().size() == 8; });
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", 6)));
}

TEST_F(ConsoleTest, AnotherWindowsRequestIsNotTheConsolesHoweverLateItsNewsComes)
{
    int served = 0;
    actuator.DiagnosticsChannel().Serve(3, [&](int) { return U32(++served); });
    user->Type(kObjectId, L"4099");
    rig::SlowListener& slow = ListenSlowly(*device);
    for (const wchar_t* const word : {L"3", L"4099"}) {
        // Another window writes its request and reads the status, which tells that the answer to that request is
        // ready: its record exchange for object 3, whose ready status is 4099's too, or a request of the console's
        // own word.
        const auto exchangeOfAnotherWindow = [&] {
            EXPECT_EQ(device->SetValue(ViewType::Online, 703, word), L"");
            device->Session(ViewType::Online, SessionCommand::Write, L"703");
            device->Session(ViewType::Online, SessionCommand::Read, L"704");
            bus->Requests().Await("read 94");
            bus->Requests().Clear();
        };
        enum class News {
            Heard,
            /// The news of it waits behind a slow control until the console has queued its request.
            Held,
            /// The same, and it comes after the console's data word: the DTM ran it between that and the request.
            HeldAfterTheConsolesData,
        };
        for (const News news : {News::Heard, News::Held, News::HeldAfterTheConsolesData}) {
            SCOPED_TRACE(text::ToUtf8(word) + ", news " + std::to_string(static_cast<int>(news)));
            const std::size_t before = Listed().size();
            Send(L"4099");
            user->TickUntil([&] { return Listed().size() == before + 2; });
            const std::vector<std::wstring> listed = Listed();
            bus->Requests().Clear();
            if (news == News::Held) {
                slow.HoldUp(*device);
                exchangeOfAnotherWindow();
                ProcessWhileHeld();
                slow.LetGo();
            } else if (news == News::HeldAfterTheConsolesData) {
                user->Click(kProcess);
                user->TickUntil([&] { return bus->Requests().Count("write 90") > 0; });
                user->Settle();
                slow.HoldUp(*device);
                exchangeOfAnotherWindow();
                user->TickWithoutSettling();
                slow.LetGo();
            } else {
                // While the console, which has written the data count and the data, waits for its turn to write the
                // request.
                user->Click(kProcess);
                user->TickUntil([&] { return bus->Requests().Count("write 90") > 0; });
                exchangeOfAnotherWindow();
                user->Settle();
                EXPECT_EQ(user->Text(kStatus), "");
            }
            user->Settle();
            user->TickUntil([&] { return Listed().size() == listed.size() + 2; });
            EXPECT_EQ(StatusReadsOfTheRequest(), 1);
            EXPECT_THAT(ListedSince(listed), testing::Contains(MaxVibrations(L"0x1003", served)));
        }
    }
}

TEST_F(ConsoleTest, ARequestThatOutlastsAnActivationInTheDtmsQueueIsNotTheNextCommands)
{
    int served = 0;
    actuator.DiagnosticsChannel().Serve(3, [&](int) { return U32(++served); });
    user->Type(kObjectId, L"4099");
    user->Click(kProcess);
    user->TickUntil([&] { return Labels().size() == 2; });
    // The request waits in the DTM's queue while the user looks at another view and comes back.
    HoldWorker(*device);
    ProcessWhileHeld();
    controller->ShowView(ViewId::kRelays);
    controller->ShowView(61);

    // The command again. The DTM writes the request before, and another window reads the status, which tells that the
    // answer to it is ready, before the console has its turn to write its own.
    user->Item(kProcess).Send(BM_CLICK);
    user->TickWithoutSettling();
    user->TickWithoutSettling();
    device->Session(ViewType::Online, SessionCommand::Read, L"704");
    bus->AnswerHeld();
    user->Settle();
    EXPECT_EQ(user->Text(kStatus), "");
    user->TickUntil([&] { return Labels().size() == 4; });
    EXPECT_EQ(actuator.Writes().Count("88"), 3U);
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", served)));
}

TEST_F(ConsoleTest, EndsACommandWhoseRequestTheDtmDidNotWriteAsItWasGiven)
{
    enum class Meanwhile {
        /// While the request waits in the DTM's queue, another window sets another word and asks for its write: the DTM
        /// writes the newest word twice.
        AnotherWordIsSet,
        /// While the device works on the request, another window writes another word, whose ready status is the same.
        AnotherWordIsWrittenAfterIt,
        /// While the request waits in the DTM's queue, another window has the writes taken back.
        TheWritesAreTakenBack,
        /// Between the console's data word and its request, another window's record exchange writes a data word of its
        /// own.
        AnotherDataWordIsWrittenBeforeIt,
        /// After the console's data count and data word have been queued, another window has the writes taken back
        /// before the console's request is queued; the console hears of it before it queues the request, or after.
        TheDataIsTakenBack,
        TheDataIsTakenBackAndHeardOfLate,
    };
    static constexpr char kSuperseded[] = "Another window sent a request of its own before this one was answered, and "
                                          "the actuator answers that one. Send the command again.";
    const struct {
        Meanwhile meanwhile;
        const char* message;
        Lines requestsWritten;
    } kCases[] = {
        {Meanwhile::AnotherWordIsSet, kSuperseded, {"88 0003", "88 0003"}},
        {Meanwhile::AnotherWordIsWrittenAfterIt, kSuperseded, {"88 1003", "88 0003"}},
        {Meanwhile::TheWritesAreTakenBack,
         "The request was taken back before it reached the actuator. Send the command again.",
         {}},
        {Meanwhile::AnotherDataWordIsWrittenBeforeIt,
         "Another window wrote the data of a request of its own before this one reached the actuator, and the actuator "
         "answers this one with that data. Send the command again.",
         {"88 1003"}},
        {Meanwhile::TheDataIsTakenBack,
         "The request was taken back before it reached the actuator. Send the command again.",
         {}},
        {Meanwhile::TheDataIsTakenBackAndHeardOfLate,
         "The data of the request were taken back before they reached the actuator, which answers the request with the "
         "data that it had. Send the command again.",
         {"88 1003"}},
    };
    /// Ticks from the DTM's last word on the request to the console's message, at the most.
    constexpr int kTicksToTell = 2 * kTicksBeforeAskingAgain;
    const auto writeAnotherWord = [&] {
        EXPECT_EQ(device->SetValue(ViewType::Online, 703, L"3"), L"");
        device->Session(ViewType::Online, SessionCommand::Write, L"703");
    };
    ServeANewResponseEachTime();
    rig::SlowListener& slow = ListenSlowly(*device);
    int response = 0;
    for (const auto& [meanwhile, message, requestsWritten] : kCases) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        user->Type(kObjectId, L"4099");
        actuator.Writes().Clear();
        frame->Calls().Clear();
        if (meanwhile == Meanwhile::AnotherWordIsWrittenAfterIt) {
            actuator.DiagnosticsChannel().Stall(Diagnostics::State::Busy, kTicksToTell * 2);
            bus->Requests().Clear();
            user->Click(kProcess);
            user->TickUntil([&] { return bus->Requests().Count("read 94") > 0; });
            writeAnotherWord();
        } else if (meanwhile == Meanwhile::AnotherDataWordIsWrittenBeforeIt) {
            user->Click(kProcess);
            user->TickUntil([&] { return actuator.Writes().Count("90") > 0; });
            EXPECT_EQ(device->SetValue(ViewType::Online, 701, L"7"), L"");
            device->Session(ViewType::Online, SessionCommand::Write, L"701");
            user->TickUntil([&] { return actuator.Writes().Count("88") > 0; });
        } else if (meanwhile == Meanwhile::TheDataIsTakenBack ||
                   meanwhile == Meanwhile::TheDataIsTakenBackAndHeardOfLate) {
            HoldWorker(*device);
            user->Item(kProcess).Send(BM_CLICK);
            user->TickWithoutSettling();
            user->TickWithoutSettling();
            if (meanwhile == Meanwhile::TheDataIsTakenBackAndHeardOfLate) {
                slow.HoldUp(*device);
            }
            device->Session(ViewType::Online, SessionCommand::AbortWrites);
            if (meanwhile == Meanwhile::TheDataIsTakenBack) {
                // The DTM delivers in its order: the console has heard of the drops once the next delivery is held.
                slow.HoldUp(*device);
                slow.LetGo();
                PumpWaiting();
            }
            user->TickWithoutSettling();
            slow.LetGo();
            bus->AnswerHeld();
        } else {
            HoldWorker(*device);
            ProcessWhileHeld();
            if (meanwhile == Meanwhile::AnotherWordIsSet) {
                writeAnotherWord();
            } else {
                device->Session(ViewType::Online, SessionCommand::AbortWrites);
            }
            bus->AnswerHeld();
        }
        user->Settle();
        EXPECT_EQ(actuator.Writes().Texts("88"), requestsWritten);

        user->TickUntil([&] { return !frame->Dialogs().empty(); }, kTicksToTell);
        EXPECT_EQ(text::ToUtf8(frame->Dialogs().front().text), message);
        actuator.DiagnosticsChannel().Unstall();
        // It idles, with the banner's reads, and the next command is answered.
        bus->Requests().Clear();
        user->TickUntil([&] { return bus->Requests().Count("read") > 0; }, kBannerTicks);
        EXPECT_EQ(Listed().size(), 2u * response);
        Send(L"4099");
        ++response;
        user->TickUntil([&] { return Labels().size() == 2u * response; });
        EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", response)));
    }
}

TEST_F(ConsoleTest, AnotherWindowsRequestTakenBackWhileTheConsolesIsOnTheBusIsNotTheConsoles)
{
    ServeANewResponseEachTime();
    user->Type(kObjectId, L"4099");
    bus->Answer("write 88", Reply::WhenTold);
    ProcessWhileHeld();
    bus->Requests().Await("write 88");
    // Another window asks for a request of its own, and has the writes taken back, while the console's is on the bus.
    EXPECT_EQ(device->SetValue(ViewType::Online, 703, L"4099"), L"");
    device->Session(ViewType::Online, SessionCommand::Write, L"703");
    device->Session(ViewType::Online, SessionCommand::AbortWrites);
    bus->AnswerHeld();
    user->Settle();
    frame->Calls().Clear();
    user->TickUntil([&] { return Labels().size() == 2 || !frame->Dialogs().empty(); }, 3 * kTicksBeforeAskingAgain);
    EXPECT_THAT(DialogTexts(), testing::IsEmpty());
    EXPECT_EQ(actuator.Writes().Count("88"), 1U);
}

TEST_F(ConsoleTest, AWordThatAnotherWindowEntersWhileTheConsolesRequestIsOnTheBusDoesNotSupersedeIt)
{
    ServeANewResponseEachTime();
    user->Type(kObjectId, L"4099");
    bus->Answer("write 88", Reply::WhenTold);
    ProcessWhileHeld();
    bus->Requests().Await("write 88");
    // The actuator runs the console's request, whatever is entered after it went out.
    EXPECT_EQ(device->SetValue(ViewType::Online, 703, L"3"), L"");
    bus->AnswerHeld();
    user->Settle();
    frame->Calls().Clear();
    user->TickUntil([&] { return Labels().size() == 2 || !frame->Dialogs().empty(); }, 3 * kTicksBeforeAskingAgain);
    EXPECT_THAT(DialogTexts(), testing::IsEmpty());
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", 1)));
}

TEST_F(ConsoleTest, ADataCountOfACommandGivenUpIsNotAnotherWindowsHoweverLateItsNewsComes)
{
    ServeANewResponseEachTime();
    user->Type(kObjectId, L"4099");
    user->Type(kCount, L"1");
    // The data count is written, and its news waits behind a slow control while the user gives the command again with
    // another count.
    rig::SlowListener& slow = ListenSlowly(*device);
    slow.HoldUp(*device);
    user->Item(kProcess).Send(BM_CLICK);
    user->TickWithoutSettling();
    bus->Requests().Await("write 89");
    rig::AwaitWorker(*device);
    user->Item(kCount).SetText(L"2");
    ProcessWhileHeld();
    slow.LetGo();
    user->Settle();
    frame->Calls().Clear();
    user->TickUntil([&] { return Labels().size() == 2 || !frame->Dialogs().empty(); }, 3 * kTicksBeforeAskingAgain);
    EXPECT_THAT(DialogTexts(), testing::IsEmpty());
    EXPECT_EQ(actuator.Writes().Texts("89"), (Lines{"89 0001", "89 0002"}));
}

TEST_F(ConsoleTest, BannerReadsDroppedWhileTheConsoleWaitsForItsRequestHoldNothingUp)
{
    ServeANewResponseEachTime();
    user->Type(kObjectId, L"4099");
    // The banner is read on the first tick, and is due again on the third tick of the wait for the request's news.
    user->Tick(1 + 7);
    bus->Answer("write 88", Reply::WhenTold);
    ProcessWhileHeld();
    bus->Requests().Await("write 88");
    for (int tick = 0; tick < 3; ++tick) {
        user->TickWithoutSettling();
    }
    // Another view has the reads dropped.
    device->Session(ViewType::Online, SessionCommand::AbortReads);
    bus->AnswerHeld();
    user->Settle();
    frame->Calls().Clear();
    user->TickUntil([&] { return Labels().size() == 2; }, 3 * kTicksBeforeAskingAgain);
    EXPECT_THAT(frame->Dialogs(), testing::IsEmpty());
}

TEST_F(ConsoleTest, AStatusAskedForAgainWhileTheFirstIsSlowCostsTheNextCommandNothing)
{
    ServeANewResponseEachTime();
    HoldTheStatusOfACommand();
    // The DTM answers both of the console's reads of it with this one.
    OutlastTheWaitForTheStatus();
    bus->AnswerHeld();
    user->Settle();
    user->TickUntil([&] { return Labels().size() == 2; });

    Send(L"4099");
    EXPECT_EQ(Traffic(5), "89=0000 90=0000 88=1003 94 95");
}

TEST_F(ConsoleTest, HoweverManyStatusReadsWereSlowBeforeItACommandCostsAFewAtTheMost)
{
    /// From the request to the first read of its response, whatever went before: the answer, and one asked for while
    /// the request was on its way.
    constexpr long kMostStatusReads = 2;
    enum class GivenUp { AfterASoundTick, AtOnce, WhileAReadIsHeldPastItsWait };
    constexpr struct {
        GivenUp when;
        int slowReads;
    } kCases[] = {{GivenUp::AfterASoundTick, 6}, {GivenUp::AtOnce, 12}, {GivenUp::WhileAReadIsHeldPastItsWait, 6}};
    ServeANewResponseEachTime();
    int response = 0;
    for (const auto& [when, slowReads] : kCases) {
        // An object that the device does not know, whose status the console reads until the user gives up on it. Each
        // of these reads outlasts two waits, and the DTM folds the console's two requests after it into that read.
        Send(L"5");
        user->Tick(3);
        for (int read = 0; read < slowReads; ++read) {
            LetTheNextStatusBeSlow(2);
        }
        user->Type(kObjectId, L"4099");
        if (when == GivenUp::AfterASoundTick) {
            user->Tick();
        } else if (when == GivenUp::WhileAReadIsHeldPastItsWait) {
            bus->Answer("read 94", Reply::WhenTold);
            user->TickWithoutSettling();
            bus->Requests().Await("read 94");
            OutlastTheWaitForTheStatus();
        }
        bus->Requests().Clear();
        ProcessWhileHeld();
        if (when == GivenUp::WhileAReadIsHeldPastItsWait) {
            bus->AnswerHeld();
        }
        user->Settle();
        user->TickUntil([&] { return bus->Requests().Count("read 95") > 0; });
        EXPECT_LE(StatusReadsOfTheRequest(), kMostStatusReads) << static_cast<int>(when);
        ++response;
        user->TickUntil([&] { return Labels().size() == 2u * response; });
        EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", response))) << static_cast<int>(when);
    }
}

TEST_F(ConsoleTest, AsksAgainForAResponsePartThatAnotherViewHadDropped)
{
    // The request takes three ticks, and each of 94 to 100 one more. The read before the dropped part keeps the DTM's
    // worker on the bus, so that the dropped part is still in its queue.
    struct Drop {
        const char* held;
        int ticksBefore;
        const char* dropped;
    };
    for (const auto& [held, ticksBefore, dropped] : {Drop{"read 96", 5, "read 97"}, Drop{"read 99", 8, "read 100"}}) {
        const std::size_t listed = Listed().size();
        bus->Requests().Clear();
        actuator.Writes().Clear();
        Send(L"401");
        user->Tick(ticksBefore);
        bus->Answer(held, Reply::WhenTold);
        user->TickWithoutSettling();
        bus->Requests().Await(held);
        user->TickWithoutSettling();
        device->Session(ViewType::Online, SessionCommand::AbortReads);
        bus->AnswerHeld();
        user->Settle();

        user->TickUntil([&] { return Listed().size() == listed + 8; }, 3 * kTicksBeforeAskingAgain);
        EXPECT_EQ(bus->Requests().Count(dropped), 1U) << dropped;
        EXPECT_EQ(actuator.Writes().Count("88"), 1U) << dropped;
    }
    // Every part as the device gave it: the lines of a command that nothing disturbed, and no others.
    Send(L"401");
    user->TickUntil([&] { return Listed().size() == 24; });
    const std::vector<std::wstring> lines = Listed();
    EXPECT_EQ(std::set(lines.begin(), lines.end()).size(), 8U);
}

TEST_F(ConsoleTest, ARequestThatCouldNotBeWrittenListsNoAnswer)
{
    ServeANewResponseEachTime();
    Send(L"4099");
    user->TickUntil([&] { return Labels().size() == 2; });

    // The user goes on after the error, and the device's status still says that the answer to the command before is
    // ready.
    bus->Answer("write 88", Reply::ErrorCode);
    frame->Calls().Clear();
    Send(L"4099");
    EXPECT_EQ(Traffic(8), "89=0000 90=0000 . . 81+82+16+28+26 . . .");
    EXPECT_EQ(Listed().size(), 2U);
    // The command ends with a word of why: the request may have failed on its way to the device.
    EXPECT_THAT(DialogTexts(), testing::Contains("The DTM did not say whether the request was written. Check the "
                                                 "actuator's state if needed, and send the command again."));

    // The DTM has written none of the writes that it had queued around the error, and the console waits for none.
    Send(L"4099");
    EXPECT_EQ(Traffic(3), "89=0000 90=0000 88=1003");
    user->TickUntil([&] { return Listed().size() == 4; });
    EXPECT_THAT(Listed(), testing::Contains(MaxVibrations(L"0x1003", 2)));
}

TEST_F(ConsoleTest, AsksForTheStatusAgainWhenItsReadWasDropped)
{
    ServeANewResponseEachTime();
    Send(L"4099");
    user->Tick(3);
    HoldWorker(*device);
    user->TickWithoutSettling();
    bus->Requests().Clear();
    // Another view has every read dropped, the status among them.
    device->Session(ViewType::Online, SessionCommand::AbortReads);
    bus->AnswerHeld();
    user->Settle();
    EXPECT_EQ(bus->Requests().Count(), 0U);
    user->TickUntil([&] { return Labels().size() == 2; });
}

TEST_F(ConsoleTest, KnowsOfAFailedStatusReadThatEndedWhileItWasNotShown)
{
    controller->SetNotifyAllViews(true);
    ServeANewResponseEachTime();
    HoldTheStatusOfACommand();
    controller->ShowView(ViewId::kRelays);
    bus->AnswerHeld(Reply::ErrorCode);
    user->Settle();

    // No status is on its way, so the first that comes tells of the next request.
    controller->ShowView(61);
    Send(L"4099");
    EXPECT_EQ(Traffic(6), "89=0000 90=0000 88=1003 94 95 96");
}

TEST_F(ConsoleTest, SendsNothingWhenAFieldHoldsNoWholeNumberThatFits)
{
    struct Typed {
        int field;
        const wchar_t* text;
    };
    for (const auto& [field, typed] :
         {Typed{kObjectId, L"abc"}, Typed{kObjectId, L"65536"}, Typed{kOptions, L"x"}, Typed{kOptions, L"1,5"},
          Typed{kCount, L"70000"}, Typed{kData, L"-1"}, Typed{kData, L"1e309"}, Typed{kData, L"3.5"}}) {
        for (const int cleared : {kOptions, kCount, kData}) {
            user->Type(cleared, L"");
        }
        user->Type(kObjectId, L"4099");
        user->Type(field, typed);
        user->Click(kProcess);
        user->Tick(4);
        EXPECT_EQ(actuator.Writes().Count(), 0U) << text::ToUtf8(typed);
        EXPECT_EQ(user->Item(field).Text(), typed);
    }

    // An empty field still counts as 0.
    user->Type(kData, L"");
    user->Click(kProcess);
    EXPECT_EQ(Traffic(3), "89=0000 90=0000 88=1003");
}

TEST_F(ConsoleTest, AnUnknownObjectIsSentButNeverListedAndAWordThatIsTooLargeIsNotSent)
{
    Send(L"4", L"1");
    EXPECT_EQ(Traffic(7), "89=0000 90=0000 88=1004 94 94 94 94");
    EXPECT_EQ(user->Text(kStatus), "");

    // Refused, the command ends at once with a word of why, and the next one is sent.
    frame->Calls().Clear();
    Send(L"3", L"16");
    user->Tick(3);
    EXPECT_EQ(actuator.Writes().Count("88"), 0U);
    EXPECT_EQ(user->Text(kStatus), "");
    ASSERT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_EQ(text::ToUtf8(frame->Dialogs().front().text),
              "The options and the object id make no request that the actuator takes, and none was sent. Check them "
              "and send the command again.");
    Send(L"3");
    EXPECT_EQ(Traffic(3), "89=0000 90=0000 88=0003");
}

TEST_F(ConsoleTest, AFailedReadIsRepeatedButNotTheRequest)
{
    bus->Answer("read 98", Reply::Abort);
    frame->PressInNextDialog(L"buttonYes");
    Send(L"401");
    user->TickUntil([&] { return Labels().size() == 8; });
    EXPECT_EQ(bus->Requests().Count("read 98"), 2U);
    EXPECT_EQ(actuator.Writes().Count("88"), 1U);
}

} // namespace
