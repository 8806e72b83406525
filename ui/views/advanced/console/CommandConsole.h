#pragma once

#include "ui/views/common/polling/PolledView.h"

#include <cstdint>
#include <functional>
#include <optional>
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
    /// `Earlier`: a status came that tells of the request before.
    enum class StatusRead { Asked, Earlier, Arrived };

    void BuildHeader() override {}
    void Build() override;
    void OnProcessCommand();
    void OnValue(const std::wstring& text);

    PollTask Idle() override;
    PollTask Resume() override;
    PollTask ProcessCommand();
    /// Writes the request, and reads the status until one has come that tells of it.
    PollTask WriteRequest();
    /// Reads the status until the response is ready, and then the response until every read of it has come. Ends on a
    /// tick.
    PollTask ReadResponse();
    /// Requests those reads of the response that have not come, one a tick.
    PollTask RequestAwaitedReads();
    /// Reads the status, and waits for it a few ticks at the most: another view may have had every read dropped.
    PollTask ReadStatus();
    /// Ticks until `come` holds, and no longer than the console waits for a read before it asks again.
    PollTask AwaitForAFewTicks(std::function<bool()> come);
    /// Queues a read, and does not wait for it.
    PollTask Request(Param::Id id);

    void ShowResponse() const;

    Stage m_stage = Stage::Idle;
    /// Stays in force for a command whose object is not known.
    const ConsoleObject* m_object = nullptr;
    /// None from the writing of a request until a status of its object is read.
    std::optional<std::uint16_t> m_responseStatus;
    /// The status reads that have been asked for and have not come, so that the console knows which status tells of
    /// which request. The count may be too high, for a read may have been dropped, or folded into another: that costs
    /// the next command a status read for each, and the end of a response or a communication error sets it right. It is
    /// kept while the console is not shown, too.
    int m_statusesOnTheirWay = 0;
    /// Of those, the ones that may have been read before the request was written: they come first, and tell of the
    /// request before.
    int m_statusesBeforeRequest = 0;
    /// What has come since the latest status read was asked for.
    StatusRead m_statusRead = StatusRead::Asked;
    /// The reads of the response that have been asked for and have not come.
    std::vector<Param::Id> m_responseAwaited;
};
