#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/common/polling/PollTask.h"

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// The present vibration along the three axes, which more than one view shows.
inline constexpr std::uint16_t kVibrationObject = 5;

/// What a record exchange needs of its view and, through that, of the DTM.
class IExchangeHost {
public:
    virtual ~IExchangeHost() = default;

    /// Requests the parameter, and waits for its value.
    virtual PollTask Read(Param::Id id) = 0;
    /// Queues the write of a value that is part of reading a record, and does not wait for it. Throws, and writes
    /// nothing, when the value is refused.
    virtual PollTask WriteForReading(Param::Id id, std::wstring value) = 0;

    // The value as the DTM holds it now. These throw when the parameter is of another kind, or its value does not fit.
    virtual std::uint16_t GetNumericValueU16(Param::Id id) const = 0;
    /// The texts of the elements of a value array.
    virtual std::vector<std::wstring> GetArrayValues(Param::Id id) const = 0;
};

/// Fetches records of the advanced diagnostics, a step to a tick: it writes the request, reads the status until the
/// response is ready, and then reads as many of the response's parts as the record fills. It knows no window.
///
/// It does not wait for ever: an actuator that stays busy, answers a status of its own or keeps asking for the request
/// again would otherwise hold its view in the exchange for as long as the view is shown.
class CRecordExchange {
public:
    static constexpr std::size_t kPartSize = 200;
    /// Reads of the status after one request that may find the response not ready; then the exchange gives up. The
    /// slowest answer takes seconds, and the views read the status at most ten times a second, so this is half a minute
    /// at the least.
    static constexpr int kUnreadyReads = 300;
    /// How often the actuator may ask Fetch for the request again before it gives up.
    static constexpr int kRepeats = 3;

    /// What the actuator says of a request.
    enum class State { Busy, Ready, Repeat };
    /// What has just been done: a write in its tick, a read on the arrival of its value.
    enum class Step { CountWritten, ArgumentWritten, RequestWritten, StateRead, CountRead, PartRead };
    /// For a view that shows its progress, or paces the steps.
    using Observer = std::function<void(Step)>;

    /// The exchange has given up on a request: the actuator has not answered it, or keeps asking for it again.
    class Unanswered : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit CRecordExchange(IExchangeHost& host, Observer observer = {})
        : m_host(host), m_observer(std::move(observer))
    {
    }

    /// The whole exchange, begun again when the actuator asks for that. `size` is the record's, in bytes. Throws
    /// Unanswered when the actuator has not answered, or has asked for the request again more than `kRepeats` times.
    PollTask Fetch(std::uint16_t object, std::uint16_t selector, std::size_t size);

    // Its stages, for a view that goes its own way.
    PollTask WriteArguments(std::uint16_t count = 0, std::uint16_t argument = 0);
    PollTask WriteRequest(std::uint16_t object, std::uint16_t selector);
    /// Reads the status until the response is ready, for a view that does not send the request again: a status that
    /// asks for it again counts as one that is not ready. Throws Unanswered once `kUnreadyReads` reads since the
    /// request have found the response not ready.
    PollTask AwaitResponse(std::uint16_t object);
    /// Throws when a part is too short, or holds anything but bytes.
    PollTask ReadResponse(std::size_t size);

    State GetState() const { return m_state; }
    /// Whether the exchange has given up on a request since it was made, or since `ForgetGivingUp`. A view that fetches
    /// a record on its own, round after round, asks no more then: each round would wait out the whole bound again.
    bool HasGivenUp() const { return m_givenUp; }
    void ForgetGivingUp() { m_givenUp = false; }
    /// As far as it has been read.
    std::span<const std::uint8_t> Response() const { return m_response; }

private:
    /// Reads the status once. One that names another object counts as Busy. Throws Unanswered, and reads nothing, once
    /// `kUnreadyReads` reads since the request have found the response not ready.
    PollTask ReadState(std::uint16_t object);
    void Report(Step step) const;
    [[noreturn]] void GiveUp(const char* why);

    IExchangeHost& m_host;
    Observer m_observer;
    State m_state = State::Busy;
    int m_unreadyReads = 0;
    bool m_givenUp = false;
    std::vector<std::uint8_t> m_response;
};

/// Appends the next part of a response of `size` bytes, as the DTM holds it, to the parts before it.
void TakeResponsePart(const IExchangeHost& host, std::vector<std::uint8_t>& response, std::size_t size);
