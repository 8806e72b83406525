#include "ui/views/common/polling/PolledView.h"
#include "rig/common/Pump.h"
#include "tests/ui/shell/ShellHost.h"

#include <algorithm>
#include <optional>

namespace {

/// A view whose first tick fails outside its tasks.
class FailingView final : public CPolledView {
public:
    explicit FailingView(CGlobalSupport& support) : CPolledView(support, {}, {.period = 1}) {}

    bool wentOn = false;

private:
    void BuildHeader() override {}
    void Build() override {}
    PollTask ReadAll() override { return Turn(); }

    PollTask Idle() override
    {
        Start(GoOn());
        throw com::Error(E_FAIL);
    }

    PollTask GoOn()
    {
        wentOn = true;
        co_return;
    }
};

/// A view that hears of the writes that the DTM has dropped.
class DroppingView final : public CPolledView {
public:
    explicit DroppingView(CGlobalSupport& support) : CPolledView(support, {}, {.period = 1}) {}

    std::vector<Param::Id> dropped;
    /// Those of them that it asked for by its name.
    std::vector<Param::Id> ownDropped;

private:
    void BuildHeader() override {}
    void Build() override {}
    void OnWriteDropped(Param::Id id) override { dropped.push_back(id); }
    void OnOwnWriteDropped(Param::Id id) override { ownDropped.push_back(id); }
};

/// A view that writes a word of its own reading by its name, once.
class NamingView final : public CPolledView {
public:
    explicit NamingView(CGlobalSupport& support) : CPolledView(support, {}, {.period = 1}) {}

    std::optional<bool> taken;

private:
    void BuildHeader() override {}
    void Build() override {}

    PollTask Idle() override
    {
        try {
            co_await WriteByNameForReading(Param::kAdRequestCode, 4099);
            taken = true;
        } catch (const WriteNotTaken&) {
            taken = false;
        }
        for (;;) {
            co_await NextTick();
        }
    }
};

/// A view whose idling fails at once, so that it reads all again and again, and that tells how the readings stood.
class RereadingView final : public CPolledView {
public:
    explicit RereadingView(CGlobalSupport& support) : CPolledView(support, {}, {.period = 1}) {}

    /// "stale" and "fresh" for the calls of `UpdateInput`, "read" for the start of `ReadAll`.
    std::vector<std::string> seen;

private:
    void BuildHeader() override {}
    void Build() override {}
    void UpdateInput() override { seen.emplace_back(HasFreshReadings() ? "fresh" : "stale"); }

    PollTask ReadAll() override
    {
        seen.emplace_back(HasFreshReadings() ? "read while fresh" : "read");
        co_await Turn();
    }

    PollTask Idle() override
    {
        co_await Turn();
        throw com::Error(E_FAIL);
    }
};

/// The shell, showing one polled view of the test's own.
class PolledViewShell : public Shell {
protected:
    template <class View>
    std::shared_ptr<View> Show()
    {
        Open();
        support.emplace(dtm.As<IParameterAccess>(), ViewType::Online, *controller.GetTextResource(), L"Test");
        const auto view = std::make_shared<View>(*support);
        view->SetUIController(&controller);
        view->Create(controller.GetControllerWindow());
        controller.AddView(kViewId, view);
        controller.ShowView(kViewId);
        return view;
    }

    void TearDown() override
    {
        controller.RemoveView(kViewId);
        Shell::TearDown();
    }

    static constexpr int kViewId = 3;
    std::optional<CGlobalSupport> support;
};

TEST_F(PolledViewShell, PassesOnTheWritesThatTheDtmHasDroppedAndTellsItsOwnByItsName)
{
    const auto view = Show<DroppingView>();
    view->OnDataNotification(NotificationKind::WriteDropped, L"53");
    view->OnDataNotification(NotificationKind::WriteDropped, L"no id");
    view->OnDataNotification(NotificationKind::ValueWritten, L"54 1");
    view->OnDataNotification(NotificationKind::WriteDropped, L"703 GUI#2");
    EXPECT_EQ(view->dropped, (std::vector<Param::Id>{53, 703}));
    // A window without a name owns no write, also none that is announced without a name.
    EXPECT_FALSE(view->IsOwnWriter(L""));
    EXPECT_TRUE(view->ownDropped.empty());

    support->SetRequester(L"GUI#1");
    view->OnDataNotification(NotificationKind::WriteDropped, L"703 GUI#2");
    view->OnDataNotification(NotificationKind::WriteDropped, L"701");
    view->OnDataNotification(NotificationKind::WriteDropped, L"700 GUI#1");
    EXPECT_EQ(view->ownDropped, std::vector<Param::Id>{700});
    EXPECT_FALSE(view->IsOwnWriter(L""));
}

TEST_F(PolledViewShell, AWriteByNameThatTheDtmDoesNotTakeFailsAtOnce)
{
    // Unlike a session's write, which the DTM takes once its queue has room, it is not asked for again.
    dtm->queueIsFull = true;
    const auto view = Show<NamingView>();
    support->SetRequester(L"Test.Control#1");
    ASSERT_TRUE(rig::PumpUntil([&] { return view->taken.has_value(); }));
    EXPECT_FALSE(*view->taken);
    EXPECT_EQ(std::ranges::count(dtm->calls, "write 703 by Test.Control#1"), 1);
}

TEST_F(PolledViewShell, TicksOnAfterATickHasFailed)
{
    const auto view = Show<FailingView>();
    EXPECT_TRUE(rig::PumpUntil([&] { return view->wentOn; }));
}

TEST_F(PolledViewShell, MakesTheReadingsStaleAndSaysSoBeforeItReadsAllAgain)
{
    const auto view = Show<RereadingView>();
    // On activation, and after the task that idles has thrown.
    EXPECT_TRUE(rig::PumpUntil([&] { return view->seen.size() >= 6; }));
    view->seen.resize(6);
    EXPECT_EQ(view->seen, (std::vector<std::string>{"stale", "read", "fresh", "stale", "read", "fresh"}));
}

} // namespace
