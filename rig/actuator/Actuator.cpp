/*
 * Simulates an actuator as a set of records, with behaviours that react when the bus uses them or
 * time passes. A read lets the behaviours refresh the record before its bytes are handed out; a
 * write is stored and logged first and announced to them afterwards. Advance moves the service
 * time and the clock in whole seconds, then passes the full time on to the behaviours. The setters
 * for faults and NAMUR signals also update the words that are derived from them.
 */
#include "rig/actuator/Actuator.h"

#include "rig/actuator/MovementLog.h"
#include "rig/actuator/StrokeRecords.h"
#include "rig/actuator/StrokeTest.h"

#include <bit>

namespace rig {
namespace {

// A signal is indicated when at least one of its information bits is also set in its mask.
struct NamurWords {
    Field mask;
    Field information;
    std::uint32_t indication;
};

/// In the order of NamurSignal.
constexpr NamurWords kNamurWords[] = {
    {{12, 4}, {17, 4}, 0x02},
    {{13, 4}, {18, 4}, 0x04},
    {{14, 4}, {19, 4}, 0x08},
    {{15, 4}, {20, 4}, 0x10},
};
constexpr std::uint32_t kDeviceOk = 0x01;

constexpr Address kSwitchOutputs = 72;

constexpr Field kDay{record::kClock, 1, 0};
constexpr Field kMonth{record::kClock, 1, 1};
constexpr Field kYear{record::kClock, 2, 2};
constexpr Field kHour{record::kClock, 1, 4};
constexpr Field kMinute{record::kClock, 1, 5};
constexpr Field kSecond{record::kClock, 1, 6};

constexpr int kVibrationObject = 5;

/// The accelerations along three axes, in thousandths of g: what the pipe brings, and more under load.
Bytes Vibration(double torque)
{
    // At a torque of 50 the first axis gives 210 + 50 * 14 = 910.
    const auto axis = [&](int atRest, int perPercent) { return U16(atRest + static_cast<int>(torque * perPercent)); };
    return Join({axis(210, 14), axis(140, 9), axis(330, 19)});
}

} // namespace

Actuator::Actuator(int typeCode) : Records(typeCode)
{
    ServeStrokeRecords(m_diagnostics);
    Add<StrokeTest>(m_drive);
    m_diagnostics.Serve(kMovementLogObject, MovementLog);
    m_diagnostics.Serve(kVibrationObject, [this](int) { return Vibration(m_drive.Torque()); });
}

std::optional<Bytes> Actuator::ReadFromBus(Address address)
{
    const Record* record = Find(address);
    if (!record || record->access == Access::Write) {
        return std::nullopt;
    }
    // The bytes are copied only after this loop, so what OnRead puts into the record still reaches
    // the same read.
    for (const auto& behaviour : m_behaviours) {
        behaviour->OnRead(address);
    }
    return record->bytes;
}

bool Actuator::WriteFromBus(Address address, const Bytes& data)
{
    constexpr std::size_t kCallHeaderSize = 4;

    const Record* record = Find(address);
    if (address == record::kIdentificationAndMaintenance && data.size() == kCallHeaderSize) {
        // The answer to a call repeats its header.
        Patch(address, 0, data);
    } else if (record && record->access != Access::Read && record->bytes.size() == data.size()) {
        Set(address, data);
    } else {
        return false;
    }
    // A refused write has returned by now, so the journal and the behaviours see only accepted
    // ones.
    m_writes.Add({address, data});

    if (std::ranges::any_of(kNamurWords, [&](const NamurWords& words) { return words.mask.record == address; })) {
        UpdateNamurIndications();
    }
    for (const auto& behaviour : m_behaviours) {
        behaviour->OnWritten(address);
    }
    return true;
}

void Actuator::Advance(Seconds elapsed)
{
    m_uncounted += elapsed;
    // Fractions are carried over: after three steps of 0.4 s, 1.2 s have gathered, one second is
    // counted and 0.2 s wait for the next call.
    const auto whole = std::chrono::floor<std::chrono::seconds>(m_uncounted);
    m_uncounted -= whole;
    Increase(field::kServiceTime, static_cast<std::uint32_t>(whole.count()));
    SetClock(Clock() + whole);

    for (const auto& behaviour : m_behaviours) {
        behaviour->Advance(elapsed);
    }
}

void Actuator::SetTypeCode(int typeCode)
{
    // A temporary actuator of the new type supplies the two records; the others keep their
    // contents.
    const Actuator model(typeCode);
    for (const Address address : {record::kIdentity, kSwitchOutputs}) {
        Set(address, model.Get(address));
    }
}

void Actuator::SetKnob(std::uint32_t knob)
{
    SetBits(field::kStatus, status::kKnobInRemote | status::kKnobInLocal | status::kKnobInStop, knob);
    m_drive.Stop();
}

void Actuator::SetFaults(std::uint32_t faults)
{
    // Must be worked out before the fault word is overwritten. Going from 0x1 to 0x3 makes 0x2
    // fresh: two faults are active, and 0x2 is the latest and enters the history. If faults only
    // go away, the history stays as it is.
    const std::uint32_t fresh = faults & ~Number(field::kFaults);
    SetNumber(field::kFaults, faults);
    SetNumber(field::kActiveFaults, std::popcount(faults));
    SetNumber(field::kLatestFault, fresh != 0 ? fresh : faults);
    if (fresh != 0) {
        const Bytes& earlier = Get(record::kFaultHistory);
        Bytes history =
            Join({U32(static_cast<std::uint32_t>(Clock().time_since_epoch().count())), U16(fresh), earlier});
        // The new entry of six bytes stands in front, so cutting back to the old length drops the
        // six oldest bytes.
        history.resize(earlier.size());
        Set(record::kFaultHistory, std::move(history));
    }
}

void Actuator::SetNamur(NamurSignal signal, std::uint32_t conditions)
{
    SetNumber(kNamurWords[static_cast<std::size_t>(signal)].information, conditions);
    UpdateNamurIndications();
}

void Actuator::UpdateNamurIndications()
{
    std::uint32_t indications = 0;
    for (const NamurWords& words : kNamurWords) {
        indications |= HasAny(words.information, Number(words.mask)) ? words.indication : 0;
    }
    // The bit for a healthy device appears only when no signal gets through its mask.
    SetNumber(field::kNamurIndications, indications != 0 ? indications : kDeviceOk);
}

std::chrono::sys_seconds Actuator::Clock() const
{
    using namespace std::chrono;
    // The time has no copy outside the record, so whatever last changed the record sets the clock.
    const sys_days date = year(static_cast<int>(Number(kYear))) / month(Number(kMonth)) / day(Number(kDay));
    return date + hours(Number(kHour)) + minutes(Number(kMinute)) + seconds(Number(kSecond));
}

void Actuator::SetClock(std::chrono::sys_seconds time)
{
    using namespace std::chrono;
    const sys_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss ofDay(time - midnight);
    SetNumber(kDay, static_cast<unsigned>(date.day()));
    SetNumber(kMonth, static_cast<unsigned>(date.month()));
    SetNumber(kYear, static_cast<int>(date.year()));
    SetNumber(kHour, static_cast<std::uint32_t>(ofDay.hours().count()));
    SetNumber(kMinute, static_cast<std::uint32_t>(ofDay.minutes().count()));
    SetNumber(kSecond, static_cast<std::uint32_t>(ofDay.seconds().count()));
}

} // namespace rig
