#pragma once

#include "ui/views/common/ViewIds.h"
#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/common/polling/PollCycle.h"
#include "ui/views/common/polling/StatusBanner.h"

#include <string_view>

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
/// class says in `ReadAll` what to read, and starts further tasks from its buttons with `Start`. Its record exchanges
/// go through its polling cycle.
///
/// Nothing that a view read before a communication error may be written back after it, for the actuator may have been
/// set up anew meanwhile. This class keeps that rule for every view. It runs `ReadAll` on activation, when polling goes
/// on after a communication error and after a task has thrown. Each time the readings go stale first, and `UpdateInput`
/// is called, before the tick on which `ReadAll` starts; they are fresh only once it has run to its end. A task that
/// cuts it short leaves them stale, and it runs again when that task has ended. A communication error makes them stale
/// at once. While the readings are stale, every write that input asks for is refused, also one that goes to the
/// parameter set directly, and the task that asked for it ends. What a view keeps across an error, such as the user's
/// changes or a request under way, it keeps in its own members, and `ReadAll` and `Idle` go by them.
class CPolledView : public CPageView, protected IExchangeHost, private IPollHost, private IWriteGate {
public:
    static constexpr UINT_PTR kTimer = 1;

    /// An override of any of these calls this one too.
    void Activate() override;
    void Deactivate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

    void Start(PollTask task) { m_cycle.Start(std::move(task)); }
    /// Abandons the running task, and idles; while the readings are stale, it reads all first.
    void StartIdling() { Start(AfterTask()); }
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

    // The writes that input asks for; the gate refuses them while the readings are stale.
    PollTask Write(Param::Id id) { return m_cycle.Write(id); }
    PollTask Write(Param::Id id, std::wstring value) { return m_cycle.Write(id, std::move(value)); }
    PollTask Write(Param::Id id, std::integral auto value) { return Write(id, text::ToString(value)); }
    PollTask WriteTogether(std::vector<CPollCycle::Setting> settings, Param::Id written);
    /// The write of a value that carries what was read of the parameter, such as the other bits of a word, the other
    /// masks of a set or the other cells of a row: reads `id` in this task just before, and then writes what `compose`
    /// makes of that and of the user's change. Also when no error has come between: another master may have written.
    PollTask ReadAndWrite(Param::Id id, std::function<std::wstring()> compose);
    /// The same for a record into whose cells the user's changes are set: reads it, and then `set` puts the changes
    /// into the parameter set over what has just been read, and answers whether it has taken any. Only then is the
    /// record written.
    PollTask ReadAndWrite(Param::Id record, std::function<bool()> set);
    /// The same for a record: reads it, awaiting `awaited`, and writes the settings that `compose` makes.
    PollTask ReadAndWriteTogether(Param::Id record, Param::Id awaited,
                                  std::function<std::vector<CPollCycle::Setting>()> compose);

    // The writes that are part of the view's own reading, such as a record's request word: the gate lets them through.
    PollTask WriteForReading(Param::Id id, std::wstring value) final;
    PollTask WriteForReading(Param::Id id, std::integral auto value)
    {
        return WriteForReading(id, text::ToString(value));
    }
    PollTask WriteTogetherForReading(std::vector<CPollCycle::Setting> settings, Param::Id written);
    /// The same, asked for by the window's name, so that the view can tell the DTM's announcement of it from that of
    /// another window's write; see CDtmLink::RequestWriteByName.
    PollTask WriteByNameForReading(Param::Id id, std::integral auto value)
    {
        return WriteByNameForReading(id, text::ToString(value));
    }
    PollTask WriteByNameForReading(Param::Id id, std::wstring value);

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

    /// Whether what the view has read may be taken as the device's: whether `ReadAll` has run to its end since the
    /// readings last went stale. Until then the view's input rests.
    bool HasFreshReadings() const { return m_freshReadings; }
    /// Whether a write that the DTM announces with this name was asked for by this window. A window that has no name
    /// asked for none, which keeps it from taking every write announced without one for its own.
    bool IsOwnWriter(std::wstring_view writer) const;

protected:
    CPolledView(CGlobalSupport& support, PageTitle title, PollOptions options = {});

    /// All that the view's activation reads: the whole of what it shows, and of what its input and writes go by. It
    /// runs on activation, when polling goes on after a communication error and after a task has thrown, always with
    /// the readings stale, and they are fresh once it has run to its end.
    virtual PollTask ReadAll() { return {}; }
    /// What runs when the readings are fresh and no task is under way: by default the banner is kept fresh.
    virtual PollTask Idle();
    /// Is told at once, before the user is, that a read or a write has failed. The readings are stale by then.
    virtual void OnCommunicationError() {}
    /// Is told that the DTM has taken the write of this parameter out of its queue unrun; a communication error comes
    /// with it when that is why.
    virtual void OnWriteDropped(Param::Id) {}
    /// The same, right after it, for a write that this window asked for by its name: the drop of another window's
    /// write of the same parameter does not come here.
    virtual void OnOwnWriteDropped(Param::Id) {}
    /// Enables what the user may do, and disables the rest; runs whenever that may have changed, as when the readings
    /// have come or gone stale. A view that takes input goes by `HasFreshReadings` here.
    virtual void UpdateInput() {}
    bool OnRetryDeclined() override;

    void BuildHeader() override { m_banner.Build(m_options.signalIds); }
    void OnTimer(UINT_PTR id) override;

private:
    std::uint16_t GetNumericValueU16(Param::Id id) const final { return Support().GetNumericValueU16(id); }
    std::vector<std::wstring> GetArrayValues(Param::Id id) const final;

    bool RequestRead(Param::Id id) final { return Support().RequestRead(id); }
    bool QueueWrite(const std::vector<WriteSetting>& settings, Param::Id written, WriteKind kind) final;
    bool AdmitsWrites() const final { return m_freshReadings || m_writingForReading; }
    /// Makes the readings stale, and starts over with `ReadAllAndIdle`. Every road to `ReadAll` goes through here.
    PollTask Begin();
    /// Runs `ReadAll`, gives the input back, and idles.
    PollTask ReadAllAndIdle();
    PollTask AfterTask() final { return m_freshReadings ? Idle() : Begin(); }
    PollTask Resume() final { return Begin(); }
    void SetFreshReadings(bool fresh);
    void CheckConnection() final;
    void AskToRetry() final;
    void ReportInterruption() final;

    PollOptions m_options;
    UINT m_period = m_options.period;
    int m_bannerCountdown = 1;
    bool m_freshReadings = false;
    /// While a write of the view's own reading is being queued.
    bool m_writingForReading = false;
    CStatusBanner m_banner{*this};
    CPollCycle m_cycle{*this};
};
