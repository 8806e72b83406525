/*
 * Checks that a scoped win::WaitCursor shows the system's hourglass and, on destruction, puts back
 * the cursor set before.
 */
#include "platform/window/WaitCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(WaitCursorTest, ShowsTheHourglassWhileItLivesAndThenTheCursorBefore)
{
    const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
    SetCursor(cross);
    {
        const win::WaitCursor wait;
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(GetCursor(), cross);
}

} // namespace
