/*
 * Builds the canned answers of the diagnostics channel about torque, vibration and exposure.
 * ServeStrokeRecords ties each object number to a function that turns a selector into one flat
 * big-endian record. Torque and vibration follow the curve of Drive::TorqueAt, scaled by fixed
 * shares and, for recent runs, by the wear factor, while exposure comes from a fixed table.
 */
#include "rig/actuator/StrokeRecords.h"

#include "rig/actuator/Drive.h"

#include <cmath>

namespace rig {
namespace {

constexpr int kExposureObject = 2;
constexpr int kOpeningVibrationObject = 3;
constexpr int kClosingVibrationObject = 4;
constexpr int kTorqueObject = 401;

constexpr std::uint32_t kLatestRun = 1'699'990'000;
constexpr std::uint32_t kReferenceRun = 1'649'680'000;
// Recent torque over reference torque: 40 in the reference run becomes 50 in the latest one.
constexpr double kWear = 1.25;

// Eight bytes, of which the upper four stay zero.
Bytes Time(std::uint32_t seconds)
{
    return Join({U32(0), U32(seconds)});
}

/// The selector is recent or reference, first opening and then closing.
Bytes TorqueProfile(int selector)
{
    constexpr int kPoints = 100;
    constexpr int kTenths = 10;
    constexpr int kStrokeSeconds = 20;
    /// Maximum, minimum, average and long-term average.
    constexpr double kShares[] = {1.14, 0.86, 1, 0.95};

    const bool opening = selector < 2;
    // Selector 0 is recent opening, 1 reference opening, 2 recent closing and 3 reference closing.
    const bool recent = selector % 2 == 0;
    Bytes record;
    for (const double share : kShares) {
        for (int position = 0; position < kPoints; ++position) {
            const double gearRipple = 1 + 0.02 * std::sin(0.7 * position + selector);
            const double torque = Drive::TorqueAt(position, opening) * share * gearRipple * (recent ? kWear : 1);
            // Cut to whole tenths, not rounded. At position 0 with selector 0 the ripple is 1, so
            // a torque of 40 has the average 40 * 1.25 = 50, stored as 500.
            record = Join({record, U16(static_cast<std::uint32_t>(torque * kTenths))});
        }
    }
    const std::uint32_t start = recent ? kLatestRun : kReferenceRun;
    const int fullyOpen = kPoints * kTenths;
    // After the 800 bytes of torque come start time, end time, start position and end position,
    // 820 bytes in all. Positions are in tenths too, so an opening run goes from 0 to 1000.
    return Join({record, Time(start), Time(start + kStrokeSeconds), U16(opening ? 0 : fullyOpen),
                 U16(opening ? fullyOpen : 0)});
}

/// The selector is the last run, the summary or the reference.
Bytes VibrationOverStroke(bool opening, int selector)
{
    constexpr int kBands = 10;
    constexpr int kBandWidth = 10;
    constexpr int kReference = 2;
    /// Maximum, minimum and average, for each percent of torque.
    constexpr double kMilliG[] = {16, 5, 10};

    // Selectors 0 and 1 give identical bytes.
    const bool recent = selector != kReference;
    Bytes record;
    for (const double milliG : kMilliG) {
        for (int band = 0; band < kBands; ++band) {
            // Sampled at the middle of each band: 5, 15 and so on up to 95.
            const double torque = Drive::TorqueAt((band + 0.5) * kBandWidth, opening) * (recent ? kWear : 1);
            record = Join({record, U32(static_cast<std::uint32_t>(torque * milliG))});
        }
    }
    return Join({record, Repeat(Time(recent ? kLatestRun : kReferenceRun), kBands)});
}

/// For each level of vibration how long it has lasted, and then when it was last seen.
Bytes Exposure(int)
{
    constexpr std::uint32_t kHours[] = {3'310, 4'460, 2'570, 1'490, 890, 510, 310, 190, 130, 75, 50, 26, 2, 0, 0, 0};
    constexpr std::uint32_t kSecondsPerHour = 3'600;

    Bytes times;
    Bytes dates;
    for (const std::uint32_t hours : kHours) {
        times = Join({times, U32(hours * kSecondsPerHour)});
        // A level that never occurred has no last time, so its date is zero.
        dates = Join({dates, Time(hours == 0 ? 0 : kLatestRun)});
    }
    return Join({U16(std::size(kHours)), times, dates});
}

} // namespace

void ServeStrokeRecords(Diagnostics& channel)
{
    channel.Serve(kTorqueObject, TorqueProfile);
    channel.Serve(kExposureObject, Exposure);
    // Binding the direction leaves a function of the selector alone, like the other two.
    channel.Serve(kOpeningVibrationObject, std::bind_front(VibrationOverStroke, true));
    channel.Serve(kClosingVibrationObject, std::bind_front(VibrationOverStroke, false));
}

} // namespace rig
