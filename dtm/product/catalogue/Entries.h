/*
 * Holds the value lists from which the catalogue's Choice and Bits rows draw their entries. A list
 * for a Choice pairs a number with its text and one number applies at a time; a list for Bits
 * pairs a mask made by Bit with its text and several can apply together. The numbers are what the
 * device exchanges, so they may have gaps and need not begin at 0, and an entry's position is not
 * its value. Some lists serve several rows, and two are cut from the front of a longer list, so a
 * change of entry or order can reach further than one parameter.
 */
#pragma once

#include "dtm/product/catalogue/ParameterRow.h"

#include <cstdint>
#include <span>

/// The entries of the catalogue's enumerations and bit enumerations, in the order in which a user is offered them.
namespace Catalogue {

// Turns a bit number into its mask: Bit(0) is 1, Bit(15) is 32768. The 1 is unsigned and 32 bits
// wide, so Bit(31) is still well defined. A number of 32 or more is not, and the compiler rejects
// it in the constant lists below.
constexpr std::uint32_t Bit(unsigned number)
{
    return std::uint32_t{1} << number;
}

// Lists that several subjects share

inline constexpr Entry kDisabledEnabled[] = {{0, L"Disabled"}, {1, L"Enabled"}};

// Serves the three unit rows of the catalogue: the motor, the compartment and the transducer
// block's compartment. In each, 0 is the default.
inline constexpr Entry kTemperatureUnits[] = {{0, L"Degree Centigrade"}, {1, L"Degree Fahrenheit"}, {2, L"Kelvin"}};

// Used both for the current faults and for each record of the fault history, so old records are
// read with the same meaning as the live word. A value of 0x0018 is 8 + 16, "Over Torque" together
// with "Motor Over Temperature". All 16 bits of the word are taken.
inline constexpr Entry kFaultBits[] = {
    {Bit(0), L"Monitor Relay Energized"},
    {Bit(1), L"Valve Jam"},
    {Bit(2), L"Manual Move"},
    {Bit(3), L"Over Torque"},
    {Bit(4), L"Motor Over Temperature"},
    {Bit(5), L"Phase Lost"},
    {Bit(6), L"Encoder"},
    {Bit(7), L"Contactor"},
    {Bit(8), L"Motor Controller"},
    {Bit(9), L"Mainboard Memory"},
    {Bit(10), L"Knob"},
    {Bit(11), L"Open Torque Tripped"},
    {Bit(12), L"Close Torque Tripped"},
    {Bit(13), L"Open Limit Tripped"},
    {Bit(14), L"Close Limit Tripped"},
    {Bit(15), L"HC/UI Comm Loss"},
};

// Cyclic process data

inline constexpr Entry kCheckBackBits[] = {
    {Bit(0), L"Opened"},
    {Bit(1), L"Closed"},
    {Bit(2), L"Opening"},
    {Bit(3), L"Closing"},
    {Bit(4), L"Stopped In Mid Travel"},
    {Bit(5), L"Knob In Remote"},
    {Bit(6), L"Knob In Local"},
    {Bit(7), L"Knob In Stop"},
    {Bit(8), L"Local ESD Active"},
    {Bit(9), L"Network ESD Active"},
    {Bit(10), L"Open Inhibit Active"},
    {Bit(11), L"Close Inhibit Active"},
    {Bit(12), L"CSE In Local or Stop"},
    {Bit(13), L"Open Contactor"},
    {Bit(14), L"Close Contactor"},
    {Bit(15), L"PST Active"},
    {Bit(16), L"PST Active1"},
    {Bit(17), L"PST Active2"},
    {Bit(18), L"PST Active3"},
    {Bit(19), L"PST Active4"},
    {Bit(20), L"PST Active5"},
    {Bit(21), L"PST Active6"},
    {Bit(22), L"PST Active7"},
    {Bit(23), L"PST Active8"},
};

// The status word is the lower 16 of the 24 check-back bits and shares their texts. first<16>
// counts entries, not bits, so it is right only while the entries for bits 0 to 15 stand first and
// without a gap. The span refers to kCheckBackBits and copies nothing; asking for more entries
// than there are does not compile.
inline constexpr auto kStatusBits = std::span{kCheckBackBits}.first<16>();

// Numbers, not bits: one command is sent at a time, and 0 is the resting value that asks for
// nothing.
inline constexpr Entry kCommands[] = {
    {0, L"No command"},   {1, L"Stop command"},     {2, L"Close command"},
    {3, L"Open command"}, {4, L"Stop network ESD"}, {5, L"Start network ESD"},
};

// Bits 0 to 7 stand for the relays, and bit 15 declares those eight valid; 8 to 14 have no entry.
// Energizing R3 alone is thus Bit(15) + Bit(2), 0x8004, since 0x0004 lacks the mark of validity.
inline constexpr Entry kRelayCommandBits[] = {
    {Bit(0), L"S1 or R1 relay"}, {Bit(1), L"S2 or R2 relay"}, {Bit(2), L"R3 relay"},
    {Bit(3), L"R4 relay"},       {Bit(4), L"R5 relay"},       {Bit(5), L"R6 relay"},
    {Bit(6), L"R7 relay"},       {Bit(7), L"R8 relay"},       {Bit(15), L"Validity of 0-7 Bits"},
};

// Warnings and lost signals, kept in a word of their own beside the faults. The same bit number
// means different things in the two: Bit(0) is "Encoder Warning" here and "Monitor Relay
// Energized" in kFaultBits.
inline constexpr Entry kIndicationBits[] = {
    {Bit(0), L"Encoder Warning"},
    {Bit(1), L"Motor Temperature Warning"},
    {Bit(2), L"Phase Reverse"},
    {Bit(3), L"Line Frequency Too Low"},
    {Bit(4), L"Line Voltage Too Low"},
    {Bit(5), L"Open Torque Timer Expired"},
    {Bit(6), L"Close Torque Timer Expired"},
    {Bit(7), L"Mainboard Analog Input Lost"},
    {Bit(8), L"Analog Board-1 Analog Input Lost"},
    {Bit(9), L"Menu Knob Fault"},
    {Bit(10), L"Analog Board-1 Fail"},
    {Bit(11), L"Analog Board-2 Fail"},
    {Bit(12), L"Digital Output Board-1 Fail"},
    {Bit(13), L"Digital Output Board-2 Fail"},
    {Bit(14), L"AD Indicator Active"},
    {Bit(15), L"Rated Vibration Limit Exceeded"},
};

// The low eight bits report the relays in the same order in which kRelayCommandBits commands them,
// so command and feedback can be compared bit by bit. Bit 14 has no entry, which makes the last
// one Bit(15).
inline constexpr Entry kUserIoBits[] = {
    {Bit(0), L"R1 Or S1 Relay Energized"},
    {Bit(1), L"R2 Or S2 Relay Energized"},
    {Bit(2), L"R3 Relay Energized"},
    {Bit(3), L"R4 Relay Energized"},
    {Bit(4), L"R5 Relay Energized"},
    {Bit(5), L"R6 Relay Energized"},
    {Bit(6), L"R7 Relay Energized"},
    {Bit(7), L"R8 Relay Energized"},
    {Bit(8), L"User 0"},
    {Bit(9), L"User 1"},
    {Bit(10), L"User 2"},
    {Bit(11), L"User 3"},
    {Bit(12), L"User 4"},
    {Bit(13), L"User 5"},
    {Bit(15), L"CSE At User 2"},
};

// Failure and primary are separate pairs of bits for the channels: bits 3 and 4 tell which channel
// has failed, bits 5 and 6 which one is primary.
inline constexpr Entry kNetworkStatusBits[] = {
    {Bit(0), L"SPI To Mainboard Failure"},
    {Bit(1), L"PROFIBUS DP Board Failure"},
    {Bit(2), L"PROFIBUS DP Communication Loss Timeout"},
    {Bit(3), L"PROFIBUS DP Channel-A Failure"},
    {Bit(4), L"PROFIBUS DP Channel-B Failure"},
    {Bit(5), L"PROFIBUS DP Channel-A Primary"},
    {Bit(6), L"PROFIBUS DP Channel-B Primary"},
};

// Network and control settings

inline constexpr Entry kEsdActions[] = {
    {0, L"Ignore"}, {1, L"Stop"}, {2, L"Close"}, {3, L"Open"}, {4, L"Position"},
};

// The same numbers as kEsdActions, but a separate list because 0 reads "None" instead of "Ignore".
inline constexpr Entry kCommLossActions[] = {
    {0, L"None"}, {1, L"Stop"}, {2, L"Close"}, {3, L"Open"}, {4, L"Position"},
};

// Begins at 2, so neither 0 nor 1 can be shown as an entry. The row's default 3 is "Not
// Applicable".
inline constexpr Entry kTorqueBoosts[] = {{2, L"Off"}, {3, L"Not Applicable"}, {4, L"Auto"}};

// The numbers are powers of two after 0, yet the row is a Choice: the modes exclude each other,
// and a sum such as 3 is not an entry.
inline constexpr Entry kRemoteInputModes[] = {
    {0, L"Undefined"},           {1, L"Multi Control"}, {2, L"Digital Control Only"}, {4, L"Network Control Only"},
    {8, L"Analog Control Only"},
};

// The texts have the form of keys, numbered like the values, where the lists above hold plain
// words.
inline constexpr Entry kAnalogScales[] = {
    {0, L"PARAMETER_NW_ANALOG_SCALE_0"}, {1, L"PARAMETER_NW_ANALOG_SCALE_1"}, {2, L"PARAMETER_NW_ANALOG_SCALE_2"}};

// Bits 9 to 13 have no entry, and the list goes on to Bit(18), so the row has to be wider than 16
// bits.
inline constexpr Entry kEsdOverrideBits[] = {
    {Bit(0), L"ESD Overrides Inhibit"},
    {Bit(1), L"ESD Overrides Motor Over Temperature"},
    {Bit(2), L"ESD Overrides Knob In Stop"},
    {Bit(3), L"ESD Overrides Local Control"},
    {Bit(4), L"ESD Overrides Over Torque"},
    {Bit(5), L"ESD Overrides Lost Phase"},
    {Bit(6), L"ESD Overrides Valve Jam"},
    {Bit(7), L"ESD Overrides Oil Over Temperature"},
    {Bit(8), L"ESD Overrides Torque Switch Timer"},
    {Bit(14), L"ESD Ignores Two Speed Timer"},
    {Bit(15), L"ESD Overrides Network ESD"},
    {Bit(16), L"ESD Overrides Motor Fault"},
    {Bit(17), L"ESD Overrides Motor Controller Fault"},
    {Bit(18), L"ESD Overrides Line Voltage Too Low/High"},
};

// Bits 2 and 3 each choose between two behaviours, so their texts describe both the set and the
// cleared state. Bit 4 acts on the change from 0 to 1, as its text says: leaving it set does not
// swap again, it has to be cleared first.
inline constexpr Entry kProfibusControlBits[] = {
    {Bit(0), L"Channel-A Termination Enabled"},
    {Bit(1), L"Channel-B Termination Enabled"},
    {Bit(2), L"Actuation Mode: Position If Selected, Open/Close If Not Selected"},
    {Bit(3), L"Precision: xxx.x% If Selected, xxx% If Not Selected"},
    {Bit(4), L"Force Channels State Swap, Raising Edge Triggered"},
};

// Two questions in one number: 0 and 1 give access to the DCS, 2 and 3 to the DTM, and the odd
// number of each pair is the read-only one.
inline constexpr Entry kAccessModes[] = {
    {0, L"DCS read/write mode"},
    {1, L"DCS read only mode"},
    {2, L"DTM read/write mode"},
    {3, L"DTM read only mode"},
};

// Bits rather than a choice, because the two ends of travel are set independently; seating at both
// is 1 + 2 = 3.
inline constexpr Entry kSeatingBits[] = {{Bit(0), L"Close Seating"}, {Bit(1), L"Open Seating"}};

// The number 3 is not used: the modes go from 2 to 4, so the position in the list cannot stand in
// for the value.
inline constexpr Entry kRedundancyModes[] = {
    {0, L"Non redundant mode"},
    {1, L"Simple flying without line redundancy"},
    {2, L"Simple flying with line redundancy"},
    {4, L"Full flying without line redundancy"},
    {5, L"Full flying with line redundancy"},
    {6, L"Full system redundancy"},
};

/// Shown as a pair of radio buttons that have captions of their own: 0 with the GSD file, 1 without it.
inline constexpr Entry kConfigurationSources[] = {{0, L""}, {1, L""}};

// Blocks of the PA profile

inline constexpr Entry kManufacturerIds[] = {
    {48, L"phys_device_man_id_155_EnumDescr"}, {250, L"not_used"}, {251, L"none"}, {252, L"unknown"}, {253, L"special"},
};

// In hexadecimal these are 0x4001, 0x4002, 0x4081 and 0x4082: B is one above A, and SIMPLE is 0x80
// above COMPACT. They do not fit a byte, hence Enum16 in BlockProfile.
inline constexpr Entry kProfiles[] = {
    {16385, L"blk_profile_PA_COMPACT_A"},
    {16386, L"blk_profile_PA_COMPACT_B"},
    {16513, L"blk_profile_PA_SIMPLE_A"},
    {16514, L"blk_profile_PA_SIMPLE_B"},
};

// 768 has to stay in the list because BlockProfile uses it as the default. The numbers exceed 255
// and need a 16-bit row.
inline constexpr Entry kFunctionBlockRevisions[] = {
    {602, L"func3_blk_profile_rev_602_EnumDescr"}, {603, L"func3_blk_profile_rev_603_EnumDescr"},
    {604, L"func3_blk_profile_rev_604_EnumDescr"}, {605, L"func3_blk_profile_rev_605_EnumDescr"},
    {606, L"func3_blk_profile_rev_606_EnumDescr"}, {607, L"func3_blk_profile_rev_607_EnumDescr"},
    {608, L"func3_blk_profile_rev_608_EnumDescr"}, {609, L"func3_blk_profile_rev_609_EnumDescr"},
    {610, L"func3_blk_profile_rev_610_EnumDescr"}, {611, L"func3_blk_profile_rev_611_EnumDescr"},
    {768, L"func3_blk_profile_rev_768_EnumDescr"}, {1024, L"func3_blk_profile_rev_1024_EnumDescr"},
};

// The same numbers as in kFunctionBlockRevisions, but with text keys of the physical block. A
// revision added to one list is not added to the other by itself.
inline constexpr Entry kPhysicalBlockRevisions[] = {
    {602, L"phys_blk_profile_rev_602_EnumDescr"}, {603, L"phys_blk_profile_rev_603_EnumDescr"},
    {604, L"phys_blk_profile_rev_604_EnumDescr"}, {605, L"phys_blk_profile_rev_605_EnumDescr"},
    {606, L"phys_blk_profile_rev_606_EnumDescr"}, {607, L"phys_blk_profile_rev_607_EnumDescr"},
    {608, L"phys_blk_profile_rev_608_EnumDescr"}, {609, L"phys_blk_profile_rev_609_EnumDescr"},
    {610, L"phys_blk_profile_rev_610_EnumDescr"}, {611, L"phys_blk_profile_rev_611_EnumDescr"},
    {768, L"phys_blk_profile_rev_768_EnumDescr"}, {1024, L"phys_blk_profile_rev_1024_EnumDescr"},
};

// A list of one entry turns the number of a fixed property into a text. The physical block has its
// own list, kPhysicalBlockObject, where the number is 1 instead of 2.
inline constexpr Entry kFunctionBlockObject[] = {{2, L"blk_block_object_FUNCTION"}};

inline constexpr Entry kFunctionBlockParentClass[] = {{1, L"func_blk_parent_class_INPUT"}};

inline constexpr Entry kFunctionBlockClass[] = {{1, L"func_blk_class_AI"}};

inline constexpr Entry kPhysicalBlockObject[] = {{1, L"blk_block_object_PHYSICAL"}};

inline constexpr Entry kPhysicalBlockParentClass[] = {{2, L"phys_blk_parent_class_ACTUATOR"}};

// The only entry, 250, is also the default that the catalogue gives to the row, so the row starts
// with a value that has a text.
inline constexpr Entry kPhysicalBlockClass[] = {{250, L"not_used"}};

inline constexpr Entry kTargetModes[] = {{8, L"mode_AUTO"}, {128, L"mode_OUT_OF_SERVICE"}};

inline constexpr Entry kModes[] = {
    {8, L"mode_MAN"},
    {16, L"mode_AUTO"},
    {32, L"mode_LO"},
    {128, L"mode_OUT_OF_SERVICE"},
};

// The numbers of kModes written as bits: Bit(3) is 8, Bit(4) 16, Bit(5) 32 and Bit(7) 128. The
// actual mode is one of them, while the permitted modes are a set in which several can be present.
inline constexpr Entry kModeBits[] = {
    {Bit(3), L"mode_MAN"},
    {Bit(4), L"mode_AUTO"},
    {Bit(5), L"mode_LO"},
    {Bit(7), L"mode_OUT_OF_SERVICE"},
};

// Ordered for the user from good through uncertain to bad, not by number. The value is the group's
// base, 32, 16 or 0, plus the detail at the end of the key: 40 is 32 + 8, status_GOOD_08, and 19
// is 16 + 3, status_UNCERTAIN_03. There is no entry for 39.
inline constexpr Entry kFeedbackQualities[] = {
    {32, L"status_GOOD_00"},      {33, L"status_GOOD_01"},      {34, L"status_GOOD_02"},
    {35, L"status_GOOD_03"},      {36, L"status_GOOD_04"},      {37, L"status_GOOD_05"},
    {38, L"status_GOOD_06"},      {40, L"status_GOOD_08"},      {16, L"status_UNCERTAIN_00"},
    {17, L"status_UNCERTAIN_01"}, {18, L"status_UNCERTAIN_02"}, {19, L"status_UNCERTAIN_03"},
    {20, L"status_UNCERTAIN_04"}, {21, L"status_UNCERTAIN_05"}, {22, L"status_UNCERTAIN_06"},
    {23, L"status_UNCERTAIN_07"}, {0, L"status_BAD_00"},        {1, L"status_BAD_01"},
    {2, L"status_BAD_02"},        {3, L"status_BAD_03"},        {4, L"status_BAD_04"},
    {5, L"status_BAD_05"},        {6, L"status_BAD_06"},        {7, L"status_BAD_07"},
};

// A list of its own because it has no entries for 2 and 5, status_BAD_02 and status_BAD_05, which
// the feedback list does have. The other entries agree in number and text.
inline constexpr Entry kPositioningQualities[] = {
    {32, L"status_GOOD_00"},      {33, L"status_GOOD_01"},      {34, L"status_GOOD_02"},
    {35, L"status_GOOD_03"},      {36, L"status_GOOD_04"},      {37, L"status_GOOD_05"},
    {38, L"status_GOOD_06"},      {40, L"status_GOOD_08"},      {16, L"status_UNCERTAIN_00"},
    {17, L"status_UNCERTAIN_01"}, {18, L"status_UNCERTAIN_02"}, {19, L"status_UNCERTAIN_03"},
    {20, L"status_UNCERTAIN_04"}, {21, L"status_UNCERTAIN_05"}, {22, L"status_UNCERTAIN_06"},
    {23, L"status_UNCERTAIN_07"}, {0, L"status_BAD_00"},        {1, L"status_BAD_01"},
    {3, L"status_BAD_03"},        {4, L"status_BAD_04"},        {6, L"status_BAD_06"},
    {7, L"status_BAD_07"},
};

// Goes with either of the two quality lists: the limit is a separate row beside the quality of the
// feedback and of the positioning value.
inline constexpr Entry kStatusLimits[] = {
    {0, L"status_limit_OK"},
    {1, L"status_limit_UNDERFLOW"},
    {2, L"status_limit_OVERFLOW"},
    {3, L"status_limit_VALUE_CONSTANT"},
};

// The transducer block's own list of valve types, not to be mixed up with kValveTypes: the numbers
// overlap, but that list also has 2 and 255.
inline constexpr Entry kTbValveTypes[] = {{0, L"trans1_valve_type_0_EnumDescr"}, {1, L"trans1_valve_type_1_EnumDescr"}};

// With one entry, 0, which is also the row's default, and a read-only row, nothing else can be
// chosen.
inline constexpr Entry kTbActuatorTypes[] = {{0, L"phys_actuator_type_ELECTRO_PNEUMATIC"}};

// 0 means that the action has not been set yet and is the default; 3 is a definite "none", so the
// two must not be treated as one.
inline constexpr Entry kTbActuatorActions[] = {
    {0, L"phys_actuator_action_NOT_INIT"},
    {1, L"phys_actuator_action_OPEN"},
    {2, L"phys_actuator_action_CLOSE"},
    {3, L"phys_actuator_action_NONE"},
};

// Identification

inline constexpr Entry kActuatorTypes[] = {
    {0, L"PARAMETER_ACT_TYPE_0"},
    {1, L"PARAMETER_ACT_TYPE_1"},
    {2, L"PARAMETER_ACT_TYPE_2"},
    {3, L"PARAMETER_ACT_TYPE_OTHERS"},
};

// Runs from 0 to 12 without a gap and then jumps to 98, 146, 178 and 194. An id must be looked up
// by its number: the entry at position 13 is 98. The number is repeated at the end of each text
// key.
inline constexpr Entry kActuatorIds[] = {
    {0, L"PARAMETER_ACT_ID_0"},     {1, L"PARAMETER_ACT_ID_1"},     {2, L"PARAMETER_ACT_ID_2"},
    {3, L"PARAMETER_ACT_ID_3"},     {4, L"PARAMETER_ACT_ID_4"},     {5, L"PARAMETER_ACT_ID_5"},
    {6, L"PARAMETER_ACT_ID_6"},     {7, L"PARAMETER_ACT_ID_7"},     {8, L"PARAMETER_ACT_ID_8"},
    {9, L"PARAMETER_ACT_ID_9"},     {10, L"PARAMETER_ACT_ID_10"},   {11, L"PARAMETER_ACT_ID_11"},
    {12, L"PARAMETER_ACT_ID_12"},   {98, L"PARAMETER_ACT_ID_98"},   {146, L"PARAMETER_ACT_ID_146"},
    {178, L"PARAMETER_ACT_ID_178"}, {194, L"PARAMETER_ACT_ID_194"},
};

// Eight bits in a 16-bit row, so the upper byte has no texts. Several options can be present at
// once.
inline constexpr Entry kSoftwareOptionBits[] = {
    {Bit(0), L"Two Speed Timer"}, {Bit(1), L"Quintavel"},          {Bit(2), L"Custom Input Mode"},
    {Bit(3), L"Custom Local"},    {Bit(4), L"Extended Mod Range"}, {Bit(5), L"Over Torque Slip"},
    {Bit(6), L"SIL Standard"},    {Bit(7), L"SIL Enhanced"},
};

// Tells which boards are fitted. The numbering jumps from 6 to 15, the top bit of the 16-bit word.
inline constexpr Entry kHardwareOptionBits[] = {
    {Bit(0), L"Analog Output Board-1"},        {Bit(1), L"Analog Output Board-2"},
    {Bit(2), L"Digital Output Board-1"},       {Bit(3), L"Digital Output Board-2"},
    {Bit(4), L"Analog Input Board-1"},         {Bit(5), L"Analog Input Board-2"},
    {Bit(6), L"PROFIBUS DP Slave Redundancy"}, {Bit(15), L"Arctic"},
};

// Keeps "Undefined", 0, apart from "Other", 255: the first says nothing about the valve, the
// second that it is neither linear nor rotary. The catalogue starts with 255.
inline constexpr Entry kValveTypes[] = {
    {0, L"Undefined"},
    {1, L"Linear"},
    {2, L"Rotary"},
    {255, L"Other"},
};

// From bit 1 on, the bit number is the number of the record: 0x001E is 2 + 4 + 8 + 16 and stands
// for I&M1 to I&M4. Bit 0 is the exception, with the profile-specific records.
inline constexpr Entry kImSupportedBits[] = {
    {Bit(0), L"Profile Specific I&M"},
    {Bit(1), L"I&M1"},
    {Bit(2), L"I&M2"},
    {Bit(3), L"I&M3"},
    {Bit(4), L"I&M4"},
    {Bit(5), L"I&M5"},
    {Bit(6), L"I&M6"},
    {Bit(7), L"I&M7"},
    {Bit(8), L"I&M8"},
    {Bit(9), L"I&M9"},
    {Bit(10), L"I&M10"},
    {Bit(11), L"I&M11"},
    {Bit(12), L"I&M12"},
    {Bit(13), L"I&M13"},
    {Bit(14), L"I&M14"},
    {Bit(15), L"I&M15"},
};

// Partial stroke test

inline constexpr Entry kPstCommands[] = {
    {0, L"None"},
    {1, L"Start PST"},
    {2, L"Stop PST"},
    {3, L"Read Last PST Results"},
};

// Tells how far the test has got, not how it ended. "Completed" may go with a passed or a failed
// test, so the outcome has to be read from kPstResults.
inline constexpr Entry kPstStatuses[] = {
    {0, L"Not Started"},
    {1, L"In Progress"},
    {2, L"Completed"},
    {3, L"Stop Command Sent By User"},
};

// 0 and 1 cover the time before there is an outcome; only 2 and 3 are a verdict.
inline constexpr Entry kPstResults[] = {
    {0, L"Not Started"},
    {1, L"Awaited"},
    {2, L"Passed"},
    {3, L"Failed"},
};

// Analog outputs

inline constexpr Entry kAnalogFunctions[] = {{1, L"APT"}, {2, L"ATT"}};

// Currents and voltages are in one list, so the number fixes both the kind of signal and its lower
// end. The default 1 is 4 to 20mA; there is no entry 0.
inline constexpr Entry kAnalogOffsets[] = {
    {1, L"4 to 20mA DC"}, {2, L"0 to 20mA DC"}, {3, L"1 to 5V DC"},
    {4, L"0 to 5V DC"},   {5, L"2 to 10V DC"},  {6, L"0 to 10V DC"},
};

// Decides which end of the range gives the high signal. The texts name both position and torque
// ends, open or max against close or min, because the list serves either analog function.
inline constexpr Entry kAnalogPolarities[] = {{1, L"High value at open/max"}, {2, L"High value at close/min"}};

// Begins at 1 like the other lists for the analog boards, and the catalogue starts with "Unit
// torque".
inline constexpr Entry kAttScalings[] = {{1, L"Unit torque"}, {2, L"User setting"}};

// NAMUR NE 107

inline constexpr Entry kFailureBits[] = {
    {Bit(0), L"Motor Over Temperature"},
    {Bit(1), L"Over Torque"},
    {Bit(2), L"Valve Jam"},
    {Bit(3), L"Lost Phase"},
    {Bit(4), L"Encoder Fault"},
    {Bit(5), L"Contactor Fault"},
    {Bit(6), L"Knob Fault"},
    {Bit(7), L"Mainboard EEPROM Fault"},
    {Bit(8), L"Mainboard Flash Memory Fault"},
    {Bit(9), L"Mainboard RAM Fault"},
    {Bit(10), L"Oil Temperature Too High (Arctic)"},
    {Bit(11), L"MC Motor Voltage Too Low"},
    {Bit(12), L"MC Motor Voltage Too High"},
    {Bit(13), L"MC IRAM Fault"},
    {Bit(14), L"MC IRAM Over Temperature"},
    {Bit(15), L"MC Hall Critical"},
    {Bit(16), L"MC Hall Limping"},
    {Bit(17), L"MC Communication Loss"},
    {Bit(18), L"MC Thermistor Communication Loss"},
    {Bit(19), L"Monitor Relay Energized"},
    {Bit(20), L"SPI To Mainboard Failure"},
    {Bit(21), L"PROFIBUS DP Board Failure"},
    {Bit(22), L"PROFIBUS DP Communication Loss Timeout"},
    {Bit(23), L"PROFIBUS DP Channel-A Failure"},
    {Bit(24), L"PROFIBUS DP Channel-B Failure"},
    {Bit(25), L"MC Hardware Torque Overlimit"},
    {Bit(26), L"MC Cop Fault"},
};

// The numbering is that of these words alone: "Manual Move" is Bit(4) here and Bit(2) in
// kFaultBits. A condition has to be translated by name between the lists, never by copying the
// word. The mask and the information word both use this list.
inline constexpr Entry kFunctionCheckBits[] = {
    {Bit(0), L"Knob In Local"},
    {Bit(1), L"Knob In Stop"},
    {Bit(2), L"Open Torque Timer Expired"},
    {Bit(3), L"Close Torque Timer Expired"},
    {Bit(4), L"Manual Move"},
    {Bit(5), L"Open Torque Switch"},
    {Bit(6), L"Close Torque Switch"},
    {Bit(7), L"Open Position Limit"},
    {Bit(8), L"Close Position Limit"},
    {Bit(9), L"Local ESD Active"},
    {Bit(10), L"Network ESD Active"},
    {Bit(11), L"Open Inhibit Active"},
    {Bit(12), L"Close Inhibit Active"},
    {Bit(13), L"PST Active"},
    {Bit(14), L"PROFIBUS DP Channel-A Primary"},
    {Bit(15), L"PROFIBUS DP Channel-B Primary"},
};

// Bits 4 to 6 are the lost inputs AI-0 to AI-2, bits 7 and 8 the lost outputs AO-1 and AO-2. There
// is no bit for an output 0, so inputs and outputs are not offset by a fixed number.
inline constexpr Entry kOutOfSpecBits[] = {
    {Bit(0), L"Identical Limits"},
    {Bit(1), L"Phase Reverse"},
    {Bit(2), L"Line Voltage Too Low"},
    {Bit(3), L"Line Frequency Too Low"},
    {Bit(4), L"Mainboard mA Input Signal (AI-0) Lost"},
    {Bit(5), L"Analog Board-1 mA Input Signal (AI-1) Lost"},
    {Bit(6), L"Analog Board-2 mA Input Signal (AI-2) Lost"},
    {Bit(7), L"Analog Board-1 mA Output Signal (AO-1) Lost"},
    {Bit(8), L"Analog Board-2 mA Output Signal (AO-2) Lost"},
};

// The order matters beyond display: kMaintenanceInfoBits takes the first six entries from the
// front. An entry put before the seventh would push another out of that list.
inline constexpr Entry kMaintenanceMaskBits[] = {
    {Bit(0), L"Encoder Warning"},
    {Bit(1), L"Motor Temperature Warning"},
    {Bit(2), L"Analog Board-1 Fault"},
    {Bit(3), L"Analog Board-2 Fault"},
    {Bit(4), L"Digital Output Board-1 Fault"},
    {Bit(5), L"Digital Output Board-2 Fault"},
    {Bit(6), L"Ad User Indicator"},
    {Bit(7), L"Rated Vibration Exceeded"},
};

// The information word has no texts for bits 6 and 7, although the mask can select them. A view on
// the mask's list keeps the six common texts in one place.
inline constexpr auto kMaintenanceInfoBits = std::span{kMaintenanceMaskBits}.first<6>();

// A summary of the four information words: bits 1 to 4 tell which of them hold something. The
// value 0x0A is 2 + 8, so the failure and the out-of-specification words are the ones to read.
inline constexpr Entry kNamurIndicationBits[] = {
    {Bit(0), L"Device OK"},
    {Bit(1), L"Failure Information Present"},
    {Bit(2), L"Function Check Information Present"},
    {Bit(3), L"Out Of Specification Information Present"},
    {Bit(4), L"Maintenance Request Information Present"},
};

// Discrete outputs

inline constexpr Entry kOutputFunctions[] = {
    {1, L"Closed"},
    {2, L"Opened"},
    {3, L"Position"},
    {4, L"Closing"},
    {5, L"Opening"},
    {6, L"Stopped"},
    {7, L"Moving"},
    {8, L"Local Selected"},
    {9, L"Motor Over Temperature"},
    {10, L"Over Torque"},
    {11, L"Manual Override"},
    {12, L"Valve Jammed"},
    {13, L"Close Torque Switch"},
    {14, L"Open Torque Switch"},
    {15, L"Stop Selected"},
    {16, L"Lost Phase"},
    {17, L"ESD Signal"},
    {18, L"Close Inhibit"},
    {19, L"Open Inhibit"},
    {20, L"Analog Input Lost"},
    {21, L"Remote Selected"},
    {22, L"Sentovix Active"},
    {23, L"Hardware Failure"},
    {24, L"CSE Control"},
    {25, L"Network Controlled"},
    {26, L"Standard PST Active"},
    {27, L"Standard PST Passed"},
    {28, L"Standard PST Failed Target"},
    {29, L"Standard PST Failed Return"},
    {30, L"Multi Position 1"},
    {31, L"Multi Position 2"},
    {32, L"Motor Starts Per Hour Exceeded"},
    {33, L"At Home"},
    {34, L"At Port 1"},
    {35, L"At Port 2"},
    {36, L"At Port 3"},
    {37, L"At Port 4"},
    {38, L"At Port 5"},
    {39, L"At Port 6"},
    {40, L"At Port 7"},
    {41, L"Network Communication Loss"},
    {42, L"Local Operation"},
    {43, L"Remote Operation"},
    {44, L"Run Load High"},
    {45, L"DPTS Open"},
    {46, L"DPTS Close"},
    {47, L"Pos Range Open"},
    {48, L"Pos Range Close"},
    {49, L"User Indicators"},
    {50, L"User Relay Setting"},
};

// Has no entry for 0, the value kNoContactType that some relays start with. The default of the
// others, 1, is "Close".
inline constexpr Entry kContactTypes[] = {
    {1, L"Close"},
    {2, L"Open"},
    {3, L"Blinker NO"},
    {4, L"Blinker NC"},
};

// Shared by the word for the switches and the word for the relays, so an entry added here appears
// in both.
inline constexpr Entry kOutputSettingBits[] = {
    {Bit(0), L"Knob In Local"},  {Bit(1), L"Knob In Stop"}, {Bit(2), L"Over Torque"},
    {Bit(3), L"Inhibit Signal"}, {Bit(4), L"ESD Signal"},
};

// Health words

inline constexpr Entry kSentovixHealthBits[] = {
    {Bit(0), L"Stuck Relay Contacts"},
    {Bit(1), L"CW Asserted But Relay Drive Transistor Failed"},
    {Bit(2), L"CW Asserted But Relay Contact Not Closed"},
    {Bit(3), L"CW Not Asserted But Relay Drive Transistor Asserted In Error"},
    {Bit(4), L"CW Not Asserted But Relay Contact Closed In Error"},
    {Bit(5), L"CCW Asserted But Relay Drive Transistor Failed"},
    {Bit(6), L"CCW Asserted But Relay Contact Not Closed"},
    {Bit(7), L"CCW Not Asserted But Relay Drive Transistor Asserted In Error"},
    {Bit(8), L"CCW Not Asserted But Relay Contact Closed In Error"},
    {Bit(9), L"Enable Asserted But Relay Drive Transistor Failed"},
    {Bit(10), L"Enable Asserted But Relay Contact Not Closed"},
    {Bit(11), L"Enable Not Asserted But Relay Drive Transistor Asserted In Error"},
    {Bit(12), L"Enable Not Asserted But Relay Contact Closed In Error"},
    {Bit(13), L"CW & Enable Asserted But CW Contactor Not Present"},
    {Bit(14), L"CCW & Enable Asserted But CCW Contactor Not Present"},
};

// Bits 2 and 8 have no entry. A set bit there has no text, and the entries behind the gaps must
// keep their explicit numbers.
inline constexpr Entry kMotorControllerHealthBits[] = {
    {Bit(0), L"Motor Voltage Low"},
    {Bit(1), L"IRAM Over Temperature"},
    {Bit(3), L"Hall Critical"},
    {Bit(4), L"Hall Limping"},
    {Bit(5), L"IRAM Fault"},
    {Bit(6), L"Hardware Torque Over Limit"},
    {Bit(7), L"IDC_NAMMURANNUNV_CHK_LBL_MCCOPFLT"},
    {Bit(9), L"Communication Fault"},
    {Bit(10), L"Voltage Too High"},
};

// From bit 3 on, the part number is 100 plus the bit number: Bit(12) is D112/Q112. The first three
// do not follow this rule: bit 0 is D102, bit 1 D101 and bit 2 D130. With bit 29 as the last, the
// row needs 32 bits.
inline constexpr Entry kRvPrimaryEncoderBits[] = {
    {Bit(0), L"D102/Q102"},       {Bit(1), L"Reserved (D101/Q101)"},
    {Bit(2), L"Reserved (D130)"}, {Bit(3), L"D103/Q103"},
    {Bit(4), L"D104/Q104"},       {Bit(5), L"D105/Q105"},
    {Bit(6), L"D106/Q106"},       {Bit(7), L"D107/Q107"},
    {Bit(8), L"D108/Q108"},       {Bit(9), L"D109/Q109"},
    {Bit(10), L"D110/Q110"},      {Bit(11), L"D111/Q111"},
    {Bit(12), L"D112/Q112"},      {Bit(13), L"D113/Q113"},
    {Bit(14), L"D114/Q114"},      {Bit(15), L"D115/Q115"},
    {Bit(16), L"D116/Q116"},      {Bit(17), L"D117/Q117"},
    {Bit(18), L"D118/Q118"},      {Bit(19), L"D119/Q119"},
    {Bit(20), L"D120/Q120"},      {Bit(21), L"D121/Q121"},
    {Bit(22), L"D122/Q122"},      {Bit(23), L"D123/Q123"},
    {Bit(24), L"D124/Q124"},      {Bit(25), L"D125/Q125"},
    {Bit(26), L"D126/Q126"},      {Bit(27), L"D127/Q127"},
    {Bit(28), L"D128/Q128"},      {Bit(29), L"D129/Q129"},
};

// Numbered like the primary encoder but without the 100: Bit(12) is D12/Q12. Bits 0 and 1 are
// again crossed, with D2 and D1, and bit 2 names Q130 where the primary list names D130.
inline constexpr Entry kRvSecondaryEncoderBits[] = {
    {Bit(0), L"D2/Q2"},           {Bit(1), L"Reserved (D1/Q1)"},
    {Bit(2), L"Reserved (Q130)"}, {Bit(3), L"D3/Q3"},
    {Bit(4), L"D4/Q4"},           {Bit(5), L"D5/Q5"},
    {Bit(6), L"D6/Q6"},           {Bit(7), L"D7/Q7"},
    {Bit(8), L"D8/Q8"},           {Bit(9), L"D9/Q9"},
    {Bit(10), L"D10/Q10"},        {Bit(11), L"D11/Q11"},
    {Bit(12), L"D12/Q12"},        {Bit(13), L"D13/Q13"},
    {Bit(14), L"D14/Q14"},        {Bit(15), L"D15/Q15"},
    {Bit(16), L"D16/Q16"},        {Bit(17), L"D17/Q17"},
    {Bit(18), L"D18/Q18"},        {Bit(19), L"D19/Q19"},
    {Bit(20), L"D20/Q20"},        {Bit(21), L"D21/Q21"},
    {Bit(22), L"D22/Q22"},        {Bit(23), L"D23/Q23"},
    {Bit(24), L"D24/Q24"},        {Bit(25), L"D25/Q25"},
    {Bit(26), L"D26/Q26"},        {Bit(27), L"D27/Q27"},
    {Bit(28), L"D28/Q28"},        {Bit(29), L"D29/Q29"},
};

// Fills all eight bits of its BitEnum8 rows, so there is no room for a ninth without a wider type.
// Primary and secondary encoder share the list, and only the row tells which of them is meant.
inline constexpr Entry kJwEncoderBits[] = {
    {Bit(0), L"Controller Error"},
    {Bit(1), L"Parity Error"},
    {Bit(2), L"Linearity Fault"},
    {Bit(3), L"Overflow Fault"},
    {Bit(4), L"Compensation Incomplete"},
    {Bit(5), L"Communication Fault"},
    {Bit(6), L"Jump Fault"},
    {Bit(7), L"Offset Fault"},
};

} // namespace Catalogue
