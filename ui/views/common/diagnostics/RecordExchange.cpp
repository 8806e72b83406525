#include "ui/views/common/diagnostics/RecordExchange.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kObjectBits = 12;
constexpr std::uint16_t kReady = 2;
constexpr std::uint16_t kRepeat = 3;

/// Request and status both name the object, with the selector or the state above it.
constexpr std::uint16_t Word(std::uint16_t top, std::uint16_t object)
{
    return static_cast<std::uint16_t>(top << kObjectBits | object);
}

} // namespace

PollTask CRecordExchange::Fetch(std::uint16_t object, std::uint16_t selector, std::size_t size)
{
    int requests = 0;
    do {
        // Only this way sends the request again, so only this way counts how often the actuator asks for that.
        if (requests++ > kRepeats) {
            GiveUp("The actuator keeps asking for the request again");
        }
        co_await WriteArguments();
        co_await WriteRequest(object, selector);
        do {
            co_await ReadState(object);
        } while (m_state == State::Busy);
    } while (m_state == State::Repeat);
    co_await ReadResponse(size);
}

PollTask CRecordExchange::WriteArguments(std::uint16_t count, std::uint16_t argument)
{
    co_await m_host.WriteForReading(Param::kAdRequestDataCount, text::ToString(count));
    Report(Step::CountWritten);
    co_await m_host.WriteForReading(Param::kAdRequestData, text::ToString(argument));
    Report(Step::ArgumentWritten);
}

PollTask CRecordExchange::WriteRequest(std::uint16_t object, std::uint16_t selector)
{
    m_state = State::Busy;
    m_unreadyReads = 0;
    co_await m_host.WriteForReading(Param::kAdRequestCode, text::ToString(Word(selector, object)));
    Report(Step::RequestWritten);
}

PollTask CRecordExchange::AwaitResponse(std::uint16_t object)
{
    // The request is not sent again, so a status that asks for it again is one more that is not ready. A device may
    // show the request word itself until it has the answer, and the word of a request with selector 3 is that very
    // status.
    do {
        co_await ReadState(object);
    } while (m_state != State::Ready);
}

PollTask CRecordExchange::ReadState(std::uint16_t object)
{
    if (m_unreadyReads == kUnreadyReads) {
        GiveUp("The actuator has not answered the request");
    }
    co_await m_host.Read(Param::kAdResponseStatus);
    const std::uint16_t status = m_host.GetNumericValueU16(Param::kAdResponseStatus);
    m_state = status == Word(kReady, object)    ? State::Ready
              : status == Word(kRepeat, object) ? State::Repeat
                                                : State::Busy;
    if (m_state != State::Ready) {
        ++m_unreadyReads;
    }
    Report(Step::StateRead);
}

PollTask CRecordExchange::ReadResponse(std::size_t size)
{
    m_response.clear();
    co_await m_host.Read(Param::kAdResponseDataCount);
    Report(Step::CountRead);
    for (std::size_t part = 0; m_response.size() < size; ++part) {
        co_await m_host.Read(Param::kAdResponseData.at(part));
        TakeResponsePart(m_host, m_response, size);
        Report(Step::PartRead);
    }
}

void CRecordExchange::Report(Step step) const
{
    if (m_observer) {
        m_observer(step);
    }
}

void CRecordExchange::GiveUp(const char* why)
{
    m_givenUp = true;
    throw Unanswered(why);
}

void TakeResponsePart(const IExchangeHost& host, std::vector<std::uint8_t>& response, std::size_t size)
{
    const Param::Id part = Param::kAdResponseData.at(response.size() / CRecordExchange::kPartSize);
    const std::vector<std::wstring> elements = host.GetArrayValues(part);
    const std::size_t count = std::min(CRecordExchange::kPartSize, size - response.size());
    for (std::size_t index = 0; index < count; ++index) {
        response.push_back(text::ParseInteger<std::uint8_t>(elements.at(index), text::kHexadecimal));
    }
}
