#pragma once

#include "interfaces/ParameterIds.h"
#include "interfaces/Protocol.h"
#include "ui/views/common/polling/PollTask.h"

#include <optional>
#include <string>
#include <vector>

/// A value to be set before a write.
struct WriteSetting {
    Param::Id id;
    std::wstring value;
};

/// What a write is for: what the user's input asks for, or a part of the view's own reading, such as the request word
/// of a record that is to be read. The last is asked for by the window's name, with which the DTM announces it.
enum class WriteKind { Input, Reading, ReadingByName };

/// What a polling cycle needs of its view and, through that, of the DTM.
class IPollHost {
public:
    virtual ~IPollHost() = default;

    /// False when the DTM's queue is full.
    virtual bool RequestRead(Param::Id id) = 0;
    /// Sets the values and queues the write of `written`. False when the DTM's queue is full. Throws when the DTM
    /// refuses a value, or when the view takes no write of this kind now; the values after that one stay unset. Throws
    /// WriteNotTaken when the DTM does not take a write by name.
    virtual bool QueueWrite(const std::vector<WriteSetting>& settings, Param::Id written, WriteKind kind) = 0;

    /// Has the DTM check the connection and the device's identity again.
    virtual void CheckConnection() = 0;
    /// Asks the user whether to try again; the answer comes as a notification.
    virtual void AskToRetry() = 0;
    /// The user has said no. False when the view has given up, true to try again all the same.
    virtual bool OnRetryDeclined() = 0;
    virtual void ReportInterruption() = 0;

    /// What runs when a task has ended.
    virtual PollTask AfterTask() = 0;
    /// What runs after a communication error, and after a task has thrown.
    virtual PollTask Resume() = 0;
};

/// Runs one PollTask at a time against the ticks of a timer and the DTM's notifications, and sees it through
/// communication errors. It never waits for the device and knows no window.
///
/// Each tick allows one request. A task that asks for a second waits for the next tick, and so does one whose request
/// the DTM's queue has refused. What follows the wait for a value runs inside the notification that brings it.
class CPollCycle {
public:
    explicit CPollCycle(IPollHost& host) : m_host(host) {}

    /// Abandons the running task; `task` begins on the next tick. Also ends the silence after a communication error,
    /// unless the user has yet to be told of that.
    void Start(PollTask task);
    /// Abandons the running task, and forgets any communication error.
    void Stop();

    void OnTick();
    void OnNotification(NotificationKind kind, const std::wstring& text);

    /// Suspends a task until the cycle goes on with it.
    struct Wait {
        CPollCycle& cycle;
        bool ready;
        std::optional<Param::Id> value;

        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<> task) const noexcept { cycle.m_waiting = {task, value}; }
        void await_resume() const noexcept {}
    };

    using Setting = WriteSetting;

    Wait NextTick() { return {*this, false, std::nullopt}; }
    /// Waits for a value that has been requested during this or the latest tick.
    Wait Arrival(Param::Id id);
    /// Uses up this tick's request, or else the next tick's, for a task that goes to the DTM by itself.
    PollTask Turn();
    /// Uses up so many ticks.
    PollTask Pause(int ticks);

    /// Requests the parameters in one tick, and waits for `awaited`. The DTM announces all that a record holds.
    PollTask Read(std::vector<Param::Id> requested, Param::Id awaited);
    /// Queues the write of a value, and does not wait for it. Throws, and writes nothing, when the value is refused.
    PollTask Write(Param::Id id, std::wstring value, WriteKind kind = WriteKind::Input);
    /// The same for values that travel in one record, of which `written` is one.
    PollTask Write(std::vector<Setting> settings, Param::Id written, WriteKind kind = WriteKind::Input);
    /// Queues the write of what has been set before.
    PollTask Write(Param::Id id, WriteKind kind = WriteKind::Input);

private:
    enum class Trouble { None, Reported, Declined };

    struct Waiting {
        std::coroutine_handle<> task;
        /// Nothing while it waits for a tick.
        std::optional<Param::Id> value;
    };

    void HandleTrouble();
    void OnValue(Param::Id id);
    void OnAnswer(bool retry);
    void Continue();
    void Abandon();

    IPollHost& m_host;
    PollTask m_task;
    Waiting m_waiting;
    /// Takes the place of the task on the next tick.
    std::optional<PollTask> m_successor;
    bool m_running = false;
    bool m_hasTurn = false;
    /// What has come since the latest request.
    std::vector<Param::Id> m_arrived;

    bool m_halted = false;
    Trouble m_trouble = Trouble::None;
    int m_retries = 0;
};
