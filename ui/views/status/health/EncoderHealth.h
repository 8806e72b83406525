#pragma once

#include "ui/views/status/indicators/IndicatorPanel.h"
#include "ui/views/status/indicators/MonitorView.h"

class CGrid;

/// What the two model lines share: a line that sums up the state of the position encoder, above the details.
class CEncoderHealth : public CMonitorView {
protected:
    struct Controls {
        int panel;
        int label;
        int status;
        const wchar_t* statusTipKey;
        int back;
        int dashboard;
    };

    CEncoderHealth(CGlobalSupport& support, const Controls& controls);

    /// Fills the top of `area`, and adds the legend.
    virtual void BuildDetails(const win::Box& area) = 0;
    virtual PollTask ReadDetails() = 0;

private:
    void Build() final;
    PollTask ReadValues() final;
    const wchar_t* StatusKey() const;

    Controls m_controls;
};

/// The RV line's encoders: ten wheels with three pairs of sensors each, primary and secondary.
class CRVEncoderHealth final : public CEncoderHealth {
public:
    explicit CRVEncoderHealth(CGlobalSupport& support);

private:
    void BuildDetails(const win::Box& area) override;
    void LabelCells() const;
    PollTask ReadDetails() override;

    CGrid* m_grid = nullptr;
};

/// The JW line's encoders: eight faults each, primary and secondary.
class CJWEncoderHealth final : public CEncoderHealth {
public:
    explicit CJWEncoderHealth(CGlobalSupport& support);

private:
    void BuildDetails(const win::Box& area) override;
    PollTask ReadDetails() override;

    CLampPanel m_primary;
    CLampPanel m_secondary;
};
