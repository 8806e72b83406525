#include "ui/views/common/diagnostics/RecordExchange.h"

#include "ui/views/common/polling/PolledView.h"

namespace {

constexpr int kObjectBits = 12;
constexpr int kHexadecimal = 16;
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
    do {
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
    co_await m_view.Write(Param::kAdRequestDataCount, count);
    Report(Step::CountWritten);
    co_await m_view.Write(Param::kAdRequestData, argument);
    Report(Step::ArgumentWritten);
}

PollTask CRecordExchange::WriteRequest(std::uint16_t object, std::uint16_t selector)
{
    m_state = State::Busy;
    co_await m_view.Write(Param::kAdRequestCode, Word(selector, object));
    Report(Step::RequestWritten);
}

PollTask CRecordExchange::ReadState(std::uint16_t object)
{
    co_await m_view.Read(Param::kAdResponseStatus);
    const std::uint16_t status = m_view.Support().GetNumericValueU16(Param::kAdResponseStatus);
    m_state = status == Word(kReady, object)    ? State::Ready
              : status == Word(kRepeat, object) ? State::Repeat
                                                : State::Busy;
    Report(Step::StateRead);
}

PollTask CRecordExchange::ReadResponse(std::size_t size)
{
    m_response.clear();
    co_await m_view.Read(Param::kAdResponseDataCount);
    Report(Step::CountRead);
    for (std::size_t part = 0; m_response.size() < size; ++part) {
        co_await m_view.Read(Param::kAdResponseData.at(part));
        TakeResponsePart(m_view.Support(), m_response, size);
        Report(Step::PartRead);
    }
}

void CRecordExchange::Report(Step step) const
{
    if (m_observer) {
        m_observer(step);
    }
}

void TakeResponsePart(CParameterValues& values, std::vector<std::uint8_t>& response, std::size_t size)
{
    const Param::Id part = Param::kAdResponseData.at(response.size() / CRecordExchange::kPartSize);
    const auto& elements = values.Describe<CFFValueArrayParameterDescriptor>(part).GetArrayElements();
    const std::size_t count = std::min(CRecordExchange::kPartSize, size - response.size());
    for (std::size_t index = 0; index < count; ++index) {
        response.push_back(StringToUInt8(elements.at(index).value, kHexadecimal));
    }
}
