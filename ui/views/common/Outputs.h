#pragma once

#include "ui/views/common/polling/PolledView.h"

// An actuator shows up to eight outputs in two banks. The first is either the switches of the main board or the relays
// of the first relay board; the second is the other relay board.

inline constexpr std::size_t kOutputsPerBank = 4;
inline constexpr std::size_t kOutputCount = 2 * kOutputsPerBank;

using OutputBank = std::array<Param::DiscreteOutput, kOutputsPerBank>;
inline constexpr OutputBank kSwitches{Param::kS1, Param::kS2, Param::kS3, Param::kS4};
inline constexpr OutputBank kFirstRelays{Param::kR1, Param::kR2, Param::kR3, Param::kR4};
inline constexpr OutputBank kSecondRelays{Param::kR5, Param::kR6, Param::kR7, Param::kR8};

/// Whether the actuator has the output with this number, counted from 0.
bool HasOutput(const DeviceFacts& device, std::size_t output);
/// Whether the settings of the first bank are read from the first relay board.
bool ReadsFirstRelays(const DeviceFacts& device);

PollTask ReadSwitches(CPolledView& view);
/// Reads which boards are fitted, for all views.
PollTask ReadHardwareOptions(CPolledView& view);
