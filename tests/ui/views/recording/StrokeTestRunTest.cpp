/*
 * Checks the arithmetic of stroke targets and the decisions of a running stroke test. Each status
 * fed to a run yields the next step for the caller and updates the outcome to be shown. Whether
 * the run was started, and whether a stop was requested, changes the answer to the same status.
 */
#include "ui/views/recording/StrokeTestRun.h"

#include <gtest/gtest.h>

namespace {

using enum CStrokeTestRun::Next;

TEST(StrokeTargetTest, ProposesAShortMoveThatStaysBelow100OnEveryScale)
{
    // The move is five more than the second argument: 7 for 2 and 15 for 10. It goes down where
    // going up would pass 100, so 96 gives 89.
    EXPECT_EQ(StrokeTarget::Propose(50, 2), 57);
    EXPECT_EQ(StrokeTarget::Propose(93, 2), 100);
    EXPECT_EQ(StrokeTarget::Propose(96, 2), 89);
    EXPECT_EQ(StrokeTarget::Propose(1000, 10), 985);
}

TEST(StrokeTargetTest, KeepsATargetOutOfTheDeadbandAndWithinTheScale)
{
    // 44 is less than 7 away from 50, so it is moved to 57. 98 from 97 would become 104 and is cut
    // to 100. Scale 3 leaves 5000 as it is.
    const struct {
        double target, position;
        int scale;
        double adjusted;
    } cases[] = {
        {43, 50, 0, 43},  {44, 50, 0, 57},       {98, 97, 0, 100},    {300, 50, 1, 255},
        {-3, 1000, 2, 0}, {5000, 1000, 2, 4095}, {5000, 50, 3, 5000},
    };
    for (const auto& [target, position, scale, adjusted] : cases) {
        EXPECT_EQ(StrokeTarget::Adjust(target, position, 2, scale), adjusted) << target << " from " << position;
    }
}

TEST(StrokeTargetTest, ConvertsToPercent)
{
    EXPECT_EQ(StrokeTarget::ScaleToPercent(57, 0), 57);
    EXPECT_DOUBLE_EQ(StrokeTarget::ScaleToPercent(51, 1), 20);
    EXPECT_EQ(StrokeTarget::ScaleToPercent(4095, 2), 100);
}

TEST(StrokeTestRunTest, KnowsWhatFollowsEveryStatus)
{
    // Statuses and results as the actuator, and a file, number them.
    const struct {
        // An unknown status such as 9 asks again and leaves the outcome untouched.
        bool started, stopped;
        int status, result;
        CStrokeTestRun::Next next;
        int shownStatus, shownResult;
    } cases[] = {
        {true, false, 0, 0, AskAgain, 0, 0},   {true, false, 1, 1, Sample, 1, 0},
        {true, false, 2, 2, LastSample, 2, 2}, {true, false, 2, 3, LastSample, 2, 3},
        {true, false, 2, 1, LastSample, 2, 0}, {true, false, 3, 2, End, 3, 4},
        {true, false, 9, 2, AskAgain, 0, 0},   {true, true, 0, 0, End, 3, 4},
        {true, true, 1, 1, AskAgain, 1, 0},    {true, true, 2, 2, LastSample, 2, 2},
        {false, true, 2, 2, End, 3, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        CStrokeTestRun run;
        if (row.started) {
            run.OnStarted();
        }
        if (row.stopped) {
            run.OnStopRequested();
        }
        EXPECT_EQ(run.OnStatus(StrokeStatus(row.status), StrokeResult(row.result)), row.next);
        EXPECT_EQ(run.Outcome(), (StrokeOutcome{StrokeStatus(row.shownStatus), StrokeResult(row.shownResult)}));
    }
}

TEST(StrokeTestRunTest, ATorqueOfExactly100IsNeverTheGreatest)
{
    CStrokeTestRun run;
    EXPECT_EQ(run.OnSample(35), 0.5);
    EXPECT_EQ(run.OnSample(100), 1);
    run.OnSample(20);
    // The 100 is passed over, so 35 stays the greatest until 101 arrives.
    EXPECT_EQ(run.MaximumTorque(), 35);
    run.OnSample(101);
    EXPECT_EQ(run.MaximumTorque(), 101);
}

} // namespace
