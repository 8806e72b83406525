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
    int m_untilPosition = 1;
    // Ticks since each was last due. The first reads them all and does not count.
    int m_setpointAge = -1;
    int m_supplyAge = -1;
    int m_torqueSettingsAge = -1;
};
