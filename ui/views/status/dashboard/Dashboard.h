#pragma once

#include "ui/views/status/dashboard/DashboardBase.h"

/// The overview of an actuator without advanced diagnostics. Here the user can also switch the control mode.
class CDashboard final : public CDashboardBase {
public:
    explicit CDashboard(CGlobalSupport& support);

private:
    void Build() override;
    void UpdateInput() override;
    bool ReportsFrequency(ActuatorType type) const override { return type.IsPlainRV(); }
    bool IsDecisive(double value) const override { return value != Scale().threshold; }
};
