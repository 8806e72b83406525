#include "platform/com/Guard.h"
#include "rig/user/Input.h"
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
        bus->Requests().Clear();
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
        int tick = 0;
        return WritesUntil([&] { return ++tick > ticks; });
    }

    /// The writes, since the latest tick, of the ticks until `done` holds.
    std::vector<std::string> WritesUntil(const std::function<bool()>& done)
    {
        std::vector<std::string> writes;
        const auto take = [&] {
            for (std::string write : actuator.Writes().Texts()) {
                std::ranges::replace(write, ' ', '=');
                writes.push_back(write);
            }
            actuator.Writes().Clear();
        };
        take();
        user->TickUntil([&] {
            take();
            return done();
        });
        take();
        return writes;
    }

    void TypeAndEnter(int box, const wchar_t* value) const
    {
        const HWND field = GetWindow(user->Item(box), GW_CHILD);
        rig::TypeOver(field, value);
        rig::PressKey(field, VK_RETURN);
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

TEST_F(StaleReadingsTest, WhatAViewWritesAfterAnErrorIsComposedFromTheReadsAfterIt)
{
    using testing::Contains;
    using testing::IsSupersetOf;
    using testing::Not;
    using testing::StartsWith;
    using testing::UnorderedElementsAre;
    enum { kDashboard = 1, kNamur = 22, kCommand = 38, kEsd = 42, kUnits = 43, kNetworkBoard = 45 };
    enum { kSetpoint = 621, kDtmMode = 294 };
    const auto click = [this](std::initializer_list<int> ids) {
        return [this, ids] {
            for (const int id : ids) {
                user->Click(id);
            }
        };
    };
    const auto enabled = [this](int id) { return [this, id] { return user->IsEnabled(id); }; };
    const struct {
        int viewId;
        std::uint32_t boards = 0x0F;
        std::function<void()> setUp;
        /// The reads after an activation or an error have come.
        std::function<bool()> ready;
        /// What the user does before the error.
        std::function<void()> before;
        /// What changes on the actuator behind the failed read.
        std::function<void()> change;
        /// The user's change, and the control that writes it.
        std::function<void()> edit;
        int control;
        std::function<void()> use;
        testing::Matcher<const std::vector<std::string>&> written;
    } kViews[] = {
        {.viewId = kDashboard,
         .setUp = [] {},
         // The setpoint is read last, and the banner once at first.
         .ready =
             [this] { return bus->Requests().Count("read 21") > 0 && !user->Text(3884).ends_with("not read yet"); },
         .before = [this] { user->Click(kDtmMode); },
         .change = [this] { actuator.SetKnob(rig::status::kKnobInLocal); },
         .edit = [] {},
         .control = kSetpoint,
         .use = [this] { TypeAndEnter(kSetpoint, L"60"); },
         .written = Not(Contains(StartsWith("21=")))},
        {.viewId = kNamur,
         .boards = 0x01,
         .setUp = [this] { actuator.Set(12, rig::Hex("8600F801")); },
         .ready = enabled(273),
         // Another master clears the top bit, which has no box.
         .change = [this] { actuator.Set(12, rig::Hex("0600F801")); },
         .edit = click({2807, 2809, 881, 2706, 944}),
         .control = 273,
         .use = click({273}),
         .written = UnorderedElementsAre("12=0600F802", "13=0000BE7F", "14=0000017F", "15=0000003B")},
        {.viewId = kCommand,
         .setUp = [this] { actuator.Set(23, rig::Hex("0102")); },
         .ready = [this] { return bus->Requests().Count("read 23") > 0 && user->IsEnabled(382); },
         .change = [this] { actuator.Set(23, rig::Hex("0100")); },
         .edit = click({382, 377}),
         .control = 2260,
         .use = click({2260}),
         .written = Contains("23=8108")},
        {.viewId = kEsd,
         .setUp = [this] { actuator.Set(53, rig::Hex("00040409")); },
         .ready = enabled(337),
         .change = [this] { actuator.Set(53, rig::Hex("00000000")); },
         .edit = [] {},
         .control = 337,
         .use = click({337}),
         .written = Contains("53=00000000")},
        {.viewId = kUnits,
         .setUp = [] {},
         .ready = enabled(1964),
         .change = [this] { actuator.Set(48, rig::Hex("01")); },
         .edit = [this] { user->Pick(243, 1); },
         .control = 1964,
         .use = click({1964}),
         .written = UnorderedElementsAre("46=01")},
        {.viewId = kNetworkBoard,
         .setUp = [this] { actuator.Set(9, rig::Hex("0000")); },
         .ready = enabled(336),
         .change = [this] { actuator.Set(9, rig::Hex("0100")); },
         .edit =
             [this] {
                 user->Pick(366, 3);
                 user->Click(361);
             },
         .control = 336,
         .use = click({336}),
         .written = IsSupersetOf({"9=0102", "2=04"})},
    };
    for (const auto& view : kViews) {
        view.setUp();
        Open(view.viewId, 9, view.boards);
        user->TickUntil(view.ready);
        if (view.before) {
            view.before();
        }
        ChangeBehindAFailedRead(view.change);
        // At once, as if the view had left its control enabled.
        EnableWindow(user->Item(view.control).Hwnd(), TRUE);
        ShowWindow(GetWindow(user->Item(view.control), GW_CHILD), SW_SHOW);
        com::Guard(view.use);
        EXPECT_THAT(WritesUntil(view.ready), testing::IsEmpty()) << view.viewId;

        com::Guard(view.edit);
        com::Guard(view.use);
        EXPECT_THAT(WritesOf(8), view.written) << view.viewId;
        CloseFunctions();
    }
}

} // namespace
