#pragma once

#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/common/polling/PolledView.h"

class CGrid;

/// Fetches a page of the actuator's movement log when the user asks for it, and lists its entries.
class CDiagActuatorLog final : public CPolledView {
public:
    explicit CDiagActuatorLog(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    void SetUpLogGrid() const;
    void OnRetrieve();
    void Clear() const;

    PollTask ReadAll() override;
    PollTask Retrieve();
    void OnExchangeStep(CRecordExchange::Step step) const;
    void ShowLogRecords() const;
    void ShowProgress(int percent) const;

    CGrid* m_grid = nullptr;
    std::uint16_t m_selector = 0;
    CRecordExchange m_exchange{*this, [this](CRecordExchange::Step step) { OnExchangeStep(step); }};
};
