#include "ui/views/common/diagnostics/RecordExchange.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <map>

using testing::ElementsAre;

namespace {

using State = CRecordExchange::State;
using Step = CRecordExchange::Step;

constexpr std::uint16_t kObject = 5;

constexpr std::uint16_t kBusy = 0x0005;
constexpr std::uint16_t kRepeat = 0x3005;
constexpr std::uint16_t kReady = 0x2005;
constexpr int kReads = CRecordExchange::kUnreadyReads;
constexpr int kRepeats = CRecordExchange::kRepeats;

/// How an actuator answers the reads of the status, and what the exchange should make of it. The answers run out well
/// after the exchange should have given up, and that fails it too.
struct Board {
    const char* what;
    std::vector<std::pair<int, std::uint16_t>> runs;
    bool fetched;
    std::ptrdiff_t requests;
    std::ptrdiff_t statusReads;
};

/// The texts of `count` elements that hold the bytes 0, 1, 2 and so on, as "0" to "ff".
std::vector<std::wstring> Counting(int count)
{
    std::vector<std::wstring> texts;
    for (int value = 0; value < count; ++value) {
        char digits[2];
        char* const end = std::to_chars(std::begin(digits), std::end(digits), value, text::kHexadecimal).ptr;
        texts.emplace_back(std::begin(digits), end);
    }
    return texts;
}

/// A host whose reads and writes are done at once, and whose actuator answers each read of the status with the next of
/// `statuses`. The log is the exchange as the actuator sees it, with what the exchange reports between.
class Exchange : public testing::Test, public IExchangeHost {
protected:
    using Log = std::vector<std::string>;

    PollTask Read(Param::Id id) override
    {
        log.push_back("read " + std::to_string(id));
        if (id == Param::kAdResponseStatus) {
            status = statuses.at(m_answered++);
        }
        co_return;
    }

    PollTask WriteForReading(Param::Id id, std::wstring value) override
    {
        log.push_back("write " + std::to_string(id) + " = " + text::ToUtf8(value));
        co_return;
    }

    std::uint16_t GetNumericValueU16(Param::Id) const override { return status; }
    std::vector<std::wstring> GetArrayValues(Param::Id id) const override { return parts.at(id); }

    std::vector<std::uint8_t> Response() const { return {exchange.Response().begin(), exchange.Response().end()}; }

    /// The statuses of the reads from now on: so many of each, in turn.
    void Answer(const std::vector<std::pair<int, std::uint16_t>>& runs)
    {
        statuses.clear();
        for (const auto& [count, answer] : runs) {
            statuses.insert(statuses.end(), count, answer);
        }
        m_answered = 0;
    }

    /// The way of a view that reads the status on when the actuator asks for the request again.
    PollTask ReadOn()
    {
        co_await exchange.WriteArguments();
        co_await exchange.WriteRequest(kObject, 0);
        co_await exchange.AwaitResponse(kObject);
        co_await exchange.ReadResponse(2);
    }

    /// Fetches the response of two bytes in this way from each board.
    void ExpectOutcomes(std::span<const Board> boards, const std::function<PollTask()>& fetch)
    {
        parts = {{706, Counting(200)}};
        for (const auto& [what, runs, fetched, requests, statusReads] : boards) {
            Answer(runs);
            log.clear();
            EXPECT_EQ(Succeeds(fetch()), fetched) << what;
            EXPECT_EQ(std::ranges::count(log, "write 703 = 5"), requests) << what;
            EXPECT_EQ(std::ranges::count(log, "read 704"), statusReads) << what;
            EXPECT_EQ(std::ranges::count(log, "read 705"), fetched ? 1 : 0) << what;
            EXPECT_EQ(exchange.HasGivenUp(), !fetched) << what;
            // It stays so, whatever the next request brings, until it is forgotten.
            Answer({{1, kReady}});
            EXPECT_TRUE(Succeeds(fetch())) << what;
            EXPECT_EQ(exchange.HasGivenUp(), !fetched) << what;
            exchange.ForgetGivingUp();
            EXPECT_FALSE(exchange.HasGivenUp()) << what;
        }
    }

    /// Runs the task, which ends at once because nothing here waits. False when it has thrown.
    static bool Succeeds(PollTask task)
    {
        task.Entry().resume();
        EXPECT_TRUE(task.HasEnded());
        return !task.HasFailed();
    }

    void Report(Step step)
    {
        constexpr std::pair<Step, const char*> kDone[] = {{Step::CountWritten, "count written"},
                                                          {Step::ArgumentWritten, "argument written"},
                                                          {Step::RequestWritten, "request written"},
                                                          {Step::CountRead, "count read"}};
        constexpr const char* kStates[] = {"busy", "ready", "repeat"};
        if (step == Step::StateRead) {
            log.emplace_back(kStates[static_cast<int>(exchange.GetState())]);
        } else if (step == Step::PartRead) {
            log.push_back(std::to_string(exchange.Response().size()) + " bytes");
        } else {
            log.emplace_back(std::ranges::find(kDone, step, &std::pair<Step, const char*>::first)->second);
        }
    }

    std::vector<std::uint16_t> statuses;
    std::uint16_t status = 0;
    std::map<Param::Id, std::vector<std::wstring>> parts;
    Log log;
    CRecordExchange exchange{*this, [this](Step step) { Report(step); }};

private:
    std::size_t m_answered = 0;
};

} // namespace

TEST_F(Exchange, ReadsTheStatusAgainUntilItsOwnResponseIsReady)
{
    // Not yet, then ready and repeat for another object: all three mean that the actuator is busy with this one.
    statuses = {0x0005, 0x2004, 0x3006, 0x2005};
    parts = {{706, Counting(200)}, {707, {L"ff", L"0A", L"7", L"80"}}};

    EXPECT_TRUE(Succeeds(exchange.Fetch(kObject, 1, 203)));
    EXPECT_THAT(log,
                ElementsAre("write 700 = 0", "count written", "write 701 = 0", "argument written", "write 703 = 4101",
                            "request written", "read 704", "busy", "read 704", "busy", "read 704", "busy", "read 704",
                            "ready", "read 705", "count read", "read 706", "200 bytes", "read 707", "203 bytes"));
    const std::vector<std::uint8_t> response = Response();
    ASSERT_EQ(response.size(), 203u);
    EXPECT_THAT(std::vector(response.begin(), response.begin() + 3), ElementsAre(0, 1, 2));
    EXPECT_THAT(std::vector(response.end() - 4, response.end()), ElementsAre(199, 0xFF, 0x0A, 0x07));
}

TEST_F(Exchange, StartsOverWhenTheActuatorAsksForTheRequestAgain)
{
    statuses = {0x3005, 0x0005, 0x2005};
    parts = {{706, Counting(200)}};

    EXPECT_TRUE(Succeeds(exchange.Fetch(kObject, 0, 2)));
    EXPECT_THAT(log, ElementsAre("write 700 = 0", "count written", "write 701 = 0", "argument written", "write 703 = 5",
                                 "request written", "read 704", "repeat", "write 700 = 0", "count written",
                                 "write 701 = 0", "argument written", "write 703 = 5", "request written", "read 704",
                                 "busy", "read 704", "ready", "read 705", "count read", "read 706", "2 bytes"));
}

TEST_F(Exchange, TakesNoPartThatIsShortOrHoldsAnythingButBytes)
{
    const struct {
        std::vector<std::wstring> part;
        bool taken;
    } kCases[] = {
        {{L"01", L"02", L"03"}, false},
        {{L"01", L"02", L"XY", L"04"}, false},
        {{L"01", L"02", L"100", L"04"}, false},
        {{L"01", L"02", L"", L"04"}, false},
        {{L"01", L"02", L"03", L"04", L"05"}, true},
    };
    for (const auto& [part, taken] : kCases) {
        parts[706] = part;
        EXPECT_EQ(Succeeds(exchange.ReadResponse(4)), taken) << testing::PrintToString(part);
    }
    // Each read of a response begins afresh, whatever the one before it left behind.
    EXPECT_THAT(Response(), ElementsAre(1, 2, 3, 4));

    for (const Param::Id id : Param::kAdResponseData) {
        parts[id] = Counting(CRecordExchange::kPartSize);
    }
    const std::size_t carried = Param::kAdResponseData.size() * CRecordExchange::kPartSize;
    EXPECT_TRUE(Succeeds(exchange.ReadResponse(carried)));
    EXPECT_FALSE(Succeeds(exchange.ReadResponse(carried + 1)));
    EXPECT_EQ(log.back(), std::to_string(carried) + " bytes");
    // A response that cannot be used is no reason to stop asking.
    EXPECT_FALSE(exchange.HasGivenUp());
}

TEST_F(Exchange, GivesUpOnAnActuatorThatNeverAnswersOrKeepsAskingForTheRequest)
{
    const Board kBoards[] = {
        {"busy until the last read", {{kReads - 1, kBusy}, {1, kReady}}, true, 1, kReads},
        {"busy for ever", {{2 * kReads, kBusy}}, false, 1, kReads},
        {"another status for ever", {{2 * kReads, 0x7005}}, false, 1, kReads},
        {"busy after each request", {{kReads - 1, kBusy}, {1, kRepeat}, {2 * kReads, kBusy}}, false, 2, 2 * kReads},
        {"repeat as often as allowed", {{kRepeats, kRepeat}, {1, kReady}}, true, kRepeats + 1, kRepeats + 1},
        {"repeat for ever", {{10 * kRepeats, kRepeat}}, false, kRepeats + 1, kRepeats + 1},
    };
    ExpectOutcomes(kBoards, [&] { return exchange.Fetch(kObject, 0, 2); });
}

TEST_F(Exchange, CountsAskingAgainAsNotReadyWhenTheViewReadsOn)
{
    // The request is sent once, and a status that asks for it again is one more that is not ready.
    const Board kBoards[] = {
        {"repeat, then ready", {{1, kRepeat}, {1, kReady}}, true, 1, 2},
        {"repeat until the last read", {{kReads - 1, kRepeat}, {1, kReady}}, true, 1, kReads},
        {"busy, then repeat for ever", {{10, kBusy}, {2 * kReads, kRepeat}}, false, 1, kReads},
        {"busy for ever", {{2 * kReads, kBusy}}, false, 1, kReads},
    };
    ExpectOutcomes(kBoards, [&] { return ReadOn(); });
}
