#pragma once

#include <cstdint>
#include <span>

using ParameterId = std::uint32_t;
using CommandId = std::uint32_t;
using MethodId = std::uint32_t;

/// The key under which CParameters holds a parameter set. The user interfaces know it as the view type.
using MemoryKey = std::uint32_t;
inline constexpr MemoryKey kOfflineMemory = 1;
inline constexpr MemoryKey kOnlineMemory = 2;

/// Bytes that someone else owns.
using ByteView = std::span<const std::uint8_t>;
