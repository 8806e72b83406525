/*
 * Checks the classes that move work between threads: the interface table, the worker queue, the
 * two decouplers and the progress ticker. The tests steer the other thread with events instead of
 * fixed delays, holding a worker inside an item while they rearrange what waits behind it. What a
 * worker or ticker has recorded is read only after it was stopped or terminated, because the
 * strings and vectors have no lock. Messages to a decoupler run when the test pumps its own queue.
 */
#include "dtm/foundation/threading/GIT.h"
#include "dtm/foundation/threading/InvokeDecoupler.h"
#include "dtm/foundation/threading/MessageDecoupler.h"
#include "dtm/foundation/threading/ProgressTicker.h"
#include "dtm/foundation/threading/WorkerQueue.h"
#include "platform/com/Apartment.h"
#include "platform/com/Object.h"
#include "platform/thread/MessageWait.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/support/Apartments.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace Threading;
using testing::ElementsAre;

namespace {

void CallThrough(DWORD cookie)
{
    CLSID id{};
    EXPECT_EQ(GetGIT().GetInterface<IPersist>(cookie)->GetClassID(&id), S_OK);
}

TEST(InterfaceTable, CarriesACallFromAnotherApartmentHome)
{
    DWORD calledOn = 0;
    const auto callee = com::Make<Callee>([&] { calledOn = GetCurrentThreadId(); });
    const DWORD cookie = GetGIT().RegisterInterface<IPersist>(callee.Get());
    // The call has to come back to this thread while it waits, so Join must let incoming calls
    // through; a plain wait would block both sides.
    Join(StartInApartment([&] { CallThrough(cookie); }));
    EXPECT_EQ(calledOn, GetCurrentThreadId());

    GetGIT().RevokeInterface(cookie);
    // A revoked cookie and the cookie 0 give an empty pointer, whereas a registration that fails
    // throws.
    EXPECT_FALSE(GetGIT().GetInterface<IPersist>(cookie));
    EXPECT_FALSE(GetGIT().GetInterface<IPersist>(0));
    EXPECT_EQ(FailureOf([&] { GetGIT().RegisterInterface(callee->Unknown(), IID_IStream); }).GetErrorCode(),
              ErrorCode::GitRegistrationFailed);
}

// Fixture and handler in one: Handle runs on the worker thread and notes each item in `ran`, while
// the test thread pushes, removes and stops.
class WorkerQueue : public testing::Test {
protected:
    /// 'A' holds the worker until `proceed`; '!' throws.
    void Handle(char& item)
    {
        // Noted before the throw, so a failing item still shows in the result.
        ran += item;
        if (item == '!') {
            throw std::runtime_error("broken item");
        }
        if (item == 'A') {
            busy.Set();
            proceed.Wait();
        }
    }

    void Start() { queue.Start(this, &WorkerQueue::Handle); }
    bool Push(char item) { return queue.PushBack(std::make_unique<char>(item)); }

    std::string ran;
    // Both events reset themselves, so every 'A' needs its own `proceed` and announces itself with
    // its own `busy`.
    CEvent busy{kAutoReset};
    CEvent proceed{kAutoReset};
    // Declared last and therefore destroyed first, while the string and the events its worker uses
    // still exist.
    CWorkerQueue<WorkerQueue, char> queue;
};

TEST_F(WorkerQueue, RunsWhatIsQueuedInOrderBeforeItStops)
{
    const LogWatch log;
    Start();
    for (const char item : {'A', 'b', 'x', '!', 'x', 'c'}) {
        Push(item);
    }
    // From here on 'A' is out of the queue and the worker is held, so the order and the counts
    // below are exact.
    busy.Wait();
    queue.PushFront(std::make_unique<char>('d'));
    EXPECT_EQ(queue.RemoveIf([](char item) { return item == 'x'; }), 2u);
    // "bx!xc" with 'd' in front, less both 'x', leaves d, b, ! and c.
    EXPECT_EQ(queue.GetCount(), 4u);
    // Has to come before Stop, which waits for a worker that is still held by 'A'.
    proceed.Set();
    queue.Stop(false);
    // 'c' runs although '!' threw before it: an exception ends the item, not the worker.
    EXPECT_EQ(ran, "Adb!c");
    // The record names the queue's worker, whichever class holds its loop.
    EXPECT_THAT(log.Text(), testing::HasSubstr(R"("CWorkerQueue::ThreadProc (WorkerThread:)"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("broken item"));
}

TEST_F(WorkerQueue, ItemsPushedAheadOvertakeThoseAtTheBackInTheOrderTheyCame)
{
    Start();
    for (const char item : {'A', 'x', 'y'}) {
        Push(item);
    }
    busy.Wait();
    // PushAhead places an item behind those already pushed ahead but before the ordinary ones. The
    // queue goes from "xy" to "bcxy", then "abcxy" with 'a' in front, and "abcdxy" with 'd'.
    for (const char item : {'b', 'c'}) {
        queue.PushAhead(std::make_unique<char>(item));
    }
    queue.PushFront(std::make_unique<char>('a'));
    queue.PushAhead(std::make_unique<char>('d'));
    Push('z');
    // Removing 'c' must also move the border between the two groups back by one; otherwise 'e'
    // would land behind 'x'.
    EXPECT_EQ(queue.RemoveIf([](char item) { return item == 'c'; }), 1u);
    queue.PushAhead(std::make_unique<char>('e'));
    proceed.Set();
    queue.Stop(false);
    EXPECT_EQ(ran, "Aabdexyz");
}

TEST_F(WorkerQueue, TakesItemsOnlyWhileItRuns)
{
    auto item = std::make_unique<char>('a');
    EXPECT_FALSE(queue.PushBack(std::move(item)));
    // A refused push leaves the item with the caller.
    EXPECT_TRUE(item);
    // The second round shows that a stopped queue can be started again. The item pushed just
    // before Stop(true) is still expected to run.
    for (const char next : {'b', 'c'}) {
        Start();
        EXPECT_TRUE(Push(next));
        queue.Stop(true);
        EXPECT_FALSE(Push('x'));
    }
    EXPECT_EQ(ran, "bc");
}

TEST_F(WorkerQueue, ParksAfterTheRunningItemUntilItIsResumed)
{
    Start();
    Push('A');
    Push('A');
    busy.Wait();
    queue.Pause(true);
    // The pause is only requested so far: IsPaused turns true once the worker has finished its
    // item and parked.
    EXPECT_FALSE(queue.IsPaused());
    proceed.Set();
    while (!queue.IsPaused()) {
        SwitchToThread();
    }
    // The second 'A' stays queued while the worker is parked.
    EXPECT_EQ(queue.GetCount(), 1u);

    queue.Resume();
    busy.Wait();
    Push('b');
    queue.Pause(false);
    proceed.Set();
    // A pause was asked for before this, yet 'b' still runs: stopping must not leave the worker
    // parked with items waiting.
    queue.Stop(false);
    EXPECT_EQ(ran, "AAb");
}

struct DecouplerTarget : IDecoupledMessages {
    void OnDecoupledMessage(UINT, WPARAM wParam, LPARAM) override
    {
        // The text travels in the message's wParam, and TakeText gets it back from there.
        calls.push_back(CMessageDecoupler::TakeText(wParam));
    }
    void AsynchronousReleaseDTM() override { calls.push_back(L"released"); }

    std::vector<std::wstring> calls;
};

TEST(MessageDecoupler, WorksLaterOnItsOwnThreadAndEndsOnRequest)
{
    DecouplerTarget target;
    const CMessageDecoupler* decoupler = CMessageDecoupler::Create(&target);
    const HWND window = decoupler->GetWindow();
    Join(StartInApartment([&] { decoupler->PostText(L"first"); }));
    PumpWaitingMessages();
    decoupler->PostCloseRequest();
    // Posted behind the close request, this text must never reach the target.
    decoupler->PostText(L"too late");
    // Nothing more has arrived yet, because the close request too waits for the next pump.
    EXPECT_THAT(target.calls, ElementsAre(L"first"));

    PumpWaitingMessages();
    EXPECT_THAT(target.calls, ElementsAre(L"first", L"released"));
    EXPECT_FALSE(IsWindow(window));
}

TEST(MessageDecoupler, SaysNothingToATargetThatWentFirst)
{
    DecouplerTarget target;
    CMessageDecoupler* decoupler = CMessageDecoupler::Create(&target);
    decoupler->PostText(L"pending");
    // Unlike a close request, Destroy drops the pending text and does not call the target, which
    // may be about to go.
    decoupler->Destroy();
    PumpWaitingMessages();
    EXPECT_THAT(target.calls, ElementsAre());
}

TEST(InvokeDecoupler, LogsWhatTheCallThrowsAndDeletesIt)
{
    struct Failing : IDecoupledFunctionObject {
        ~Failing() override { deleted->Set(); }
        void Execute() override { throw std::runtime_error("why"); }

        std::shared_ptr<CEvent> deleted = std::make_shared<CEvent>(kManualReset);
    };
    const LogWatch log;
    auto call = std::make_unique<Failing>();
    // Copied before the call is handed over, since the object is deleted on another thread and the
    // event must outlive it.
    const std::shared_ptr<CEvent> deleted = call->deleted;
    ASSERT_TRUE(CInvokeDecoupler::InvokeAsync(std::move(call)));
    // The destructor sets the event, so the log record must be written before the object is
    // deleted for the next check to hold.
    deleted->Wait();
    EXPECT_THAT(log.Text(), testing::HasSubstr(R"("C++ Exception";"why";)"));
    EXPECT_FALSE(CInvokeDecoupler::InvokeAsync(nullptr));
}

class ProgressTicker : public testing::Test, public IProgressSink, public IProgressCompletion {
protected:
    using State = CProgressTicker::State;

    static constexpr int kHidden = -1;
    static constexpr std::size_t kEnough = 6;

    void SignalProgress(std::wstring_view, std::int16_t percent, bool show) override
    {
        // A report that hides the progress is stored as a negative number: hiding at 100 gives
        // -100.
        reports.push_back(show ? percent : kHidden * percent);
        if (reports.size() == kEnough) {
            enough.Set();
        }
    }
    void OnProgressCompleted() override { completed.Set(); }

    std::vector<int> reports;
    CEvent enough{kManualReset};
    CEvent completed{kManualReset};
    // Declared last, so it goes first and cannot report to members that are already destroyed.
    std::unique_ptr<CProgressTicker> ticker = CProgressTicker::Create();
};

TEST_F(ProgressTicker, StepsRoundUntilItIsStopped)
{
    ticker->Initialize(this);
    // An int as second argument is the step in percent; a duration there, as in the next call,
    // limits the whole run.
    ASSERT_TRUE(ticker->RunProgress(1ms, 30, L"Busy"));
    EXPECT_FALSE(ticker->RunProgress(1ms, 1ms, L"Other"));
    enough.Wait();
    EXPECT_EQ(ticker->Stop(true), State::Idle);
    EXPECT_EQ(reports.back(), -100);
    // More steps may arrive between the sixth report and the stop, so the rest is cut off, after
    // the closing -100 was checked.
    reports.resize(kEnough);
    // 90 + 30 is capped at 100, and the next round goes on with 30 without reporting 0 again.
    EXPECT_THAT(reports, ElementsAre(0, 30, 60, 90, 100, 30));
}

TEST_F(ProgressTicker, EndsATimedRunByItself)
{
    ticker->Initialize(this, this);
    ASSERT_TRUE(ticker->RunProgress(10ms, 50ms, L"Busy"));
    completed.Wait();
    ticker->Terminate();
    EXPECT_EQ(reports.front(), 0);
    EXPECT_EQ(reports.back(), -100);
    // The closing -100 is left out, as it would break the rising order.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end() - 1));
}

TEST_F(ProgressTicker, RefusesBadRunsAndStartsAgainAfterTerminating)
{
    EXPECT_EQ(FailureOf([&] { ticker->RunProgress(1ms, 1, L""); }).GetErrorCode(), ErrorCode::NotInitialized);
    ticker->Initialize(this);
    EXPECT_EQ(FailureOf([&] { ticker->RunProgress(1ms, 101, L""); }).GetDetails(), L"dwPercentStep=101");
    ticker->Terminate();
    EXPECT_EQ(ticker->GetState(), State::NotInitialized);

    ticker->Initialize(this);
    // With an hour between steps, only the opening 0 and the closing report can appear, and Stop
    // must not wait for the next step.
    ASSERT_TRUE(ticker->RunProgress(1h, 1, L""));
    ticker->Stop(false);
    EXPECT_THAT(reports, ElementsAre(0, -100));
}

} // namespace
