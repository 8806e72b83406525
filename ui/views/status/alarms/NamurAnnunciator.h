#pragma once

#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/common/polling/PolledView.h"
#include "ui/views/status/alarms/NamurPanel.h"

/// Shows which conditions raise which NAMUR signal, and lets the user choose those that the actuator reports.
class CNamurAnnunciator final : public CPolledView {
public:
    explicit CNamurAnnunciator(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    void BuildLegend();
    void ShowAvailability() const;
    void OnRetrieve();
    void OnApply();

    PollTask ReadAll() override;
    PollTask Idle() override;
    void UpdateInput() override;
    PollTask ReadMasks();
    PollTask WriteMasks();
    PollTask ReadBanner();
    PollTask ReadInformation();

    CNamurPanel m_failure{*this, kNamurFailure};
    CNamurPanel m_functionCheck{*this, kNamurFunctionCheck};
    CNamurPanel m_outOfSpecification{*this, kNamurOutOfSpecification};
    CNamurPanel m_maintenance{*this, kNamurMaintenance};
    const std::array<CNamurPanel*, 4> m_panels{&m_failure, &m_functionCheck, &m_outOfSpecification, &m_maintenance};
    CRecordExchange m_exchange{*this};
    /// The board's latest response during this visit, once it has answered.
    std::optional<NamurResponse> m_response;
    /// Whether this visit has yet to switch on the maintenance conditions of an actuator whose board reports them.
    bool m_maintenanceDue = false;
};
