#pragma once

#include <cstdint>

/// The bits by which a channel says what it is. The parameter document lists them as its channel modes.
namespace ChannelKind {

/// Child DTMs can hang below it.
constexpr std::uint32_t kSubTopology = 1;
constexpr std::uint32_t kCommunication = 2;
constexpr std::uint32_t kProcessData = 4;

} // namespace ChannelKind
