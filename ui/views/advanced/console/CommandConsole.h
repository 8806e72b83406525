#pragma once

#include "ui/views/common/polling/PolledView.h"

#include <cstdint>
#include <functional>
#include <optional>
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
    /// How far the DTM has come with the request of the running command.
    enum class RequestState { Unsent, Queued, Written };

    void BuildHeader() override {}
    void Build() override;
    void OnProcessCommand();
    void OnValue(const std::wstring& text);

    PollTask ReadAll() override;
    PollTask Idle() override;
    PollTask ProcessCommand();
    /// Writes the request, and waits until the DTM has announced it written.
    PollTask WriteRequest();
    /// Reads the status until the response is ready, and then the response until every read of it has come. Ends on a
    /// tick.
    PollTask ReadResponse();
    /// Requests those reads of the response that have not come, one a tick.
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
    /// How the DTM announces that it has written the latest request: the request's id and its word.
    std::wstring m_requestWritten;
    /// The writes of that word, of this command and of those abandoned before it, that the DTM has queued and not yet
    /// announced. The request of the running command counts as written only once this is back to 0.
    int m_requestsUnannounced = 0;
    /// None from the writing of a request until a status of its object is read after it.
    std::optional<std::uint16_t> m_responseStatus;
    /// Whether a status read after the request has come since the latest one was asked for.
    bool m_statusCame = false;
    /// The reads of the response that have been asked for and have not come.
    std::vector<Param::Id> m_responseAwaited;
};
