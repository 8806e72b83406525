#include "ui/views/advanced/records/VibrationHistogram.h"

#include "ui/views/common/diagnostics/RecordReader.h"

#include <algorithm>
#include <cmath>

namespace {

VibrationHistogram::Scale ScaleFor(double largest)
{
    constexpr double kSteps = 10;
    const double step = std::ceil(largest / kSteps);
    VibrationHistogram::Scale scale;
    for (int tick = 0; double& value : scale) {
        value = step * tick++;
    }
    return scale;
}

double WholeDays(std::uint32_t seconds)
{
    constexpr std::uint32_t kSecondsPerDay = 86'400;
    const std::uint32_t days = seconds / kSecondsPerDay;
    return days;
}

} // namespace

std::vector<double> VibrationHistogram::Numbers() const
{
    std::vector<double> numbers = bars;
    numbers.insert(numbers.end(), selection.begin(), selection.end());
    numbers.insert(numbers.end(), scale.begin(), scale.end());
    return numbers;
}

VibrationHistogram VibrationHistogram::FromNumbers(std::span<const float> numbers, std::size_t bars)
{
    const auto selection = numbers.begin() + bars;
    const auto scale = numbers.end() - std::tuple_size_v<Scale>;
    VibrationHistogram histogram{{numbers.begin(), selection}, {selection, scale}};
    std::copy(scale, numbers.end(), histogram.scale.begin());
    return histogram;
}

VibrationHistogram VibrationOverPosition::Decode(std::span<const std::uint8_t> record, std::size_t statistic)
{
    CRecordReader reader(record);
    reader.Take(statistic * kBands * sizeof(std::uint32_t));
    std::vector<double> bars(kBands);
    for (double& bar : bars) {
        bar = reader.Read<std::uint32_t>();
    }
    return {.bars = bars, .scale = ScaleFor(std::ranges::max(bars))};
}

std::vector<std::uint32_t> VibrationOverTime::Exposures(std::span<const std::uint8_t> record)
{
    CRecordReader reader(record);
    std::vector<std::uint32_t> exposures(std::min<std::size_t>(reader.Read<std::uint16_t>(), kBands));
    for (std::uint32_t& seconds : exposures) {
        seconds = reader.Read<std::uint32_t>();
    }
    return exposures;
}

VibrationHistogram VibrationOverTime::Decode(std::span<const std::uint8_t> record)
{
    std::vector<double> bars(kBands);
    std::ranges::transform(Exposures(record), bars.begin(), WholeDays);

    // The first time counts for the scale even in a record that announces none.
    CRecordReader reader(record);
    reader.Take(sizeof(std::uint16_t));
    const double first = WholeDays(reader.Read<std::uint32_t>());
    return {.bars = bars, .scale = ScaleFor(std::max(first, std::ranges::max(bars)))};
}
