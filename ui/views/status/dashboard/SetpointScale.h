#pragma once

#include <algorithm>
#include <array>

/// One of the scales in which the actuator counts its setpoint and its position.
struct SetpointScale {
    static constexpr double kBarMinimum = -10;

    double full;
    /// Under open/close control, what parts "close" from "open".
    double threshold;
    double barMaximum;
    double barEndZone;
    const wchar_t* unit;

    constexpr double Clamp(double value) const { return std::clamp(value, 0.0, full); }
    constexpr double Snap(double value) const { return value >= threshold ? full : 0; }
};

/// In the order of the choices of the analog scale.
inline constexpr std::array<SetpointScale, 3> kSetpointScales{{
    {100, 50, 110, 90, L" %"},
    {255, 128, 260, 250, L""},
    {4095, 2048, 4100, 4090, L""},
}};
