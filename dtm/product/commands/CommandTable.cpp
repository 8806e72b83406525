/*
 * Maps the actuator's parameters to the data records they travel in. A record is addressed by slot
 * and index and lists parameter ids in the order in which their values lie in its data. Small
 * helpers fix the slot and supply the id lists that come from groups of parameters, and the
 * chained Read and Write calls attach the number for each direction. Everything is put together at
 * compile time into one constant table, which the rest of the program sees only through a span, so
 * there is no setup call and no state that changes.
 */
#include "dtm/product/commands/CommandTable.h"

namespace CommandTable {
namespace {

using namespace Param;

// The record starts with its address and ids alone; the calls chained to it in the table add the
// directions. At(24, kPosition).Read(139) thus gives slot 1, index 24, readable under 139 and with
// no number for writing.
constexpr Record At(std::uint32_t index, CIdList items)
{
    constexpr std::uint32_t kActuatorSlot = 1;
    return {kActuatorSlot, index, items};
}

/// Identification and maintenance: a call is written, and its answer is read from the same place.
constexpr Record AtImCall(CIdList items)
{
    // These records belong to slot 0, while those made by At lie in slot 1.
    constexpr std::uint32_t kDeviceSlot = 0;
    // Call and answer share this index, so slot and index alone do not tell the two records apart;
    // the direction does: 230 writes the call and 225 reads the answer.
    constexpr std::uint32_t kCallIndex = 255;
    return {kDeviceSlot, kCallIndex, items};
}

/// A value of the actuator that the catalogue has no parameter for. Its size is not known, so a record that carries
/// it can be neither read nor written.
constexpr Id Undefined(Id id)
{
    // The id goes through unchanged, so the marking exists only for the reader of the table. One
    // such id decides for its whole record: index 32 also lists kSoftwareRevision, yet cannot be
    // read because of ids 35 and 36.
    return id;
}

// The output's value is not among its settings; it has records of its own, at index 42 and 43.
constexpr CIdList Settings(const AnalogOutput& ids)
{
    // The order is that of the record's data, so moving an id here changes the layout of both
    // index 75 and index 76.
    return {ids.status, ids.function, ids.offset, ids.polarity, ids.attScale};
}

// The argument's type picks between the two overloads. This one serves index 77 for closing and
// index 78 for opening.
constexpr CIdList Settings(const TwoSpeedTimer& ids)
{
    return {ids.status, ids.startPosition, ids.stopPosition, ids.onTime, ids.offTime};
}

// These 14 ids follow the two kImToss entries in the answer read from index 255, so their order
// must match the device's.
constexpr CIdList kIm0{kImHeader,        kImManufacturerId,        kImOrderId, kImSerialNumber,   kImHardwareRevision,
                       kImTypeCharacter, kImFunctionalEnhancement, kImBugFix,  kImInternalChange, kImRevisionCounter,
                       kImProfileId,     kImProfileSpecificType,   kImVersion, kImSupported};

// No number given to Read or Write occurs twice, and a new row needs an unused one. The address is
// no unique key: index 72 appears twice in slot 1. Nor are the rows sorted by index, since 88
// comes after 91, so a search must not rely on order.
constexpr Record kRecords[] = {
    At(1, kGsdConfig).Read(100).Write(101),
    At(2, kRedundancyMode).Read(226).Write(227),
    At(3, kAnalogScale).Read(102).Write(103),
    At(4, kEsdAction).Read(104).Write(105),
    At(5, kEsdPosition).Read(106).Write(107),
    At(6, kCommLossAction).Read(108).Write(109),
    At(7, kCommLossPosition).Read(110).Write(111),
    At(8, kCommLossDelay).Read(112).Write(113),
    At(9, kProfibusControl).Read(114).Write(115),
    At(10, kDeadband).Read(116).Write(117),
    At(11, kProportionalBand).Read(118).Write(119),
    At(12, kFailureMask).Read(120).Write(121),
    At(13, kFunctionCheckMask).Read(122).Write(123),
    At(14, kOutOfSpecMask).Read(124).Write(125),
    At(15, kMaintenanceMask).Read(126).Write(127),
    At(16, kNamurIndications).Read(128),
    At(17, kFailureInfo).Read(129),
    At(18, kFunctionCheckInfo).Read(130),
    At(19, kOutOfSpecInfo).Read(131),
    At(20, kMaintenanceInfo).Read(132),
    At(21, kSetpoint).Read(133).Write(134),
    At(22, kCommand).Read(135).Write(136),
    At(23, kRelayCommand).Read(137).Write(138),
    At(24, kPosition).Read(139),
    At(25, kTorque).Read(140),
    At(26, kStatus).Read(141),
    At(27, kFaults).Read(142),
    At(28, kIndications).Read(143),
    At(29, kUserIo).Read(144),
    At(30, kNetworkStatus).Read(145),
    At(31, Undefined(31)).Read(146),
    At(32, {kSoftwareRevision, kHardwareRevision, Undefined(35), Undefined(36)}).Read(147),
    At(33, {kManufacturer, kActuatorType, kActuatorId, kModelNumber, kSerialNumber, kQaData}).Read(148, kSerialNumber),
    At(34, kServiceTime).Read(149),
    At(35, {kValveManufacturer, kValveType, kValveModelNumber, kValveSerialNumber, kValveMaintenanceDate})
        .Read(150, {kValveSerialNumber, kValveMaintenanceDate})
        .Write(151, kValveSerialNumber),
    At(36, kRemoteInputMode).Read(152),
    At(37, kSoftwareOptions).Read(153),
    At(38, kHardwareOptions).Read(154),
    At(39, Undefined(54)).Read(155),
    At(40, Undefined(55)).Read(156),
    At(41, Undefined(56)).Read(157),
    At(42, kAnalogOutput1.value).Read(158),
    At(43, kAnalogOutput2.value).Read(159),
    At(44, {kSupplyVoltage, kSupplyFrequency}).Read(160),
    At(45, kCompartmentTemperature).Read(224),
    At(46, kCompartmentTemperatureUnit).Read(161).Write(162),
    At(47, kMotorTemperature).Read(163),
    At(48, kMotorTemperatureUnit).Read(164).Write(165),
    At(49, kSeatingMode).Read(228).Write(229),
    At(50, {Undefined(70), kCloseTimerValue, kOpenTimerValue}).Read(166).Write(167),
    At(51, {kCloseStrokeTime, kOpenStrokeTime}).Read(168).Write(169),
    At(52, {kCloseTorqueSetting, kOpenTorqueSetting, kTorqueBoost}).Read(170).Write(171),
    At(53, kEsdOverrides).Read(172).Write(173),
    At(54, {kPstCommand, kPstTargetPosition}).Read(174).Write(175),
    At(55, {kPstStatus, kPstResult, kPstMaxTorque}).Read(176, {kPstStatus, kPstMaxTorque}),
    At(56, kFaultHistory).Read(177),
    At(57, Undefined(108)).Read(178),
    At(58, Undefined(120)).Read(179),
    At(59, kTbTypeCharacter).Read(180),
    At(60, Undefined(147)).Read(181),
    At(61, kSetpointCutoffDec).Read(182).Write(183),
    At(62, kSetpointCutoffInc).Read(184).Write(185),
    At(63, kTravelLimitLower).Read(186).Write(187),
    At(64, kTravelLimitUpper).Read(188).Write(189),
    At(65, {kMotorRunTime, kManualOperations, kCloseCycles, kOpenCycles, kDriveSleeveTurns, kStrokeTime}).Read(190),
    At(66, kCloseContactorOperations).Read(191),
    At(67, kOpenContactorOperations).Read(192),
    At(68, kSentovixHealth).Read(193),
    At(69, {kRvPrimaryEncoderHealth, kRvSecondaryEncoderHealth}).Read(194),
    At(70, {kJwPrimaryEncoderHealth, kJwSecondaryEncoderHealth}).Read(195),
    At(71, kMotorControllerHealth).Read(196),
    // Index 72 has one layout in actuators with two switch outputs and another in those with four.
    At(72, {kS1, kS2, kSwitchSettings})
        .Read(197, {kS1.function, kSwitchSettings})
        .Write(198, {kS1.function, kSwitchSettings}),
    At(72, {kS1, kS2, kS3, kS4, kSwitchSettings}).Read(243, kS4.stopPosition).Write(244, kS4.stopPosition),
    At(73, {kRelayBoard1Enabled, kR1, kR2, kR3, kR4, kRelaySettings})
        .Read(199, {kR1.function, kRelaySettings})
        .Write(200, {kR1.function, kRelaySettings}),
    At(74, {kRelayBoard2Enabled, kR5, kR6, kR7, kR8}).Read(201, kR8.position).Write(202, kR8.position),
    At(75, Settings(kAnalogOutput1)).Read(203).Write(204),
    At(76, Settings(kAnalogOutput2)).Read(205).Write(206),
    At(77, Settings(kCloseTwoSpeedTimer)).Read(207).Write(208),
    At(78, Settings(kOpenTwoSpeedTimer)).Read(209).Write(210),
    At(79, {kDay, kMonth, kYear, kHour, kMinutes, kSeconds}).Read(211).Write(212),
    At(80, kSetpointDeviation).Read(213),
    At(81, kActiveFaultCount).Read(214),
    At(82, kLatestFault).Read(215),
    At(83, {kBulkCommand, kBulkArgument}).Read(216).Write(217),
    At(84, kBulkData).Read(218),
    At(85, kAccessMode).Read(219).Write(220),
    At(86, Undefined(247)).Read(221),
    At(87, Undefined(248)).Read(223),
    At(89, kAdRequestDataCount).Write(231),
    At(90, kAdRequestData).Write(232),
    At(91, Undefined(702)).Write(233),
    At(88, kAdRequestCode).Write(234),
    At(94, kAdResponseStatus).Read(235),
    At(95, kAdResponseDataCount).Read(236),
    At(96, kAdResponseData[0]).Read(237),
    At(97, kAdResponseData[1]).Read(238),
    At(98, kAdResponseData[2]).Read(239),
    At(99, kAdResponseData[3]).Read(240),
    At(100, kAdResponseData[4]).Read(241),
    At(101, kAdResponseData[5]).Read(242),
    // The answer begins with the four bytes of the call, which one word swallows in two goes.
    AtImCall({kImToss, kImToss, kIm0}).Read(225),
    AtImCall({kImCallFunction, kImCallReserved, kImCallIndex}).Write(230, kImSupported),
};

} // namespace

// Hands out a view, not a copy. The table is constant and lives as long as the program, so the
// span may be kept and read from several threads without a lock.
std::span<const Record> Records()
{
    // The span takes its length from the array, so an added row is included without a count to
    // update.
    return kRecords;
}

} // namespace CommandTable
