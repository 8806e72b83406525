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
        TakePart(part, std::min(kPartSize, size - m_response.size()));
        Report(Step::PartRead);
    }
}

void CRecordExchange::TakePart(std::size_t part, std::size_t size)
{
    const std::vector<ValueArrayItem>& elements =
        m_view.Support().Describe<CFFValueArrayParameterDescriptor>(Param::kAdResponseData[part]).GetArrayElements();
    for (std::size_t index = 0; index < size; ++index) {
        m_response.push_back(StringToUInt8(elements.at(index).value, kHexadecimal));
    }
}

void CRecordExchange::Report(Step step) const
{
    if (m_observer) {
        m_observer(step);
    }
}
