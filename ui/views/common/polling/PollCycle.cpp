#include "ui/views/common/polling/PollCycle.h"

#include "platform/text/Numbers.h"
#include "ui/shell/support/DtmLink.h"
#include "platform/com/AutoFlag.h"

#include <algorithm>

namespace {

/// How often in a row a view tries again although the user has declined.
constexpr int kRetriesUnasked = 2;

} // namespace

void CPollCycle::Start(PollTask task)
{
    m_successor = std::move(task);
    if (!m_running) {
        Abandon();
    }
    m_hasTurn = false;
    m_halted = m_trouble == Trouble::Reported;
    if (!m_halted) {
        m_trouble = Trouble::None;
    }
}

void CPollCycle::Stop()
{
    m_trouble = Trouble::None;
    m_retries = 0;
    Start({});
}

void CPollCycle::OnTick()
{
    // A task that has opened a dialog is still running, whatever ticks come meanwhile.
    if (m_running) {
        return;
    }
    HandleTrouble();
    if (m_halted) {
        return;
    }
    if (m_successor) {
        m_task = *std::exchange(m_successor, std::nullopt);
        m_waiting = {m_task.Entry(), std::nullopt};
    }
    if (m_waiting.task && !m_waiting.value) {
        m_hasTurn = true;
        Continue();
    }
}

void CPollCycle::OnNotification(NotificationKind kind, const std::wstring& text)
{
    if (kind == NotificationKind::ValueSet) {
        m_retries = 0;
        if (const auto id = text::TryParseInteger<Param::Id>(text); id && text::ToString(*id) == text) {
            OnValue(*id);
        }
    } else if (kind == NotificationKind::CommunicationError) {
        m_halted = true;
        m_trouble = Trouble::Reported;
        m_hasTurn = false;
    } else if (kind == NotificationKind::CommunicationDialogAnswer) {
        OnAnswer(text == kAnswerYes);
    }
}

CPollCycle::Wait CPollCycle::Arrival(Param::Id id)
{
    return {*this, !m_successor && std::ranges::count(m_arrived, id) > 0, id};
}

PollTask CPollCycle::Turn()
{
    if (!m_hasTurn) {
        co_await NextTick();
    }
    m_hasTurn = false;
    m_arrived.clear();
}

PollTask CPollCycle::Pause(int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        co_await Turn();
    }
}

PollTask CPollCycle::Read(std::vector<Param::Id> requested, Param::Id awaited)
{
    do {
        co_await Turn();
    } while (!std::ranges::all_of(requested, std::bind_front(&IPollHost::RequestRead, &m_host)));
    co_await Arrival(awaited);
}

PollTask CPollCycle::Write(Param::Id id, std::wstring value, WriteKind kind)
{
    return Write({{id, std::move(value)}}, id, kind);
}

PollTask CPollCycle::Write(std::vector<Setting> settings, Param::Id written, WriteKind kind)
{
    // The values are set anew for every attempt, because a read may have replaced them in between.
    do {
        co_await Turn();
    } while (!m_host.QueueWrite(settings, written, kind));
}

PollTask CPollCycle::Write(Param::Id id, WriteKind kind)
{
    return Write(std::vector<Setting>(), id, kind);
}

void CPollCycle::HandleTrouble()
{
    const Trouble trouble = std::exchange(m_trouble, Trouble::None);
    if (trouble == Trouble::None) {
        return;
    }
    m_host.CheckConnection();
    if (trouble == Trouble::Reported) {
        m_host.AskToRetry();
    } else if (m_retries < kRetriesUnasked) {
        ++m_retries;
        Start(m_host.Resume());
    } else {
        m_host.ReportInterruption();
    }
}

void CPollCycle::OnValue(Param::Id id)
{
    if (std::ranges::count(m_arrived, id) == 0) {
        m_arrived.push_back(id);
    }
    if (m_waiting.value == id) {
        Continue();
    }
}

void CPollCycle::OnAnswer(bool retry)
{
    if (retry) {
        m_trouble = Trouble::None;
        Start(m_host.Resume());
    } else if (m_host.OnRetryDeclined()) {
        m_trouble = Trouble::Declined;
    }
}

void CPollCycle::Continue()
{
    {
        const com::CAutoFlag running(m_running);
        std::exchange(m_waiting, {}).task.resume();
    }
    m_hasTurn = false;
    if (m_successor) {
        Abandon();
    } else if (m_task.HasEnded()) {
        m_successor = m_task.HasFailed() ? m_host.Resume() : m_host.AfterTask();
    }
}

void CPollCycle::Abandon()
{
    m_waiting = {};
    m_task = {};
}
