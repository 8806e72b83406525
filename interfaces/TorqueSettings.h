#pragma once

/// What the close and the open torque limits may be set to, in percent of the rated torque, on every actuator. An
/// arctic one has a higher least, which its type decides.
namespace TorqueSetting {

inline constexpr double kLeast = 40;
inline constexpr double kGreatest = 100;

} // namespace TorqueSetting
