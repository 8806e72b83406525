/*
 * Tests the threading helpers on real Windows threads: the table that hands COM pointers on by
 * cookie, the logical-thread lock, the mutex, the ownership and exit codes of threads, and waits
 * that serve messages. The lock and mutex tests start threads in apartments and join them before
 * they judge the result. The message tests use the test thread's own queue, so each has to leave
 * it without the messages it posted, or a later test would meet them.
 */
#include "platform/com/Apartment.h"
#include "platform/com/InterfaceTable.h"
#include "platform/com/Object.h"
#include "platform/thread/Event.h"
#include "platform/thread/LogicalThreadLock.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Mutex.h"
#include "platform/thread/Thread.h"
#include "tests/support/Apartments.h"

#include <gmock/gmock.h>

using namespace Threading;
using testing::ElementsAre;

namespace {

com::InterfaceTable table;

void CallThrough(DWORD cookie)
{
    CLSID id{};
    const com::Ptr<IUnknown> object = table.Get(cookie, __uuidof(IPersist));
    ASSERT_TRUE(object);
    // The table was asked for IPersist, so the pointer it returns as IUnknown is that interface
    // and a static_cast is enough.
    EXPECT_EQ(static_cast<IPersist*>(object.Get())->GetClassID(&id), S_OK);
}

TEST(InterfaceTable, RefusesWhatItCannotCarry)
{
    const auto callee = com::Make<Callee>([] {});
    EXPECT_FALSE(table.Register(nullptr, IID_IPersist));
    EXPECT_FALSE(table.Register(callee->Unknown(), IID_IStream));
    // Cookie 0 stands for no entry: Get finds nothing, and Revoke has to put up with it.
    EXPECT_FALSE(table.Get(0, IID_IPersist));
    table.Revoke(0);
}

TEST(LogicalThreadLock, LetsTheHoldersCallInOnAnotherThread)
{
    CLogicalThreadLock lock;
    bool entered = false;
    const auto callee = com::Make<Callee>([&] {
        const CScopedLock again(&lock);
        entered = true;
    });
    const DWORD cookie = *table.Register(callee.Get(), __uuidof(IPersist));
    Join(StartInApartment([&] {
        // The lock is still held here when the call reaches the callback, which takes it again. If
        // the lock did not let that in, caller and callback would wait for each other for ever.
        const CScopedLock held(&lock);
        CallThrough(cookie);
    }));
    table.Revoke(cookie);
    EXPECT_TRUE(entered);
}

TEST(LogicalThreadLock, KeepsOthersOutUntilTheLastUnlock)
{
    CLogicalThreadLock lock;
    int count = 0;
    const auto work = [&] {
        for (int round = 0; round < 200; ++round) {
            const CScopedLock outer(&lock);
            CScopedLock inner(&lock);
            const int before = count;
            inner.Release();
            // A second Release must do nothing. If it unlocked again, the hold of outer would be
            // gone, and another thread could read count before this one writes it; the lost steps
            // would leave the sum below 3 times 200.
            inner.Release();
            SwitchToThread();
            count = before + 1;
        }
    };
    // The list starts all three threads before the loop joins the first, so they do compete for
    // the lock.
    for (const ThreadInfo& thread : {StartInApartment(work), StartInApartment(work), StartInApartment(work)}) {
        Join(thread);
    }
    EXPECT_EQ(count, 600);
}

TEST(Mutex, IsTakenOverFromAnOwnerThatEnded)
{
    const CMutex mutex;
    // This thread ends while it owns the mutex. Windows reports such a mutex as abandoned to the
    // next waiter, who then owns it, so Wait must count that as success.
    Join(StartInApartment([&] { EXPECT_TRUE(mutex.Wait(0)); }));
    EXPECT_TRUE(mutex.Wait(INFINITE));
    Join(StartInApartment([&] { EXPECT_FALSE(mutex.Wait(0)); }));
}

static_assert(!std::is_copy_constructible_v<ThreadInfo> && std::is_nothrow_move_constructible_v<ThreadInfo>,
              "a started thread has one owner");

DWORD ExitCodeOf(const ThreadInfo& thread)
{
    // The wait has to come first, since GetExitCodeThread gives STILL_ACTIVE for a thread that has
    // not ended.
    WaitWithMessageLoop(thread.GetHandle());
    DWORD exitCode = 0;
    GetExitCodeThread(thread.GetHandle(), &exitCode);
    return exitCode;
}

TEST(Thread, OwnsItsHandleAndKnowsItsIdUntilItIsClosed)
{
    ThreadId ranOn = 0;
    ThreadInfo thread = StartThreadWithExitCode([&] {
        ranOn = CurrentThreadId();
        return HRESULT{7};
    });
    EXPECT_EQ(ExitCodeOf(thread), 7u);
    EXPECT_EQ(thread.GetId(), ranOn);

    ThreadInfo owner = std::move(thread);
    EXPECT_FALSE(thread.IsValid());
    EXPECT_TRUE(owner.IsValid());
    // The second round closes an owner that is already closed, which must change nothing.
    for (int round = 0; round < 2; ++round) {
        owner.Close();
        EXPECT_FALSE(owner);
        EXPECT_EQ(owner.GetHandle(), nullptr);
        EXPECT_EQ(owner.GetId(), 0u);
    }
}

TEST(Thread, ADuplicateIsTheSameThreadAndOutlivesTheOriginal)
{
    // Keeps the thread running until the original handle is closed, so that its end is seen
    // through the copy alone.
    const CEvent go(kManualReset);
    ThreadInfo thread = StartThreadWithExitCode([&] {
        go.Wait();
        return HRESULT{3};
    });
    const ThreadInfo copy = thread.Duplicate();
    EXPECT_NE(copy.GetHandle(), thread.GetHandle());
    EXPECT_EQ(copy.GetId(), thread.GetId());

    thread.Close();
    go.Set();
    EXPECT_EQ(ExitCodeOf(copy), 3u);
    EXPECT_THROW(thread.Duplicate(), com::Error);
}

struct Runner {
    unsigned Run() { return 5; }
};

TEST(Thread, EndsWithWhatItsBodyReturnsOrThrows)
{
    EXPECT_EQ(static_cast<HRESULT>(ExitCodeOf(StartThread([] { throw com::Error(E_ACCESSDENIED); }))), E_ACCESSDENIED);
    EXPECT_EQ(ExitCodeOf(TryStartThread([] {})), 0u);
    Runner runner;
    EXPECT_EQ(ExitCodeOf(CThreadRunner<Runner>::Run(&runner, &Runner::Run)), 5u);
}

std::optional<WPARAM> TakeQuit()
{
    MSG message{};
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) ? std::optional(message.wParam) : std::nullopt;
}

TEST(MessageWait, KeepsTheQuitMessageForTheFrame)
{
    PostQuitMessage(3);
    PumpWaitingMessages();
    EXPECT_EQ(TakeQuit(), 3u);

    const CEvent never(kManualReset);
    PostQuitMessage(4);
    EXPECT_FALSE(WaitWithMessageLoop(never.GetHandle(), 20));
    EXPECT_EQ(TakeQuit(), 4u);
    // The quit message must come back exactly once; a second one would end another loop of the
    // frame.
    EXPECT_FALSE(TakeQuit());
}

TEST(MessageWait, ServesAMessageThatTheFrameHasAlreadySeenInTheQueue)
{
    MSG message{};
    PostMessageW(nullptr, WM_APP, 0, 0);
    // Looking without removing marks the message as seen. A wait that wakes for new input alone
    // would then leave it in the queue.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);

    const CEvent never(kManualReset);
    EXPECT_FALSE(WaitWithMessageLoop(never.GetHandle(), 20));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
}

// Shared with the window procedure, which is a plain function and cannot capture a local of the
// test.
std::vector<UINT> seen;

LRESULT CALLBACK RecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(MessageWait, DropsKeystrokesAndClicks)
{
    const win::Unique<HWND, DestroyWindow> window(
        CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    SetWindowLongPtrW(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordMessage));
    for (const UINT message : {WM_KEYDOWN, WM_APP, WM_LBUTTONDOWN}) {
        PostMessageW(window.get(), message, 0, 0);
    }
    PumpWaitingMessages();
    EXPECT_THAT(seen, ElementsAre(WM_APP));
}

/// A timer whose handler takes longer than its period, as a tooltip's check under the cursor may on a busy machine.
/// It stops itself after some rounds, so that a pump that would serve it for ever ends all the same.
LRESULT CALLBACK ServeSlowly(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr UINT_PTR kLastRound = 20;
    constexpr DWORD kHandlerMs = 25;
    if (message == WM_TIMER) {
        // The window's user data counts the rounds from 0, and the test reads it there once the
        // pump has returned.
        const auto rounds = static_cast<UINT_PTR>(GetWindowLongPtrW(window, GWLP_USERDATA)) + 1;
        SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(rounds));
        Sleep(kHandlerMs);
        if (rounds == kLastRound) {
            KillTimer(window, wParam);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(MessageWait, EndsWhenATimerComesRoundAgain)
{
    // Windows raises a period below 10 ms to that value, which is still shorter than the 25 ms the
    // handler takes.
    constexpr UINT kShortestPeriodMs = 1;
    const win::Unique<HWND, DestroyWindow> window(
        CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    SetWindowLongPtrW(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ServeSlowly));
    SetTimer(window.get(), 1, kShortestPeriodMs, nullptr);
    // Waits up to a second until the timer is due; otherwise the pump could find nothing to serve
    // and leave the count at 0.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_TIMER), WAIT_OBJECT_0);
    PumpWaitingMessages();
    // It was due again after its first round, and is served once more.
    EXPECT_EQ(GetWindowLongPtrW(window.get(), GWLP_USERDATA), 2);
    KillTimer(window.get(), 1);
}

} // namespace
