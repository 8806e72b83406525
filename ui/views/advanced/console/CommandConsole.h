#pragma once

#include "ui/views/common/polling/PolledView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ConsoleObject;

/// A service engineer's console for the advanced diagnostics: it sends any request, and lists the responses it knows.
class Cad_dop final : public CPolledView {
public:
    explicit Cad_dop(CGlobalSupport& support);

    void Activate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

private:
    enum class Stage { Idle, Request, Response };
    /// What the DTM has said of the request of the running command.
    enum class RequestState {
        Unsent,
        Queued,
        Written,
        /// Another window's request took its place: the DTM wrote another word, or has since.
        Superseded,
        /// The DTM dropped it unrun, or the data count or the data word before it was queued.
        TakenBack,
        /// The DTM said nothing of it before reads queued after it had come.
        Unheard,
        /// Another window wrote the data count or the data word between the console's write of it and the request: the
        /// device answers the request with that window's data.
        DataReplaced,
        /// The DTM dropped the console's data count or data word, and wrote the request: the device answers it with the
        /// data that it had.
        DataTakenBack,
    };

    void BuildHeader() override {}
    void Build() override;
    void OnProcessCommand();
    void OnValue(const std::wstring& text);

    void OnOwnWriteDropped(Param::Id id) override;
    void OnCommunicationError() override;
    /// What the DTM announces of a write that it has run, in `text`: the id, the value and whose write it was.
    void OnWriteNews(Param::Id id, const std::wstring& text);
    /// The same of a write of the data count or the data word.
    void OnDataNews(Param::Id id, const std::wstring& text, bool own);
    /// What the DTM says of the console's write of the request that it has in its queue.
    void OnRequestNews(RequestState news);
    /// Takes the console's write of `id` as heard of, and answers whether the DTM had it in its queue.
    bool Heard(Param::Id id);
    /// Tells the user why the command ends, where the DTM did not write its request as it was given.
    void EndIfTheRequestIsLost() const;

    PollTask ReadAll() override;
    PollTask Idle() override;
    /// Asks for the banner's parameters, and does not wait for them.
    PollTask ReadStatusParameters();
    PollTask ProcessCommand();
    /// Writes the request, and waits until the DTM has announced it written.
    PollTask WriteRequest();
    /// Queues a write of the request by the console's name, and keeps it among those in the DTM's queue.
    PollTask QueueOwnWrite(Param::Id id, std::uint32_t value);
    /// Waits until the DTM has said what became of the console's writes that it has in its queue, if any.
    PollTask AwaitTheWritesInQueue();
    /// Reads the status until the response is ready, and then the response until every read of it has come. Ends on a
    /// tick.
    PollTask ReadResponse();
    /// Asks for each read until one asked for has come, and ends on a tick.
    PollTask ReadEach(std::span<const Param::Id> ids);
    /// Requests those reads that have not come, one a tick.
    PollTask RequestAwaitedReads();
    /// Reads the status, and waits for one a few ticks at the most: another view may have had every read dropped.
    PollTask ReadStatus();
    /// Ticks until `come` holds, and no longer than the console waits for a read before it asks again.
    PollTask AwaitForAFewTicks(std::function<bool()> come);
    /// Queues a read, and does not wait for it.
    PollTask Request(Param::Id id);

    void ShowResponse() const;

    Stage m_stage = Stage::Idle;
    /// Stays in force for a command whose object is not known.
    const ConsoleObject* m_object = nullptr;
    RequestState m_request = RequestState::Unsent;
    /// How the DTM announces that it has written the data count, the data word and the request of the latest command as
    /// the console gave them: the id, the value and the console's name.
    std::wstring m_countWritten;
    std::wstring m_dataWritten;
    std::wstring m_requestWritten;
    /// The data words of the latest command whose writes the DTM has announced, until it announces the request.
    std::vector<Param::Id> m_dataAnnounced;
    /// Whether the device has had other data than the latest command's by the time that it takes the request.
    bool m_dataReplaced = false;
    /// Whether the DTM has dropped the data count or the data word of the latest command.
    bool m_dataDropped = false;
    /// The console's writes of which the DTM has yet to say what became of them, of this command or of one given up
    /// before it. A command waits for those of the one before, so the DTM has no more than one write of each word of
    /// the console's in its queue, and what it announces of the console's write of a word is said of that one. Kept
    /// across an activation, which a write may outlast. An error empties it: the DTM drops or fails every write queued
    /// around it, and announces none of them written.
    std::vector<Param::Id> m_writesInQueue;
    /// None from the writing of a request until a status of its object is read after it.
    std::optional<std::uint16_t> m_responseStatus;
    /// Whether a status read after the request has come since the latest one was asked for.
    bool m_statusCame = false;
    /// The reads that have been asked for and have not come.
    std::vector<Param::Id> m_readsAwaited;
};
