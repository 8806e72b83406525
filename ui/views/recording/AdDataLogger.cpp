#include "ui/views/recording/AdDataLogger.h"

#include "ui/views/common/diagnostics/RecordReader.h"

namespace {

constexpr std::size_t kVibrationSize = 3 * sizeof(std::uint16_t);
constexpr UINT kQuickPeriod = 100;

} // namespace

CDiagAdDataLogger::CDiagAdDataLogger(CGlobalSupport& support)
    : CDiagDataLogger(
          support, kAdvancedLogger,
          {.back = 418, .dashboard = 419, .start = 427, .stop = 428, .reset = 429, .save = 430, .load = 431})
{
}

void CDiagAdDataLogger::OnStart()
{
    SetPeriod(kQuickPeriod);
    CDiagDataLogger::OnStart();
}

PollTask CDiagAdDataLogger::TakeSample()
{
    co_await Turn();
    co_await CDiagDataLogger::TakeSample();
    SetPeriod(kPeriod);

    m_answered = false;
    try {
        co_await m_exchange.Fetch(kVibrationObject, 0, kVibrationSize);
    } catch (const std::exception&) {
        // A response that cannot be read to its end must not cost the other values.
        if (!m_answered) {
            throw;
        }
    }
    std::array<std::uint8_t, kVibrationSize> bytes{};
    std::ranges::copy(m_exchange.Response(), bytes.begin());
    CRecordReader record(bytes);
    m_sample.vibrationX = record.Read<std::uint16_t>();
    m_sample.vibrationY = record.Read<std::uint16_t>();
    m_sample.vibrationZ = record.Read<std::uint16_t>();
}

void CDiagAdDataLogger::OnExchangeStep(CRecordExchange::Step step)
{
    ++m_ticksCounted;
    if (step == CRecordExchange::Step::StateRead) {
        SetPeriod(m_exchange.GetState() == CRecordExchange::State::Busy ? kQuickPeriod : kPeriod);
        RestartTimer();
    } else if (step == CRecordExchange::Step::CountRead) {
        m_answered = true;
    }
}
