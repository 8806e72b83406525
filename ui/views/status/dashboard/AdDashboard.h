#pragma once

#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/status/dashboard/DashboardBase.h"

class CAngularGauge;
struct DialRow;

/// The overview of an actuator with advanced diagnostics, which adds the operation counters and the vibration.
class CAdDashboard final : public CDashboardBase {
public:
    explicit CAdDashboard(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    CAngularGauge& AddDial(const DialRow& dial, const win::Box& area);
    void ShowTorque(double torque) override;
    bool ReportsFrequency(ActuatorType type) const override { return type.IsRV(); }
    PollTask ReadExtras() override;
    void OnExchangeStep(CRecordExchange::Step step);
    void ShowOperationLog() const;
    void ShowVibration() const;

    CAngularGauge* m_torque = nullptr;
    std::vector<CAngularGauge*> m_accelerations;
    std::vector<CAnalogOutput*> m_counters;
    CRecordExchange m_exchange{*this, [this](CRecordExchange::Step step) { OnExchangeStep(step); }};
};
