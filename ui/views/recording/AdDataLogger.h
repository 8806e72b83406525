#pragma once

#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/recording/DataLogger.h"

/// The data logger of the actuators with advanced diagnostics, which fetches the vibration after every sample.
class CDiagAdDataLogger final : public CDiagDataLogger {
public:
    explicit CDiagAdDataLogger(CGlobalSupport& support);

private:
    void OnStart() override;
    PollTask TakeSample() override;
    void OnExchangeStep(CRecordExchange::Step step);

    CRecordExchange m_exchange{*this, std::bind_front(&CDiagAdDataLogger::OnExchangeStep, this)};
    /// The exchange has come as far as the response's data.
    bool m_answered = false;
};
