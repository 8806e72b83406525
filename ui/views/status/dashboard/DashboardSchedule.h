#pragma once

/// Decides, on each idle tick of a dashboard, which of its values are due to be read again.
class CDashboardSchedule {
public:
    /// The most urgent comes first.
    enum class Due { Position, Setpoint, Supply, TorqueSettings, Nothing };

    Due OnIdleTick();
    /// Makes the position due on the next idle tick.
    void HurryPosition() { m_untilPosition = 1; }

private:
    static constexpr int kPositionTicks = 10;
    static constexpr int kSetpointTicks = 25;
    static constexpr int kSupplyTicks = 1500;
    static constexpr int kTorqueSettingsTicks = 3000;

    // A schedule begins when all has been read.
    int m_untilPosition = kPositionTicks;
    // Ticks since each was last due.
    int m_setpointAge = 0;
    int m_supplyAge = 0;
    int m_torqueSettingsAge = 0;
};
