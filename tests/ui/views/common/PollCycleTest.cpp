/*
 * Drives the poll cycle by hand, with ticks and notifications in place of a timer and a device,
 * and compares the calls it makes with an expected log. The fixture is itself the host of the
 * cycle: the cycle's requests are written to the log, and its tasks are coroutines that add a
 * "show" entry once their read is answered. Numbers 90 and 99 mark the tasks that the host
 * supplies after a finished task and on resuming.
 */
#include "ui/views/common/polling/PollCycle.h"

#include "platform/text/Encoding.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Polling : public testing::Test, public IPollHost {
protected:
    using Log = std::vector<std::string>;

    bool RequestRead(Param::Id id) override
    {
        log.push_back("read " + std::to_string(id));
        // Delivers the answer before this call has returned, so the cycle must already be prepared
        // for it.
        if (answersAtOnce) {
            Arrive(id);
        }
        // False means that the request was not taken, and the cycle has to make it again on a
        // later tick.
        return !queueIsFull;
    }

    bool QueueWrite(const std::vector<WriteSetting>& settings, Param::Id written, WriteKind) override
    {
        for (const WriteSetting& setting : settings) {
            log.push_back("set " + text::ToUtf8(setting.value));
            if (setting.value == L"bad") {
                // Thrown before the "write" entry, so the log shows that a refused value stops the
                // write itself.
                throw std::runtime_error("The value was refused");
            }
        }
        log.push_back("write " + std::to_string(written));
        return !queueIsFull;
    }

    void CheckConnection() override { log.push_back("check"); }
    void AskToRetry() override { log.push_back("ask"); }
    bool OnRetryDeclined() override { return true; }
    void ReportInterruption() override { log.push_back("interrupted"); }
    PollTask AfterTask() override { return Fetch(90); }
    PollTask Resume() override { return Fetch(99); }

    PollTask Fetch(Param::Id id)
    {
        // A local of the coroutine lives in its frame and so remains valid while the read is
        // pending.
        std::vector<Param::Id> requested{id};
        co_await cycle.Read(requested, id);
        log.push_back("show " + std::to_string(id));
    }

    PollTask FetchBoth()
    {
        co_await Fetch(1);
        co_await Fetch(2);
    }

    // Taken by value: the coroutine keeps its own copy, where a reference to the caller's
    // temporary would dangle after the first suspension.
    PollTask WriteBoth(std::wstring first)
    {
        co_await cycle.Write(1, first);
        co_await cycle.Write(2, L"second");
    }

    PollTask Interrupt()
    {
        // Replaces the task that is making this very call. The code runs on to the next line, but
        // the read of 6 must not be sent.
        cycle.Start(Fetch(5));
        log.push_back("went on");
        co_await Fetch(6);
    }

    Log Tick()
    {
        cycle.OnTick();
        // Also returns what was logged between ticks, such as a "show" caused by an arrival.
        return std::exchange(log, {});
    }

    void Arrive(Param::Id id) { cycle.OnNotification(NotificationKind::ValueSet, std::to_wstring(id)); }
    void Fail() { cycle.OnNotification(NotificationKind::CommunicationError, {}); }
    void Answer(const wchar_t* button) { cycle.OnNotification(NotificationKind::CommunicationDialogAnswer, button); }

    CPollCycle cycle{*this};
    Log log;
    bool queueIsFull = false;
    bool answersAtOnce = false;
};

} // namespace

TEST_F(Polling, AsksOnTicksAndShowsOnArrival)
{
    cycle.Start(FetchBoth());
    // Comes before anything was requested, so it must not count as the answer to the read that
    // follows.
    Arrive(1);
    EXPECT_THAT(Tick(), ElementsAre("read 1"));
    Arrive(2);
    // The id is matched as text, so "01" doesn't answer a read of 1, and the tick below neither
    // shows nor asks again.
    cycle.OnNotification(NotificationKind::ValueSet, L"01");
    EXPECT_THAT(Tick(), IsEmpty());

    Arrive(1);
    // Shown on arrival, without a tick. The log isn't emptied here, so the next Tick reports the
    // entry once more.
    EXPECT_THAT(log, ElementsAre("show 1"));
    EXPECT_THAT(Tick(), ElementsAre("show 1", "read 2"));
    Arrive(2);
    EXPECT_THAT(Tick(), ElementsAre("show 2", "read 90"));
}

TEST_F(Polling, TakesAnAnswerThatComesInsideTheRequest)
{
    answersAtOnce = true;
    cycle.Start(FetchBoth());
    // An immediate answer doesn't speed up the cycle: the second read still waits for the next
    // tick.
    EXPECT_THAT(Tick(), ElementsAre("read 1", "show 1"));
    EXPECT_THAT(Tick(), ElementsAre("read 2", "show 2"));
}

TEST_F(Polling, RepeatsWhatAFullQueueRefuses)
{
    queueIsFull = true;
    cycle.Start(Fetch(1));
    EXPECT_THAT(Tick(), ElementsAre("read 1"));
    EXPECT_THAT(Tick(), ElementsAre("read 1"));

    cycle.Start(WriteBoth(L"first"));
    EXPECT_THAT(Tick(), ElementsAre("set first", "write 1"));
    queueIsFull = false;
    // The repeat hands over the settings again along with the write, and the second write starts
    // only after the first was accepted.
    EXPECT_THAT(Tick(), ElementsAre("set first", "write 1"));
    EXPECT_THAT(Tick(), ElementsAre("set second", "write 2"));
}

TEST_F(Polling, WritesNothingAfterARefusedValue)
{
    cycle.Start(WriteBoth(L"bad"));
    EXPECT_THAT(Tick(), ElementsAre("set bad"));
    // The exception ends the whole task, so "second" is never set and the cycle goes on with the
    // task from Resume.
    EXPECT_THAT(Tick(), ElementsAre("read 99"));
}

TEST_F(Polling, TaskThatIsReplacedWhileItRunsSendsNothingMore)
{
    cycle.Start(Interrupt());
    EXPECT_THAT(Tick(), ElementsAre("went on"));
    EXPECT_THAT(Tick(), ElementsAre("read 5"));
    cycle.Stop();
    Arrive(5);
    // A late answer after Stop neither shows a value nor starts the follow-up task that would read
    // 90.
    EXPECT_THAT(Tick(), IsEmpty());
}

TEST_F(Polling, ErrorDropsAPendingWriteAndAsksOnce)
{
    cycle.Start(WriteBoth(L"first"));
    Fail();
    Fail();
    // Two errors before the tick lead to one check and one question, and the write that was
    // waiting is gone. Nothing more is sent until the question is answered.
    EXPECT_THAT(Tick(), ElementsAre("check", "ask"));
    EXPECT_THAT(Tick(), IsEmpty());
    Answer(L"6");
    EXPECT_THAT(Tick(), ElementsAre("read 99"));
}

TEST_F(Polling, GivesUpOnTheThirdRefusalInARow)
{
    // The log of the first Tick, with the question in it, is dropped. The "check" expected below
    // is therefore a further one, made after the refusal.
    const auto decline = [this] {
        Fail();
        Tick();
        Answer(L"7");
        return Tick();
    };
    EXPECT_THAT(decline(), ElementsAre("check", "read 99"));
    // A value that arrives between refusals starts the count afresh, so it takes three more before
    // the cycle reports the interruption and falls silent.
    Arrive(3);
    EXPECT_THAT(decline(), ElementsAre("check", "read 99"));
    EXPECT_THAT(decline(), ElementsAre("check", "read 99"));
    EXPECT_THAT(decline(), ElementsAre("check", "interrupted"));
    EXPECT_THAT(Tick(), IsEmpty());
}
