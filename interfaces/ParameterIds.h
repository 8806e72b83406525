/*
 * Gives each parameter a fixed number as a compile-time constant, either alone or gathered in
 * small structs and arrays where several ids describe one thing. Nothing runs here; callers pick a
 * constant and pass its number on, for instance as the text of a ValueSet notification. The
 * numbers follow no single scheme and a group may lie in several ranges, so take an id by its name
 * and do not work it out from a neighbour. The struct constants are filled by position from plain
 * integers, so reordering members without reordering the numbers would swap ids without a compile
 * error.
 */
#pragma once

#include <array>
#include <cstdint>

/// The ids of the actuator's parameters, by which the DTM and its user interfaces address them.
/// Stored projects hold these numbers, so none may change.
namespace Param {

using Id = std::uint32_t;

// Network settings
inline constexpr Id kGsdConfig = 1;
inline constexpr Id kRedundancyMode = 2;
inline constexpr Id kAnalogScale = 3;
inline constexpr Id kEsdAction = 4;
inline constexpr Id kEsdPosition = 5;
inline constexpr Id kCommLossAction = 6;
inline constexpr Id kCommLossPosition = 7;
inline constexpr Id kCommLossDelay = 8;
inline constexpr Id kProfibusControl = 9;
inline constexpr Id kDeadband = 10;
inline constexpr Id kProportionalBand = 11;
// Its number lies far from the 1 to 11 of the other network settings, so a range check over the
// group would miss it.
inline constexpr Id kAccessMode = 246;

// NAMUR NE 107
inline constexpr Id kFailureMask = 12;
// Masks and infos list the four NE 107 categories in the same order, with each info five above its
// mask: 13 here goes with kFunctionCheckInfo, 18. kNamurIndications, 16, sits between the two runs
// and has no partner.
inline constexpr Id kFunctionCheckMask = 13;
inline constexpr Id kOutOfSpecMask = 14;
inline constexpr Id kMaintenanceMask = 15;
inline constexpr Id kNamurIndications = 16;
inline constexpr Id kFailureInfo = 17;
inline constexpr Id kFunctionCheckInfo = 18;
inline constexpr Id kOutOfSpecInfo = 19;
inline constexpr Id kMaintenanceInfo = 20;

// Cyclic process data
inline constexpr Id kSetpoint = 21;
inline constexpr Id kCommand = 22;
inline constexpr Id kRelayCommand = 23;
inline constexpr Id kPosition = 24;
inline constexpr Id kTorque = 25;
inline constexpr Id kStatus = 26;
inline constexpr Id kFaults = 27;
inline constexpr Id kIndications = 28;
inline constexpr Id kUserIo = 29;
inline constexpr Id kNetworkStatus = 30;
// The four indicators run from 811 to 814, directly after the positions of kR3, and do not
// continue from kNetworkStatus, 30.
inline constexpr Id kAdIndicator1 = 811;
inline constexpr Id kAdIndicator2 = 812;
inline constexpr Id kAdIndicator3 = 813;
inline constexpr Id kAdIndicator4 = 814;

// The actuator and its valve
inline constexpr Id kSoftwareRevision = 33;
inline constexpr Id kHardwareRevision = 34;
inline constexpr Id kManufacturer = 38;
inline constexpr Id kActuatorType = 39;
inline constexpr Id kActuatorId = 40;
inline constexpr Id kModelNumber = 41;
inline constexpr Id kSerialNumber = 42;
inline constexpr Id kQaData = 43;
inline constexpr Id kServiceTime = 44;
inline constexpr Id kValveManufacturer = 46;
inline constexpr Id kValveType = 47;
inline constexpr Id kValveModelNumber = 48;
inline constexpr Id kValveSerialNumber = 49;
inline constexpr Id kValveMaintenanceDate = 50;
inline constexpr Id kRemoteInputMode = 51;
inline constexpr Id kSoftwareOptions = 52;
inline constexpr Id kHardwareOptions = 53;

// Measured values
inline constexpr Id kSupplyVoltage = 60;
inline constexpr Id kSupplyFrequency = 61;
inline constexpr Id kCompartmentTemperature = 63;
// The unit is a parameter of its own, so a temperature has to be paired with the right unit id: 63
// goes with 64, and 66 with 67.
inline constexpr Id kCompartmentTemperatureUnit = 64;
inline constexpr Id kMotorTemperature = 66;
inline constexpr Id kMotorTemperatureUnit = 67;
inline constexpr Id kSetpointDeviation = 239;
inline constexpr Id kActiveFaultCount = 240;
inline constexpr Id kLatestFault = 241;

// Control settings
inline constexpr Id kCloseTimerValue = 71;
inline constexpr Id kOpenTimerValue = 72;
inline constexpr Id kCloseStrokeTime = 74;
inline constexpr Id kOpenStrokeTime = 75;
// Both torque limits take the range given by TorqueSetting, 40 to 100 percent of the rated torque.
inline constexpr Id kCloseTorqueSetting = 77;
inline constexpr Id kOpenTorqueSetting = 78;
inline constexpr Id kTorqueBoost = 79;
inline constexpr Id kEsdOverrides = 80;
inline constexpr Id kSetpointCutoffDec = 157;
inline constexpr Id kSetpointCutoffInc = 158;
inline constexpr Id kTravelLimitLower = 159;
inline constexpr Id kTravelLimitUpper = 160;
inline constexpr Id kSeatingMode = 290;

// Partial stroke test
inline constexpr Id kPstCommand = 82;
inline constexpr Id kPstTargetPosition = 83;
inline constexpr Id kPstStatus = 84;
inline constexpr Id kPstResult = 85;
inline constexpr Id kPstMaxTorque = 86;

/// One entry of the fault history. All ten arrive with a read of the last one's fault word.
struct FaultRecord {
    Id timeStamp;
    Id faults;
};
// Entry i holds the ids 88 + 2i and 89 + 2i, so the tenth, with i = 9, holds 106 and 107.
// kFaultHistory.back().faults, 107, is thus the id to read for the whole history, and its entry
// must stay last.
inline constexpr std::array<FaultRecord, 10> kFaultHistory{
    {{88, 89}, {90, 91}, {92, 93}, {94, 95}, {96, 97}, {98, 99}, {100, 101}, {102, 103}, {104, 105}, {106, 107}}};

// Operation counters
inline constexpr Id kMotorRunTime = 162;
inline constexpr Id kManualOperations = 163;
inline constexpr Id kCloseCycles = 164;
inline constexpr Id kOpenCycles = 165;
inline constexpr Id kDriveSleeveTurns = 166;
inline constexpr Id kStrokeTime = 167;
inline constexpr Id kCloseContactorOperations = 168;
inline constexpr Id kOpenContactorOperations = 169;

// Health words
inline constexpr Id kSentovixHealth = 170;
inline constexpr Id kRvEncoderHealth = 171;
inline constexpr Id kRvPrimaryEncoderHealth = 172;
inline constexpr Id kRvSecondaryEncoderHealth = 173;
inline constexpr Id kJwEncoderHealth = 174;
inline constexpr Id kJwPrimaryEncoderHealth = 175;
inline constexpr Id kJwSecondaryEncoderHealth = 176;
inline constexpr Id kMotorControllerHealth = 177;
// The array ids of the two encoder kinds lie apart from their single health words, which take 171
// to 173 for RV and 174 to 176 for JW.
inline constexpr Id kRvEncoderHealthArray = 270;
inline constexpr Id kJwEncoderHealthArray = 271;

/// The settings of one switch output or relay.
struct DiscreteOutput {
    Id function;
    Id contactType;
    Id position;
    Id startPosition;
    Id stopPosition;
};
// The first three ids of an output follow one another, while its start and stop positions come
// from a separate range: 259 to 261 here, then 787 and 788.
inline constexpr DiscreteOutput kS1{259, 260, 261, 787, 788};
inline constexpr DiscreteOutput kS2{262, 263, 264, 789, 790};
inline constexpr DiscreteOutput kS3{718, 719, 720, 791, 792};
inline constexpr DiscreteOutput kS4{721, 722, 723, 793, 794};
inline constexpr DiscreteOutput kR1{180, 181, 182, 795, 796};
inline constexpr DiscreteOutput kR2{183, 184, 185, 797, 798};
// The positions break the sequence here. Counting on from the 797 and 798 of kR2 would give 799
// and 800, which belong to kR4, so code that computed position ids from the relay number would
// address the wrong relay from kR3 onward.
inline constexpr DiscreteOutput kR3{186, 187, 188, 809, 810};
inline constexpr DiscreteOutput kR4{189, 190, 191, 799, 800};
inline constexpr DiscreteOutput kR5{195, 196, 197, 801, 802};
inline constexpr DiscreteOutput kR6{198, 199, 200, 803, 804};
inline constexpr DiscreteOutput kR7{201, 202, 203, 805, 806};
inline constexpr DiscreteOutput kR8{204, 205, 206, 807, 808};
inline constexpr Id kSwitchSettings = 265;
inline constexpr Id kRelaySettings = 192;
// The two enable ids stand directly before the function ids of kR1, 180, and kR5, 195.
inline constexpr Id kRelayBoard1Enabled = 179;
inline constexpr Id kRelayBoard2Enabled = 194;

/// One analog output board. Its five settings travel together, selected through `attScale`.
struct AnalogOutput {
    Id status;
    Id function;
    Id offset;
    Id polarity;
    Id attScale;
    // Not one of the five settings: 57 and 58 lie outside the runs 208 to 212 and 214 to 218,
    // which end with `attScale`.
    Id value;
};
inline constexpr AnalogOutput kAnalogOutput1{208, 209, 210, 211, 212, 57};
inline constexpr AnalogOutput kAnalogOutput2{214, 215, 216, 217, 218, 58};

/// The two-speed timer of one direction. Its five settings travel together, selected through `offTime`.
struct TwoSpeedTimer {
    Id status;
    Id startPosition;
    Id stopPosition;
    Id onTime;
    // The last of five consecutive ids in both directions, 223 for close and 228 for open, and the
    // one to ask for when the whole timer is wanted.
    Id offTime;
};
inline constexpr TwoSpeedTimer kCloseTwoSpeedTimer{219, 220, 221, 222, 223};
inline constexpr TwoSpeedTimer kOpenTwoSpeedTimer{224, 225, 226, 227, 228};

// Real-time clock
inline constexpr Id kDay = 233;
inline constexpr Id kMonth = 234;
inline constexpr Id kYear = 235;
inline constexpr Id kHour = 236;
inline constexpr Id kMinutes = 237;
inline constexpr Id kSeconds = 238;

// Command interface. The sixteen words of the answer arrive with a read of the last one.
inline constexpr Id kBulkCommand = 243;
inline constexpr Id kBulkArgument = 244;
// Word i of the answer has the id 272 + i, so kBulkData.back(), 287, is the one to read. Code that
// relies on back() needs the array to keep this order.
inline constexpr std::array<Id, 16> kBulkData{272, 273, 274, 275, 276, 277, 278, 279,
                                              280, 281, 282, 283, 284, 285, 286, 287};

// Identification and maintenance record I&M0, and the call that asks for it
inline constexpr Id kImHeader = 250;
inline constexpr Id kImManufacturerId = 251;
inline constexpr Id kImOrderId = 252;
inline constexpr Id kImSerialNumber = 253;
inline constexpr Id kImRevisionCounter = 254;
inline constexpr Id kImProfileId = 255;
inline constexpr Id kImProfileSpecificType = 256;
inline constexpr Id kImVersion = 257;
inline constexpr Id kImSupported = 258;
// The record does not run on from 258, as 259 to 261 belong to kS1; it resumes here at 288.
inline constexpr Id kImHardwareRevision = 288;
// Together with the three numbers at 295 to 297 this letter forms the software revision of I&M0,
// in the manner of V1.2.3.
inline constexpr Id kImTypeCharacter = 289;
inline constexpr Id kImCallReserved = 291;
inline constexpr Id kImCallFunction = 292;
inline constexpr Id kImCallIndex = 293;
inline constexpr Id kImToss = 294;
inline constexpr Id kImFunctionalEnhancement = 295;
inline constexpr Id kImBugFix = 296;
inline constexpr Id kImInternalChange = 297;

// Advanced diagnostics: request and response
inline constexpr Id kAdRequestDataCount = 700;
inline constexpr Id kAdRequestData = 701;
// The announcement "703 4099", used as an example for NotificationKind::ValueWritten, means that
// this parameter holds 4099 after the write.
inline constexpr Id kAdRequestCode = 703;
inline constexpr Id kAdResponseStatus = 704;
inline constexpr Id kAdResponseDataCount = 705;
inline constexpr std::array<Id, 6> kAdResponseData{706, 707, 708, 709, 710, 711};
// Entry i has the id 712 + i, as entry i of kAdResponseData has 706 + i. Neither array can grow in
// sequence: 712 follows the first, and 718, the function of kS3, follows the second.
inline constexpr std::array<Id, 6> kAdResponseElement{712, 713, 714, 715, 716, 717};

/// The header of a block of the PA profile.
struct BlockHeader {
    Id reserved;
    Id object;
    Id parentClass;
    Id blockClass;
    Id ddReference;
    Id ddRevision;
    Id profile;
    Id profileRevision;
    Id executionTime;
    Id size; ///< The number of parameters, or in a function block the highest relative offset.
    Id firstViewIndex;
    Id viewListCount;
};
// Member n, counted from zero, has the id 323 + 10n here and 443 + 10n in the physical block.
// `size` is member 9, which gives 413 and 533. Equal members of the two blocks are therefore 120
// apart.
inline constexpr BlockHeader kFunctionBlock{323, 333, 343, 353, 363, 373, 383, 393, 403, 413, 423, 433};
inline constexpr BlockHeader kPhysicalBlock{443, 453, 463, 473, 483, 493, 503, 513, 523, 533, 543, 553};

// PA profile: the identity of the device, and the check-back word
inline constexpr Id kDeviceManufacturerId = 300;
inline constexpr Id kDeviceId = 310;
inline constexpr Id kDeviceSoftwareRevision = 563;
inline constexpr Id kDeviceHardwareRevision = 573;
inline constexpr Id kDeviceSerialNumber = 583;
inline constexpr Id kDeviceIdentNumber = 584;
inline constexpr Id kCheckBack = 600;

// PA profile: transducer block
inline constexpr Id kTbTypeCharacter = 132;
inline constexpr Id kTbFunctionalEnhancement = 133;
inline constexpr Id kTbBugFix = 134;
inline constexpr Id kTbInternalChange = 135;
inline constexpr Id kTbHardwareRevision = 136;
inline constexpr Id kTbDpStackRevision = 137;
inline constexpr Id kTbSoftwareRelease = 138;
// The transducer block has ids of its own for things also listed further up. This one is not
// kCompartmentTemperature, 63, and a comparison against one id does not match the other; its unit
// is 141, not 64.
inline constexpr Id kTbCompartmentTemperature = 140;
inline constexpr Id kTbCompartmentTemperatureUnit = 141;
inline constexpr Id kTbTargetMode = 1150;
inline constexpr Id kTbActualMode = 1160;
inline constexpr Id kTbPermittedMode = 1170;
inline constexpr Id kTbNormalMode = 1180;
inline constexpr Id kTbFeedbackValue = 1190;
inline constexpr Id kTbFeedbackQuality = 1200;
inline constexpr Id kTbFeedbackLimit = 1210;
inline constexpr Id kTbPositioningValue = 1220;
inline constexpr Id kTbPositioningQuality = 1230;
inline constexpr Id kTbPositioningLimit = 1240;
inline constexpr Id kTbValveMaintenanceDate = 1250;
inline constexpr Id kTbValveManufacturer = 1260;
inline constexpr Id kTbActuatorManufacturer = 1270;
inline constexpr Id kTbValveType = 1280;
inline constexpr Id kTbActuatorType = 1290;
inline constexpr Id kTbActuatorAction = 1300;
inline constexpr Id kTbValveSerialNumber = 1310;

} // namespace Param
