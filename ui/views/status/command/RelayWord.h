#pragma once

#include <cstdint>

/// The relay command word: a bit for each of the eight outputs, and one that makes them count.
namespace RelayWord {

inline constexpr std::uint16_t kOutputs = 0x00FF;
inline constexpr std::uint16_t kValid = 0x8000;

/// The bits in between keep the values that they have in `word`.
constexpr std::uint16_t Compose(std::uint16_t word, bool valid, std::uint8_t energized)
{
    return static_cast<std::uint16_t>((word & ~(kOutputs | kValid)) | (valid ? kValid : 0) | energized);
}

} // namespace RelayWord
