#pragma once

#include "ui/offline/settings/StoredSettingsView.h"

class CNumberField;

/// The dead band, the proportional band and the analog scale. The dead band is kept below the proportional band.
class CConfigTuning final : public CStoredSettingsView {
public:
    explicit CConfigTuning(CGlobalSupport& support);

private:
    void Build() override;
    void SetValues() override { SetOfflineValues({Param::kAnalogScale, Param::kDeadband, Param::kProportionalBand}); }
    void OnDeadbandEdited() const;
    void OnProportionalBandEdited() const;

    CNumberField* m_deadband = nullptr;
    CNumberField* m_proportionalBand = nullptr;
};
