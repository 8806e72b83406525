#pragma once

#include <cstdint>
#include <string>

// The actuator's time stamps count the seconds since 1970. They are shown in UTC, without leading zeros.

/// "5-3-2011".
std::wstring TimeStampDate(std::uint32_t seconds);
/// "7:4:9".
std::wstring TimeStampTime(std::uint32_t seconds);
/// "5-3-2011 7:4:9".
std::wstring TimeStampText(std::uint32_t seconds);
