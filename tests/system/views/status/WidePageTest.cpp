#include "tests/support/TimeLimit.h"
#include "tests/system/views/status/StatusViewTest.h"

#include <map>

namespace {

/// A control and the others of its column, above and below it: they keep one left edge at every width.
struct Column {
    int view;
    int control;
    std::vector<int> others;
    /// In a column of links each is as wide as the others, and the link beside it on the right keeps its distance.
    int neighbour = 0;
};

class WidePageTest : public StatusViewTest {
protected:
    /// One measure of each control's place in the view.
    std::vector<int> Of(const std::vector<int>& ids, int win::Box::*measure) const
    {
        std::vector<int> measures;
        std::ranges::transform(ids, std::back_inserter(measures),
                               [&](int id) { return user->Item(id).Bounds().*measure; });
        return measures;
    }

    /// The place of each shown window of the view.
    std::map<HWND, win::Box> ShownChildren() const
    {
        std::map<HWND, win::Box> shown;
        for (HWND child = GetWindow(user->View(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsWindowVisible(child)) {
                shown.emplace(child, win::WindowHandle(child).Bounds());
            }
        }
        return shown;
    }
};

constexpr bool Overlap(const win::Box& one, const win::Box& other)
{
    return one.x < other.Right() && other.x < one.Right() && one.y < other.Bottom() && other.y < one.Bottom();
}

TEST_F(WidePageTest, AColumnStaysAColumnAtEveryWidth)
{
    // The check boxes "Enable" stand in the place of a field, above the timers' fields. On the diagnostics hub of this
    // actuator "Actuator Command" moves up into the place of the hidden "Motor Controller Health", under "Built In Self
    // Test", and "Torque Profiles" beside it takes the place that it left.
    constexpr int kAdvancedActuator = 146;
    const Column columns[] = {
        {41, 310, {236, 237, 227, 238}},
        {41, 311, {239, 240, 241, 232}},
        {3, 2050, {2041, 2046, 2052}, 2051},
        {3, 2051, {2042, 2047}, 2053},
    };
    constexpr SIZE kSizes[] = {rig::FunctionWindow::kSize, {1920, 1080}, {2560, 1440}};

    Open(3, kAdvancedActuator);
    ASSERT_TRUE(user->IsShown(2046) && !user->IsShown(2049) && user->IsShown(2051));
    std::map<int, int> usualGaps;
    int width = 0;
    for (const SIZE size : kSizes) {
        user->Window().Move({0, 0, size.cx, size.cy});
        ASSERT_GT(user->View().ClientBox().width, width + 400) << "The page did not grow with the window";
        width = user->View().ClientBox().width;
        for (const Column& column : columns) {
            SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy << ", control " << column.control);
            user->Open(column.view);
            const win::Box box = user->Item(column.control).Bounds();
            const std::size_t count = column.others.size();
            EXPECT_EQ(Of(column.others, &win::Box::x), std::vector(count, box.x));
            if (column.neighbour != 0) {
                EXPECT_EQ(Of(column.others, &win::Box::width), std::vector(count, box.width));
                const int gap = user->Item(column.neighbour).Bounds().x - box.Right();
                const int usual = usualGaps.try_emplace(column.control, gap).first->second;
                EXPECT_GT(usual, 0);
                EXPECT_EQ(gap, usual) << "from " << column.neighbour;
            }
        }
    }
}

/// The actuator's type code.
class EveryWidePageTest : public WidePageTest, public testing::WithParamInterface<int> {};

TEST_P(EveryWidePageTest, KeepsApartWhatStoodApartAndInAColumnWhatStoodInOne)
{
    // Each view of the tree in turn, in one window, at the usual size and then wide: no two shown windows come to
    // overlap, and those that started at one x still do. Where the page is only as wide as its grid, boxes of panels
    // that move apart may start at one x by chance; the usual frame is the one that each view is laid out for.
    SetTimeLimit(std::chrono::minutes(3));
    constexpr SIZE kWide[] = {{1920, 1080}, {2560, 1440}};
    Open(1, GetParam());
    const std::vector<int> views = user->ViewIds();
    ASSERT_GT(views.size(), 20U);
    for (const int viewId : views) {
        user->Window().Move({0, 0, rig::FunctionWindow::kSize.cx, rig::FunctionWindow::kSize.cy});
        user->Open(viewId);
        const std::map<HWND, win::Box> usual = ShownChildren();
        for (const SIZE size : kWide) {
            user->Window().Move({0, 0, size.cx, size.cy});
            SCOPED_TRACE(testing::Message() << "view " << viewId << " at " << size.cx << " x " << size.cy);
            const std::map<HWND, win::Box> wide = ShownChildren();
            for (auto one = usual.begin(); one != usual.end(); ++one) {
                for (auto other = usual.begin(); other != one; ++other) {
                    if (!wide.contains(one->first) || !wide.contains(other->first)) {
                        continue;
                    }
                    const win::Box& first = wide.at(one->first);
                    const win::Box& second = wide.at(other->first);
                    const auto names = [&] {
                        return testing::Message()
                               << "controls " << GetDlgCtrlID(one->first) << " and " << GetDlgCtrlID(other->first);
                    };
                    if (!Overlap(one->second, other->second)) {
                        EXPECT_FALSE(Overlap(first, second)) << names();
                    }
                    if (one->second.x == other->second.x) {
                        EXPECT_EQ(first.x, second.x) << names();
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothActuators, EveryWidePageTest, testing::Values(9, 146));

TEST_F(WidePageTest, EveryStateIconStaysBesideItsFieldAtEveryWidth)
{
    // A field of a right-hand panel, which moves the most, is changed by the user so that its icon shows it.
    struct Changed {
        int view;
        int field;
        std::function<void(rig::Engineer&)> change;
    };
    const Changed views[] = {
        {41, 239, [](rig::Engineer& user) { user.Type(239, L"43"); }},
        {45, 342, [](rig::Engineer& user) { user.Type(342, L"7"); }},
        {47, 244, [](rig::Engineer& user) { user.Pick(244, user.Choice(244) == 0 ? 1 : 0); }},
    };
    constexpr SIZE kSizes[] = {rig::FunctionWindow::kSize, {1920, 1080}, {2560, 1440}};
    constexpr int kIconOffset = 20000;
    constexpr int kDistance = 2;

    Open(1);
    for (const Changed& changed : views) {
        user->Window().Move({0, 0, kSizes[0].cx, kSizes[0].cy});
        user->Open(changed.view);
        user->TickUntil([&] { return user->IsEnabled(changed.field) && !user->Text(changed.field).empty(); });
        changed.change(*user);
        ASSERT_EQ(user->MarkOf(changed.field), rig::Mark::Changed) << changed.view;
        for (const SIZE size : kSizes) {
            user->Window().Move({0, 0, size.cx, size.cy});
            SCOPED_TRACE(testing::Message() << "view " << changed.view << " at " << size.cx << " x " << size.cy);
            EXPECT_TRUE(user->IsShown(changed.field + kIconOffset));
            EXPECT_EQ(user->MarkOf(changed.field), rig::Mark::Changed);
            int icons = 0;
            for (HWND child = GetWindow(user->View(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                const int id = GetDlgCtrlID(child);
                if (id <= kIconOffset) {
                    continue;
                }
                ++icons;
                const win::Box icon = win::WindowHandle(child).Bounds();
                const win::Box field = user->Item(id - kIconOffset).Bounds();
                EXPECT_EQ(icon.Right() + kDistance, field.x) << "icon " << id;
                EXPECT_EQ(icon.Centre().y, field.Centre().y) << "icon " << id;
            }
            EXPECT_GE(icons, 4);
        }
    }
}

} // namespace
