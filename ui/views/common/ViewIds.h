/*
 * Gives each view the number by which it is known, grouped by the section it stands in. The
 * numbers must stay unique across all groups.
 */
#pragma once

/// The views of the online user interface. The help files know them by the same numbers.
namespace ViewId {

inline constexpr int kRoot = 1000;
inline constexpr int kDashboard = 1;

// The members of this group put a second digit after its own number, 2. The groups of 3 and 4
// begin in the same way.
inline constexpr int kAlarms = 2;
inline constexpr int kAlarmAnnunciator = 21;
inline constexpr int kNamurAnnunciator = 22;
inline constexpr int kStatusAnnunciator = 23;
inline constexpr int kFaultHistory = 24;

inline constexpr int kDiagnostics = 3;
inline constexpr int kSentovix = 31;
inline constexpr int kTravelHistogram = 32;
inline constexpr int kPartialStrokeTest = 33;
inline constexpr int kSelfTest = 34;
// These three add a digit to 34, the number of kSelfTest.
inline constexpr int kThermistorHealth = 341;
inline constexpr int kRVEncoderHealth = 342;
inline constexpr int kJWEncoderHealth = 343;
inline constexpr int kDataLogger = 35;
inline constexpr int kOperationLog = 36;
inline constexpr int kMotorControllerHealth = 37;
inline constexpr int kActuatorCommand = 38;
// From here the group goes on in the sixties, so the first digit of a number does not always tell
// its section.
inline constexpr int kActuatorLog = 62;
inline constexpr int kTorqueTrend = 63;
inline constexpr int kVibrationOverTime = 64;
inline constexpr int kVibrationOverPosition = 65;
inline constexpr int kVibrationHistograms = 66;
inline constexpr int kAdvancedDataLogger = 67;

inline constexpr int kConfiguration = 4;
inline constexpr int kActuator = 41;
inline constexpr int kEsdSettings = 42;
inline constexpr int kUnits = 43;
inline constexpr int kValve = 44;
inline constexpr int kNetworkBoard = 45;
inline constexpr int kAnalogTransmitters = 47;
inline constexpr int kProfibusInformation = 48;
inline constexpr int kStroke = 49;
// Follows 67 of the diagnostics group, so a new number in the sixties must be checked against both
// groups.
inline constexpr int kRelays = 68;

// The navigation tree does not lead to these two.
inline constexpr int kTest = 60;
inline constexpr int kCommandConsole = 61;

} // namespace ViewId
