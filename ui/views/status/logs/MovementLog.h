#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// One entry of the actuator's movement log. Apart from the id, the time and the speed, its numbers are tenths.
struct MovementRecord {
    static constexpr std::size_t kSize = 56;
    static constexpr std::size_t kColumns = 10;

    std::uint16_t id;
    /// Seconds since 1970; one before it cannot be shown as a date.
    std::int32_t timeStamp;
    std::uint16_t position;
    /// In hundredths of a revolution per minute; negative in reverse.
    std::int16_t speed;
    std::uint16_t torque;
    std::int16_t motorTemperature;
    std::uint16_t demand;
    std::uint16_t deadband;
    std::uint16_t proportionalBand;
    std::wstring itemText;

    int WholeRpm() const { return speed / 100; }
    /// The fields as the log shows them, in their order.
    std::array<std::wstring, kColumns> Texts() const;
};

inline constexpr std::uint16_t kMovementLogObject = 1203;
inline constexpr std::size_t kMovementLogRecords = 18;
/// A response has a count, and room for all records whatever that says.
inline constexpr std::size_t kMovementLogSize = sizeof(std::uint16_t) + kMovementLogRecords * MovementRecord::kSize;

/// Throws when the response ends before the records that it announces.
std::vector<MovementRecord> DecodeMovementLog(std::span<const std::uint8_t> response);
