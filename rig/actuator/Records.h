#pragma once

#include "rig/common/Bytes.h"

#include <compare>
#include <map>

namespace rig {

/// Where a DP-V1 record lies. A plain number is an index of the actuator's own slot.
struct Address {
    static constexpr int kActuatorSlot = 1;

    constexpr Address(int slotNumber, int indexNumber) : slot(slotNumber), index(indexNumber) {}
    constexpr Address(int indexNumber = 0) : Address(kActuatorSlot, indexNumber) {}

    /// "33", or "0/255" outside the actuator's slot.
    std::string Text() const;
    friend auto operator<=>(const Address&, const Address&) = default;

    int slot;
    int index;
};

/// An unsigned number inside a record.
struct Field {
    Address record;
    std::size_t size;
    std::size_t offset = 0;
};

// The records and numbers that the simulation itself works with. Any other is as well reached by its index.
namespace record {
inline constexpr Address kEsdPosition = 5;
inline constexpr Address kIdentity = 33;
inline constexpr Address kFaultHistory = 56;
inline constexpr Address kClock = 79;
inline constexpr Address kDeviation = 80;
inline constexpr Address kFirstResponsePart = 96;
inline constexpr Address kLastResponsePart = 101;
inline constexpr Address kIdentificationAndMaintenance{0, 255};
} // namespace record

namespace field {
inline constexpr Field kScale{3, 1};
inline constexpr Field kEsdAction{4, 1};
inline constexpr Field kControl{9, 2};
inline constexpr Field kNamurIndications{16, 1};
inline constexpr Field kSetpoint{21, 2};
inline constexpr Field kCommand{22, 2};
inline constexpr Field kPosition{24, 2};
inline constexpr Field kTorque{25, 2};
inline constexpr Field kStatus{26, 2};
inline constexpr Field kFaults{27, 2};
inline constexpr Field kIndications{28, 2};
inline constexpr Field kTypeCode{record::kIdentity, 1, 17};
inline constexpr Field kServiceTime{34, 4};
inline constexpr Field kSoftwareOptions{37, 2};
inline constexpr Field kHardwareOptions{38, 2};
inline constexpr Field kCloseStrokeTime{51, 1, 0};
inline constexpr Field kOpenStrokeTime{51, 1, 1};
inline constexpr Field kMotorRunTime{65, 4, 0};
inline constexpr Field kManualOperations{65, 4, 4};
inline constexpr Field kCloseCycles{65, 4, 8};
inline constexpr Field kOpenCycles{65, 4, 12};
inline constexpr Field kDriveSleeveTurns{65, 4, 16};
inline constexpr Field kStrokeTime{65, 4, 20};
inline constexpr Field kCloseContactorOperations{66, 4};
inline constexpr Field kOpenContactorOperations{67, 4};
inline constexpr Field kActiveFaults{81, 1};
inline constexpr Field kLatestFault{82, 2};
inline constexpr Field kDiagnosticsRequest{88, 2};
inline constexpr Field kDiagnosticsStatus{94, 2};
inline constexpr Field kDiagnosticsCount{95, 2};
} // namespace field

/// The bits of field::kStatus.
namespace status {
inline constexpr std::uint32_t kOpened = 0x0001;
inline constexpr std::uint32_t kClosed = 0x0002;
inline constexpr std::uint32_t kOpening = 0x0004;
inline constexpr std::uint32_t kClosing = 0x0008;
inline constexpr std::uint32_t kStoppedMidTravel = 0x0010;
inline constexpr std::uint32_t kKnobInRemote = 0x0020;
inline constexpr std::uint32_t kKnobInLocal = 0x0040;
inline constexpr std::uint32_t kKnobInStop = 0x0080;
inline constexpr std::uint32_t kNetworkEsd = 0x0200;
inline constexpr std::uint32_t kOpenContactor = 0x2000;
inline constexpr std::uint32_t kCloseContactor = 0x4000;
inline constexpr std::uint32_t kStrokeTestActive = 0x8000;
} // namespace status

/// The memory of an actuator. What is set here is what the bus reads, and setting it has no further effect.
/// A record that the actuator does not have throws.
class Records {
public:
    const Bytes& Get(Address address) const { return m_records.at(address).bytes; }
    void Set(Address address, Bytes bytes) { m_records.at(address).bytes = std::move(bytes); }
    /// Overwrites a part of a record.
    void Patch(Address address, std::size_t offset, const Bytes& bytes);

    std::uint32_t Number(Field field) const { return NumberAt(Get(field.record), field.offset, field.size); }
    void SetNumber(Field field, std::uint32_t value);
    void Increase(Field field, std::uint32_t by = 1) { SetNumber(field, Number(field) + by); }
    bool HasAny(Field field, std::uint32_t bits) const { return (Number(field) & bits) != 0; }
    /// Gives the bits of `mask` the values that they have in `bits`.
    void SetBits(Field field, std::uint32_t mask, std::uint32_t bits);

protected:
    /// What the bus may do with a record.
    enum class Access { Read, Write, Both };

    struct Record {
        Access access;
        Bytes bytes;
    };

    /// A healthy actuator, some years in service, that stands in mid travel under network control.
    explicit Records(int typeCode);

    const Record* Find(Address address) const;

private:
    std::map<Address, Record> m_records;
};

} // namespace rig
