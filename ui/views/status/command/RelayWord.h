#pragma once

#include <cstdint>

/// The relay command word: a bit for each of the eight outputs, and one that makes them count.
namespace RelayWord {

inline constexpr std::uint16_t kOutputs = 0x00FF;
inline constexpr std::uint16_t kValid = 0x8000;
/// Those that have a check box; the bits in between have none.
inline constexpr std::uint16_t kBoxed = kOutputs | kValid;

} // namespace RelayWord
