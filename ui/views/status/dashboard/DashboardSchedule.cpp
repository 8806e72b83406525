#include "ui/views/status/dashboard/DashboardSchedule.h"

namespace {

bool Expire(int& age, int limit)
{
    const bool expired = age >= limit;
    if (expired) {
        age = 0;
    }
    return expired;
}

} // namespace

CDashboardSchedule::Due CDashboardSchedule::OnIdleTick()
{
    ++m_setpointAge;
    ++m_supplyAge;
    ++m_torqueSettingsAge;
    if (--m_untilPosition == 0) {
        m_untilPosition = kPositionTicks;
        return Due::Position;
    }
    if (Expire(m_setpointAge, kSetpointTicks)) {
        return Due::Setpoint;
    }
    if (Expire(m_supplyAge, kSupplyTicks)) {
        return Due::Supply;
    }
    return Expire(m_torqueSettingsAge, kTorqueSettingsTicks) ? Due::TorqueSettings : Due::Nothing;
}
