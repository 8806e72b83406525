#include "dtm/foundation/threading/ProgressTicker.h"

#include "dtm/foundation/errors/Catch.h"
#include "platform/com/Apartment.h"
#include "platform/text/Numbers.h"
#include "platform/thread/Event.h"
#include "platform/thread/Locks.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"

#include <algorithm>

namespace {

using std::chrono::milliseconds;

constexpr int kComplete = 100;
constexpr const wchar_t* kRunProgress = L"CProgressTickerImpl::RunProgress";

/// Who is told.
struct Audience {
    IProgressSink* sink = nullptr;
    IProgressCompletion* completion = nullptr;
    bool show = true;
};

struct Run {
    milliseconds interval;
    milliseconds duration;
    int step;
    std::wstring text;
};

class CProgressTickerImpl final : public CProgressTicker {
public:
    ~CProgressTickerImpl() override { Terminate(); }

    bool Initialize(IProgressSink* sink, IProgressCompletion* completion, bool show) override;
    void Terminate() override;
    bool RunProgress(milliseconds interval, std::int16_t percentStep, std::wstring_view text) override;
    bool RunProgress(milliseconds interval, milliseconds duration, std::wstring_view text) override;
    State Stop(bool pumpMessages) override;
    State GetState() const override;

private:
    void CheckInitialized() const;
    bool Begin(State kind, Run run);
    void SetState(State state);

    unsigned ThreadProc();
    void Perform();
    void Step(const Run& run);
    void Time(const Run& run);
    /// False when the run has to end.
    bool Pass(milliseconds time) const;
    Audience GetAudience() const;
    void Report(const Run& run, int percent, bool last = false) const;

    Threading::CCriticalSection m_lock;
    State m_state = State::NotInitialized;
    Audience m_audience;
    Run m_run{};
    Threading::ThreadInfo m_thread;
    Threading::CEvent m_start{Threading::kAutoReset};
    Threading::CEvent m_finish{Threading::kAutoReset};
    Threading::CEvent m_exit{Threading::kManualReset};
    /// Signalled while no run goes on.
    Threading::CEvent m_resting{Threading::kManualReset, true};
};

bool CProgressTickerImpl::Initialize(IProgressSink* sink, IProgressCompletion* completion, bool show)
{
    const CAutoLock lock(m_lock);
    m_audience = {sink, completion, show};
    if (m_state != State::NotInitialized) {
        return true;
    }
    for (const Threading::CEvent* event : {&m_start, &m_finish, &m_exit}) {
        if (!event->GetHandle()) {
            return false;
        }
        event->Reset();
    }
    m_thread = Threading::CThreadRunner<CProgressTickerImpl>::Run(this, &CProgressTickerImpl::ThreadProc);
    if (m_thread.IsValid()) {
        SetState(State::Idle);
    }
    return m_thread.IsValid();
}

void CProgressTickerImpl::Terminate()
{
    CAutoLock lock(m_lock);
    Threading::ThreadInfo thread = std::exchange(m_thread, {});
    lock.Unlock();
    if (thread.IsValid()) {
        m_exit.Set();
        Threading::WaitWithMessageLoop(thread.GetHandle());
        thread.Close();
        SetState(State::NotInitialized);
    }
}

bool CProgressTickerImpl::RunProgress(milliseconds interval, std::int16_t percentStep, std::wstring_view text)
{
    CheckInitialized();
    if (percentStep > kComplete) {
        throw CBaseException(kRunProgress, ErrorCode::InvalidArgument, L"dwPercentStep=" + text::ToString(percentStep));
    }
    return Begin(State::SteppedRun, {interval, {}, percentStep, std::wstring(text)});
}

bool CProgressTickerImpl::RunProgress(milliseconds interval, milliseconds duration, std::wstring_view text)
{
    CheckInitialized();
    return duration < milliseconds(INFINITE) && Begin(State::TimedRun, {interval, duration, 0, std::wstring(text)});
}

CProgressTicker::State CProgressTickerImpl::Stop(bool pumpMessages)
{
    m_finish.Set();
    if (pumpMessages) {
        Threading::WaitWithMessageLoop(m_resting.GetHandle());
    } else {
        m_resting.Wait();
    }
    return GetState();
}

CProgressTicker::State CProgressTickerImpl::GetState() const
{
    const CAutoLock lock(m_lock);
    return m_state;
}

void CProgressTickerImpl::CheckInitialized() const
{
    if (GetState() == State::NotInitialized) {
        throw CBaseException(kRunProgress, ErrorCode::NotInitialized);
    }
}

bool CProgressTickerImpl::Begin(State kind, Run run)
{
    const CAutoLock lock(m_lock);
    if (m_state != State::Idle || !m_thread.IsValid() || !m_start.Set()) {
        return false;
    }
    m_run = std::move(run);
    SetState(kind);
    return true;
}

void CProgressTickerImpl::SetState(State state)
{
    const CAutoLock lock(m_lock);
    m_state = state;
    if (state == State::SteppedRun || state == State::TimedRun) {
        m_resting.Reset();
    } else {
        m_resting.Set();
    }
}

unsigned CProgressTickerImpl::ThreadProc()
{
    constexpr DWORD kStarted = WAIT_OBJECT_0 + 1;
    const com::Apartment apartment(std::nothrow);
    const HANDLE events[] = {m_exit.GetHandle(), m_start.GetHandle()};
    while (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == kStarted) {
        CatchAndLog(Here(), [this] { Perform(); });
        SetState(State::Idle);
    }
    SetState(State::Idle);
    return 0;
}

void CProgressTickerImpl::Perform()
{
    CAutoLock lock(m_lock);
    const Run run = m_run;
    const bool timed = m_state == State::TimedRun;
    lock.Unlock();

    Report(run, 0);
    if (timed) {
        Time(run);
    } else {
        Step(run);
    }
    Report(run, kComplete, true);
}

void CProgressTickerImpl::Step(const Run& run)
{
    for (int percent = 0; Pass(run.interval); percent %= kComplete) {
        percent = std::clamp(percent + run.step, 0, kComplete);
        Report(run, percent);
    }
}

void CProgressTickerImpl::Time(const Run& run)
{
    const DWORD start = GetTickCount();
    const auto elapsedNow = [start] { return milliseconds(GetTickCount() - start); };
    while (Pass(std::min(run.interval, run.duration - elapsedNow()))) {
        const milliseconds elapsed = elapsedNow();
        if (elapsed >= run.duration) {
            if (IProgressCompletion* completion = GetAudience().completion) {
                completion->OnProgressCompleted();
            }
            return;
        }
        Report(run, static_cast<int>((elapsed * kComplete + run.duration / 2) / run.duration));
    }
}

bool CProgressTickerImpl::Pass(milliseconds time) const
{
    const HANDLE events[] = {m_exit.GetHandle(), m_finish.GetHandle()};
    const auto timeout = static_cast<DWORD>(std::max(time, milliseconds::zero()).count());
    return WaitForMultipleObjects(std::size(events), events, FALSE, timeout) == WAIT_TIMEOUT;
}

Audience CProgressTickerImpl::GetAudience() const
{
    const CAutoLock lock(m_lock);
    return m_audience;
}

void CProgressTickerImpl::Report(const Run& run, int percent, bool last) const
{
    if (const Audience audience = GetAudience(); audience.sink) {
        audience.sink->SignalProgress(run.text, static_cast<std::int16_t>(percent), audience.show && !last);
    }
}

} // namespace

std::unique_ptr<CProgressTicker> CProgressTicker::Create()
{
    return std::make_unique<CProgressTickerImpl>();
}
