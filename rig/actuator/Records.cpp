#include "rig/actuator/Records.h"

#include <algorithm>

namespace rig {
namespace {

constexpr std::string_view kSerialNumber = "K2204117";

/// The types with advanced diagnostics have four switch outputs in place of two.
bool IsAdvanced(int typeCode)
{
    constexpr int kAdvancedTypes[] = {98, 146, 178, 194};
    return std::ranges::count(kAdvancedTypes, typeCode) > 0;
}

/// A JW is known by its size, which limits its stroke times.
std::string ModelNumber(int typeCode)
{
    constexpr int kJWTypes[] = {6, 11, 98, 178};
    return std::ranges::count(kJWTypes, typeCode) > 0 ? "JW-02" : "Kestrovane " + std::to_string(typeCode);
}

Bytes Identity(int typeCode)
{
    constexpr int kElectric = 1;
    return Join({Ascii("Dravelton Corp.", 16), U8(kElectric), U8(typeCode), Ascii(ModelNumber(typeCode), 32),
                 Ascii(kSerialNumber, 8), Ascii("QA 2022-04-11 passed", 22)});
}

Bytes IdentificationAndMaintenance()
{
    const Bytes callHeader = Hex("08 00 FDE8");
    const Bytes manufacturerId = U16(48);
    const Bytes hardwareRevision = U16(3);
    const Bytes softwareRevision = Join({Ascii("V", 1), Hex("02 04 01")});
    const Bytes counterProfileAndVersion = Hex("0007 F600 0001 0101");
    const Bytes supported = U16(0x0001);
    return Join({callHeader, Ascii("Kestrovane", 10), manufacturerId, Ascii("KV-PB-4410", 20), Ascii(kSerialNumber, 16),
                 hardwareRevision, softwareRevision, counterProfileAndVersion, supported});
}

Bytes Valve()
{
    constexpr int kRotary = 2;
    return Join({Ascii("Marrowgate", 16), U8(kRotary), Ascii("BF-300 DN200", 16), Ascii("V-771204", 16),
                 Ascii("2023-09-18", 16)});
}

/// Ten time stamps with their fault words, the latest first.
Bytes FaultHistory()
{
    return Join({U32(1'697'623'200), U16(0x0008), U32(1'693'300'500), U16(0x0020), U32(1'686'741'045), U16(0x0004),
                 U32(1'679'907'730), U16(0x0012), Repeat(Join({U32(0), U16(0)}), 6)});
}

enum Function { Closed = 1, Opened, AtPosition, Closing, Opening, OverTorque = 10, Networked = 25, OpenRange = 47 };
enum Contact { NormallyClosed = 1, NormallyOpen };

Bytes Output(Function function, Contact contact, float position = 50, float start = 20, float stop = 80)
{
    return Join({U8(function), U8(contact), F32(position), F32(start), F32(stop)});
}

Bytes Switches(int typeCode)
{
    const Bytes further = Join({Output(AtPosition, NormallyOpen, 25), Output(Networked, NormallyOpen)});
    return Join({Output(Closed, NormallyClosed), Output(Opened, NormallyClosed),
                 IsAdvanced(typeCode) ? further : Bytes(), U32(0x05)});
}

Bytes FirstRelayBoard()
{
    return Join({U8(1), Output(Closed, NormallyOpen), Output(Opened, NormallyOpen),
                 Output(AtPosition, NormallyOpen, 75), Output(Networked, NormallyOpen), U32(0x14)});
}

Bytes SecondRelayBoard()
{
    return Join({U8(1), Output(Closing, NormallyOpen), Output(Opening, NormallyOpen),
                 Output(OverTorque, NormallyClosed), Output(OpenRange, NormallyOpen, 50, 30, 60)});
}

} // namespace

std::string Address::Text() const
{
    return (slot == kActuatorSlot ? "" : std::to_string(slot) + '/') + std::to_string(index);
}

Records::Records(int typeCode)
{
    using enum Access;
    const Record responsePart{Read, Bytes(200)};
    m_records = {
        {1, {Both, U8(1)}},            // configured without the GSD
        {2, {Both, U8(0)}},            // not redundant
        {3, {Both, U8(0)}},            // scale: percent
        {4, {Both, U8(2)}},            // ESD action: close
        {5, {Both, F32(10)}},          // ESD position
        {6, {Both, U8(1)}},            // action on loss of communication: stop
        {7, {Both, F32(25)}},          // its position
        {8, {Both, U8(30)}},           // its delay
        {9, {Both, U16(0x0004)}},      // position control
        {10, {Both, F32(2.5)}},        // dead band
        {11, {Both, F32(15)}},         // proportional band
        {12, {Both, U32(0x07FFFFFF)}}, // NAMUR masks: failure,
        {13, {Both, U32(0x3E7F)}},     // function check,
        {14, {Both, U32(0x01FF)}},     // out of specification,
        {15, {Both, U32(0x003F)}},     // maintenance request
        {16, {Read, U8(0x01)}},        // NAMUR indications: device OK
        {17, {Read, U32(0)}},          // NAMUR information, in the order of the masks
        {18, {Read, U32(0)}},
        {19, {Read, U32(0)}},
        {20, {Read, U32(0)}},
        {21, {Both, U16(40)}}, // setpoint
        {22, {Both, U16(0)}},  // command
        {23, {Both, U16(0)}},  // relay command
        {24, {Read, U16(40)}}, // position
        {25, {Read, U16(0)}},  // torque
        {26, {Read, U16(status::kStoppedMidTravel | status::kKnobInRemote)}},
        {27, {Read, U16(0)}},                                              // faults
        {28, {Read, U16(0)}},                                              // indications
        {29, {Read, U16(0x0080)}},                                         // user inputs and outputs: R8 energized
        {30, {Read, U16(0x0020)}},                                         // network: channel A is primary
        {31, {Read, U16(0)}},                                              // reserved
        {32, {Read, Join({Ascii("V2.4.1", 16), U16(3), U16(0), U16(0)})}}, // revisions
        {33, {Read, Identity(typeCode)}},
        {34, {Read, U32(50'457'600)}}, // service time in seconds
        {35, {Both, Valve()}},
        {36, {Read, U8(4)}},                         // remote input: network only
        {37, {Read, U16(0x0001)}},                   // software options: two-speed timer
        {38, {Read, U16(0x000F)}},                   // both analog and both digital output boards
        {39, {Read, U16(0)}},                        // reserved
        {40, {Read, U16(0)}},                        // reserved
        {41, {Read, U16(0)}},                        // reserved
        {42, {Read, U16(40)}},                       // analog output 1
        {43, {Read, U16(20)}},                       // analog output 2
        {44, {Read, Join({U16(480), U32(60)})}},     // supply voltage and frequency
        {45, {Read, F32(31.5)}},                     // compartment temperature
        {46, {Both, U8(0)}},                         // in Celsius
        {47, {Read, F32(46.5)}},                     // motor temperature
        {48, {Both, U8(0)}},                         // in Celsius
        {49, {Both, U8(0x01)}},                      // seating: close
        {50, {Both, Join({U8(0), U8(5), U8(6)})}},   // reserved, close and open timer
        {51, {Both, Join({U8(20), U8(20)})}},        // close and open stroke time
        {52, {Both, Join({U8(80), U8(70), U8(4)})}}, // close and open torque, boost
        {53, {Both, U32(0x0009)}},                   // ESD overrides
        {54, {Both, Join({U8(0), F32(50)})}},        // stroke test: command and target
        {55, {Read, Bytes(3)}},                      // stroke test: status, result, greatest torque
        {56, {Read, FaultHistory()}},
        {57, {Read, U16(0)}},        // reserved
        {58, {Read, U16(0)}},        // reserved
        {59, {Read, Ascii("V", 1)}}, // type recognition character
        {60, {Read, U16(0)}},        // reserved
        {61, {Both, F32(1)}},        // setpoint cut-off, decreasing
        {62, {Both, F32(99)}},       // and increasing
        {63, {Both, F32(0)}},        // lower travel limit
        {64, {Both, F32(100)}},      // upper travel limit
        {65, {Read, Join({U32(86'412), U32(17), U32(1'204), U32(1'198), U32(52'730), U32(20)})}}, // operation log
        {66, {Read, U32(4'871)}}, // operations of the close contactor
        {67, {Read, U32(4'902)}}, // and of the open contactor
        {68, {Read, U16(0)}},     // health: relay monitor,
        {69, {Read, Bytes(8)}},   // RV encoders,
        {70, {Read, Bytes(2)}},   // JW encoders,
        {71, {Read, U16(0)}},     // motor controller
        {72, {Both, Switches(typeCode)}},
        {73, {Both, FirstRelayBoard()}},
        {74, {Both, SecondRelayBoard()}},
        {75, {Both, Hex("01 01 01 01 01")}},                                     // analog board 1: position, 4 to 20 mA
        {76, {Both, Hex("01 02 06 01 02")}},                                     // analog board 2: torque, 0 to 10 V
        {77, {Both, Join({U8(1), F32(20), F32(5), F32(2), U8(4)})}},             // two-speed timer, closing
        {78, {Both, Join({U8(0), F32(80), F32(95), F32(3), U8(6)})}},            // and opening
        {79, {Both, Join({U8(14), U8(11), U16(2023), U8(22), U8(13), U8(20)})}}, // clock
        {80, {Read, F32(0)}},                                                    // deviation from the setpoint
        {81, {Read, U8(0)}},                                                     // number of active faults
        {82, {Read, U16(0)}},                                                    // latest fault
        {83, {Both, Join({U8(1), U16(0)})}},                                     // bulk command and argument
        {84, {Read, Hex("0708 0140 00DC 0104 01A4 02BC 047E 0370 0258 0190 012C 00F0 00C8 00B4 0118 06FE")}},
        {85, {Both, U8(0)}},   // network access: the control system may write
        {86, {Read, U16(0)}},  // reserved
        {87, {Read, U16(0)}},  // reserved
        {88, {Write, U16(0)}}, // diagnostics request: word,
        {89, {Write, U16(0)}}, // count
        {90, {Write, U16(0)}}, // and two arguments
        {91, {Write, U16(0)}},
        {94, {Read, U16(0)}}, // diagnostics response: status,
        {95, {Read, U16(0)}}, // count
        {96, responsePart},   // and 1024 bytes
        {97, responsePart},
        {98, responsePart},
        {99, responsePart},
        {100, responsePart},
        {101, {Read, Bytes(24)}},
        {record::kIdentificationAndMaintenance, {Read, IdentificationAndMaintenance()}},
    };
}

void Records::Patch(Address address, std::size_t offset, const Bytes& bytes)
{
    Bytes& target = m_records.at(address).bytes;
    for (const std::uint8_t byte : bytes) {
        target.at(offset++) = byte;
    }
}

void Records::SetNumber(Field field, std::uint32_t value)
{
    const Bytes wide = U32(value);
    Patch(field.record, field.offset, Bytes(wide.end() - field.size, wide.end()));
}

void Records::SetBits(Field field, std::uint32_t mask, std::uint32_t bits)
{
    SetNumber(field, (Number(field) & ~mask) | (bits & mask));
}

const Records::Record* Records::Find(Address address) const
{
    const auto found = m_records.find(address);
    return found == m_records.end() ? nullptr : &found->second;
}

} // namespace rig
