/*
 * Runs the schedule through 3010 idle ticks and sorts the tick numbers by what was due.
 */
#include "ui/views/status/dashboard/DashboardSchedule.h"

#include <gtest/gtest.h>

namespace {

using Due = CDashboardSchedule::Due;

TEST(DashboardScheduleTest, SlowValuesGetTheirTurnAfterTheUrgentOnes)
{
    // It begins when all has just been read.
    CDashboardSchedule schedule;
    std::map<Due, std::vector<int>> ticks;
    for (int tick = 0; tick < 3010; ++tick) {
        ticks[schedule.OnIdleTick()].push_back(tick);
    }
    EXPECT_EQ(ticks[Due::Position].size(), 301U);
    ticks[Due::Setpoint].resize(3);
    EXPECT_EQ(ticks[Due::Setpoint], (std::vector{24, 50, 75}));
    EXPECT_EQ(ticks[Due::Supply], (std::vector{1501, 3001}));
    // A tick yields one due item, so the torque settings follow at 3002, after the supply has
    // taken 3001.
    EXPECT_EQ(ticks[Due::TorqueSettings], std::vector{3002});
}

} // namespace
