#pragma once

#include "ui/views/common/ViewIds.h"
#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/common/polling/PollCycle.h"
#include "ui/views/common/polling/StatusBanner.h"

/// Where views differ in how they poll.
struct PollOptions {
    /// What a view does when the user declines to retry after a communication error.
    enum class Declined { RetryTwice, LeaveForRoot };

    UINT period = 500;
    /// Idle ticks from one refresh of the banner to the next.
    int bannerTicks = 10;
    Declined declined = Declined::RetryTwice;
    /// The banner's countdown goes on from where it stood when the view was left.
    bool keepsCountdown = false;
    CStatusBanner::SignalIds signalIds = CStatusBanner::kSignalIds;
};

/// A page with live data: the status banner in its header, and a polling cycle that runs while it is shown. A derived
/// class says what to read in `Begin`, and starts further tasks from its buttons with `Start`. Its record exchanges
/// go through its polling cycle.
class CPolledView : public CPageView, public IExchangeHost, private IPollHost {
public:
    static constexpr UINT_PTR kTimer = 1;

    /// An override of any of these calls this one too.
    void Activate() override;
    void Deactivate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

    void Start(PollTask task) { m_cycle.Start(std::move(task)); }
    /// Counts from the end of this tick, or else from the end of the next.
    void SetPeriod(UINT milliseconds) { m_period = milliseconds; }

    // What a task can wait for; see CPollCycle.
    CPollCycle::Wait NextTick() { return m_cycle.NextTick(); }
    CPollCycle::Wait Arrival(Param::Id id) { return m_cycle.Arrival(id); }
    PollTask Turn() { return m_cycle.Turn(); }
    PollTask Pause(int ticks) { return m_cycle.Pause(ticks); }
    PollTask Read(Param::Id id) final { return Read(id, id); }
    PollTask Read(Param::Id requested, Param::Id awaited) { return m_cycle.Read({requested}, awaited); }
    PollTask ReadTogether(std::vector<Param::Id> requested, Param::Id awaited);
    PollTask Write(Param::Id id) { return m_cycle.Write(id); }
    PollTask Write(Param::Id id, std::wstring value) final { return m_cycle.Write(id, std::move(value)); }
    PollTask Write(Param::Id id, std::integral auto value) { return Write(id, text::ToString(value)); }
    PollTask WriteTogether(std::vector<CPollCycle::Setting> settings, Param::Id written);

    /// Reads the banner's parameters and shows them.
    PollTask RefreshBanner();
    /// One idle tick, on which the banner is refreshed if it is due: on the first after an activation, after a
    /// communication error and after `ExpireBanner`, and then at the interval of the options.
    PollTask IdleTick();
    /// Idles until the banner is due, and refreshes it.
    PollTask IdleUntilBanner();
    /// For a view that uses its idle ticks: counts one, and answers whether the banner is due.
    bool CountDownToBanner();
    void ExpireBanner() { m_bannerCountdown = 1; }
    void PostponeBanner() { m_bannerCountdown = m_options.bannerTicks; }
    /// Lets a whole period pass before the next tick.
    void RestartTimer() { StartTimer(kTimer, m_period); }
    /// Abandons the running task, and lets no tick come while `action` runs, which may open a dialog. Then idles, with
    /// the banner due.
    void WithoutPolling(const std::function<void()>& action);

    const CStatusBanner& Banner() const { return m_banner; }
    void AddDashboardButton(int id);

    /// Whether what the view has read may be taken as the device's. Not from an activation, nor from a communication
    /// error, until the view has read again all that it shows and all that its writes depend on, and says so with
    /// `ReadingsCame`: the actuator may have been set up anew meanwhile. Until then the view's input rests.
    bool HasFreshReadings() const { return m_freshReadings; }

protected:
    CPolledView(CGlobalSupport& support, PageTitle title, PollOptions options = {});

    /// What runs on activation.
    virtual PollTask Begin() { return Idle(); }
    /// What runs when a task has ended: by default the banner is kept fresh.
    PollTask Idle() override;
    /// What runs after a communication error, and after a task has thrown: by default the same as on activation.
    PollTask Resume() override { return Begin(); }
    /// Is told at once, before the user is, that a read or a write has failed. The readings are stale by then.
    virtual void OnCommunicationError() {}
    /// Says that the reads after an activation or a communication error have come, and gives the input back.
    void ReadingsCame();
    /// Enables what the user may do, and disables the rest; runs whenever that may have changed, as when the readings
    /// have gone stale. A view that takes input goes by `HasFreshReadings` here.
    virtual void UpdateInput() {}
    bool OnRetryDeclined() override;

    void BuildHeader() override { m_banner.Build(m_options.signalIds); }
    void OnTimer(UINT_PTR id) override;

private:
    std::uint16_t GetNumericValueU16(Param::Id id) const final { return Support().GetNumericValueU16(id); }
    std::vector<std::wstring> GetArrayValues(Param::Id id) const final;

    bool RequestRead(Param::Id id) final { return Support().RequestRead(id); }
    bool RequestWrite(Param::Id id) final { return Support().RequestWrite(id); }
    bool SetValue(Param::Id id, const std::wstring& value) final { return Support().SetValue(id, value); }
    void CheckConnection() final;
    void AskToRetry() final;
    void ReportInterruption() final;

    PollOptions m_options;
    UINT m_period = m_options.period;
    int m_bannerCountdown = 1;
    bool m_freshReadings = false;
    CStatusBanner m_banner{*this};
    CPollCycle m_cycle{*this};
};
