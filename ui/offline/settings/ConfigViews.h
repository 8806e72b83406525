#pragma once

#include "ui/offline/settings/StoredSettingsView.h"
#include "ui/views/common/settings/SettingPanels.h"

/// The open and the close torque. The torque boost is only shown.
class CConfigActuator final : public CStoredSettingsView {
public:
    explicit CConfigActuator(CGlobalSupport& support);

private:
    void Build() override;
    void SetValues() override { SetOfflineValues({Param::kOpenTorqueSetting, Param::kCloseTorqueSetting}); }
};

/// The conditions that an emergency shutdown overrides. Each click is an edit of the set, and every Apply sets them,
/// changed or not.
class CConfigESDSettings final : public CStoredSettingsView {
public:
    explicit CConfigESDSettings(CGlobalSupport& support);

private:
    void Build() override;
    void SetValues() override { m_overrides.Set(); }
    void Load() override { m_overrides.Show(); }
    void Show(Param::Id parameter) override;
    void DisableEntries() override { m_overrides.Enable(false); }

    CEsdOverridesPanel m_overrides{*this};
};

/// The units of the two temperatures.
class CConfigUnits final : public CStoredSettingsView {
public:
    explicit CConfigUnits(CGlobalSupport& support);

private:
    void Build() override;
    void SetValues() override { SetOfflineValues({Param::kMotorTemperatureUnit, Param::kCompartmentTemperatureUnit}); }
};

/// The valve's manufacturer and body type.
class CConfigValve final : public CStoredSettingsView {
public:
    explicit CConfigValve(CGlobalSupport& support);

private:
    void Build() override;
    void SetValues() override;
};
