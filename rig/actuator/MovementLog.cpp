/*
 * Makes up log pages by arithmetic on the record ID alone, so a selector gives the same bytes each
 * time.
 */
#include "rig/actuator/MovementLog.h"

#include "rig/actuator/Drive.h"

#include <array>

namespace rig {
namespace {

constexpr int kRecordsPerPage = 18;
// Selector 0 gives IDs 55 to 72, 1 gives 37 to 54, and 2 gives 1 to 18; 5 wraps round to the first
// entry.
constexpr std::array kFirstIdOfPage = {55, 37, 1, 19, 55};

struct Move {
    int from;
    int to;
};

// Each move starts where the one before ended, and the last returns to 0, so consecutive IDs join
// up. ID 55 takes entry 1, from 35 to 62.
constexpr Move kRound[] = {{0, 35}, {35, 62}, {62, 100}, {100, 48}, {48, 20}, {20, 0}};

Bytes LogRecord(int id)
{
    constexpr std::uint32_t kFirstTime = 1'699'300'000;
    constexpr int kSecondsApart = 9'437;
    constexpr int kSpeed = 1800;
    constexpr int kTenths = 10;

    const Move move = kRound[id % std::size(kRound)];
    const bool opening = move.to > move.from;
    const Bytes time = U32(kFirstTime + id * kSecondsApart);
    const Bytes speed = U16(opening ? kSpeed : -kSpeed);
    // Torque at the start of the move, in tenths: opening from 0 gives 560.
    const Bytes torque = U16(static_cast<std::uint32_t>(Drive::TorqueAt(move.from, opening) * kTenths));
    const Bytes motorTemperature = U16(420 + id * 7 % 60);
    const Bytes bands = Join({U16(25), U16(150)});
    return Join({U16(id), U32(0), time, U16(move.from * kTenths), speed, torque, motorTemperature,
                 U16(move.to * kTenths), bands, Ascii(opening ? "Open move" : "Close move", 32, '\0')});
}

} // namespace

Bytes MovementLog(int selector)
{
    Bytes page = U16(kRecordsPerPage);
    for (int row = 0; row < kRecordsPerPage; ++row) {
        page = Join({page, LogRecord(kFirstIdOfPage[selector % kFirstIdOfPage.size()] + row)});
    }
    return page;
}

} // namespace rig
