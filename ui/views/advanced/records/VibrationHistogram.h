#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// The bars of a vibration histogram, with the scale against which they are drawn.
struct VibrationHistogram {
    /// From the bottom up: tenths of the largest bar, rounded up to a multiple of ten, and one tenth more.
    using Scale = std::array<double, 12>;

    std::vector<double> bars;
    /// The positions of the lists that chose what it shows.
    std::vector<double> selection{};
    Scale scale{};

    bool HasData() const { return scale != Scale{}; }

    /// What its file holds: the bars, the selection and the scale.
    std::vector<double> Numbers() const;
    static constexpr std::size_t NumberCount(std::size_t bars, std::size_t lists)
    {
        return bars + lists + std::tuple_size_v<Scale>;
    }
    /// Takes as many numbers as NumberCount says.
    static VibrationHistogram FromNumbers(std::span<const float> numbers, std::size_t bars);
};

// The decoders throw when a record is too short.

/// The vibration, in mG, in each tenth of one stroke.
namespace VibrationOverPosition {

inline constexpr std::uint16_t kOpeningObject = 3;
inline constexpr std::uint16_t kClosingObject = 4;
inline constexpr std::size_t kSize = 200;
inline constexpr std::size_t kBands = 10;

/// `statistic` is 0 for the maximum, 1 for the minimum and 2 for the average.
VibrationHistogram Decode(std::span<const std::uint8_t> record, std::size_t statistic);

} // namespace VibrationOverPosition

/// How long the actuator has been exposed to each level of vibration.
namespace VibrationOverTime {

inline constexpr std::uint16_t kObject = 2;
inline constexpr std::size_t kBands = 16;
inline constexpr std::size_t kSize = sizeof(std::uint16_t) + kBands * sizeof(std::uint32_t);

/// The seconds of as many bands as the record announces, and the histogram has room for.
std::vector<std::uint32_t> Exposures(std::span<const std::uint8_t> record);
/// In whole days.
VibrationHistogram Decode(std::span<const std::uint8_t> record);

} // namespace VibrationOverTime
