#include "tests/system/views/status/StatusViewTest.h"

#include <gmock/gmock.h>

namespace {

/// What the views write from the reads after a communication error, as their base sees to it for all of them.
class StaleReadingsTest : public StatusViewTest {
protected:
    /// The actuator is set up anew while the view reads, which fails; the user is asked, and retries. The view has
    /// had no tick since the answer.
    void ChangeBehindAFailedRead(const std::function<void()>& change = [] {})
    {
        change();
        const std::size_t dialogs = frame->Dialogs().size();
        bus->Answer("read", rig::Reply::ErrorCode);
        user->TickUntil([&] { return frame->Dialogs().size() > dialogs; });
    }

    /// Clicks a control as a view that has forgotten to rest it would let the user.
    void ClickAsIfEnabled(int id)
    {
        EnableWindow(user->Item(id).Hwnd(), TRUE);
        user->Click(id);
    }

    /// The writes of the next ticks, as `Traffic` words them.
    std::vector<std::string> WritesOf(int ticks)
    {
        std::vector<std::string> writes;
        for (int tick = 0; tick < ticks; ++tick) {
            actuator.Writes().Clear();
            user->Tick();
            for (std::string write : actuator.Writes().Texts()) {
                std::ranges::replace(write, ' ', '=');
                writes.push_back(write);
            }
        }
        return writes;
    }
};

TEST_F(StaleReadingsTest, AControlLeftEnabledDuringTheReadsAfterAnErrorWritesNothingThenOrLater)
{
    const struct {
        int viewId;
        std::function<void(rig::Engineer&)> edit;
        int apply;
    } kViews[] = {
        // Units: a field that goes to the parameter set directly.
        {43, [](rig::Engineer& user) { user.Pick(245, 2); }, 1964},
        // NAMUR: masks that go through the polling cycle.
        {22, [](rig::Engineer& user) { user.Click(2807); }, 273},
    };
    for (const auto& view : kViews) {
        Open(view.viewId);
        user->TickUntil([&] { return user->IsEnabled(view.apply); });
        ChangeBehindAFailedRead();
        view.edit(*user);
        ClickAsIfEnabled(view.apply);
        // The reads after the error, and as many ticks again as the view takes to apply and read back.
        EXPECT_THAT(WritesOf(30), testing::IsEmpty()) << view.viewId;
        EXPECT_TRUE(user->IsEnabled(view.apply)) << view.viewId;
        CloseFunctions();
    }
}

} // namespace
