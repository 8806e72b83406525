#pragma once

#include <array>
#include <cstdint>
#include <span>

/// The torque over one stroke, as the actuator has recorded it.
struct TorqueProfile {
    static constexpr std::uint16_t kObject = 401;
    /// The curves, and after them the times and positions at which the stroke began and ended.
    static constexpr std::size_t kSize = 820;
    static constexpr std::size_t kPoints = 100;

    /// Which profile; also the selector that asks for it.
    enum Run { kOpenRecent, kOpenReference, kCloseRecent, kCloseReference, kRunCount };

    /// In percent of the rated torque, for each percent of the stroke.
    using Curve = std::array<double, kPoints>;

    Curve maximum;
    Curve minimum;
    Curve average;
    Curve longTermAverage;
};

/// Throws when the record is too short.
TorqueProfile DecodeTorqueProfile(std::span<const std::uint8_t> record);
