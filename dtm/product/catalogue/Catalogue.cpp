/*
 * Builds, at compile time, the one table of rows that describes the actuator's parameters, with
 * type, range, default and text keys for each. Small helpers make the kinds of row that recur,
 * larger ones make groups of such rows, and Join lays the finished groups end to end in kRows,
 * which Rows() hands out as a read-only span. Position in the table matters as much as content, so
 * several helpers return only a fragment of a group, to be placed where the order wants it. Ranges
 * here are constants; a bound that depends on the actuator's type, fittings or other settings
 * belongs to CActuatorLimits.
 */
#include "dtm/product/catalogue/Catalogue.h"

#include "dtm/product/catalogue/Entries.h"
#include "interfaces/TorqueSettings.h"

#include <algorithm>
#include <limits>
#include <utility>

// Name, label and help keys are spelt as stored projects, exported variables and language files know them: that
// includes final blanks and the endings "ision" and "_Help".

namespace Catalogue {
namespace {

using namespace Param;
using enum ValueType;

// The greatest values of 8, 16 and 32 bits, 255, 65535 and 4294967295, kept as double to serve as
// bounds in Range. A double holds all three exactly, so rounding shifts no bound.
constexpr double kMax8 = std::numeric_limits<std::uint8_t>::max();
constexpr double kMax16 = std::numeric_limits<std::uint16_t>::max();
constexpr double kMax32 = std::numeric_limits<std::uint32_t>::max();
// The length of the texts made by ProfileText. The nameplate texts state their own lengths row by
// row, such as 32 for kModelNumber and 8 for kSerialNumber.
constexpr std::uint32_t kProfileTextLength = 16;
// A printf format with a least width of five characters, so 10 gives " 10.0" with one blank in
// front. The width pads but never cuts: 100 under kTwoDecimals gives the six characters "100.00".
constexpr const wchar_t* kOneDecimal = L"%5.1f";
constexpr const wchar_t* kTwoDecimals = L"%5.2f";

// Lays any number of row arrays end to end, in the order of the arguments. The length of the
// result is the sum of the lengths deduced from the arguments, so a group can grow without a count
// being edited elsewhere. It takes std::array only, which is why even a single row is wrapped in
// one. A call without arguments does not compile, because a fold over + has no value for an empty
// pack.
template <std::size_t... Sizes>
constexpr auto Join(const std::array<ParameterRow, Sizes>&... groups)
{
    // Left without an initializer because the copies below fill it completely: its size is exactly
    // the sum of the groups' sizes.
    std::array<ParameterRow, (Sizes + ...)> rows;
    // The place where the next group goes. Each copy returns the position behind its last row, and
    // the comma fold runs strictly from left to right, so the groups keep their order.
    auto end = rows.begin();
    ((end = std::ranges::copy(groups, end).out), ...);
    return rows;
}

/// Joins the rows that `member` gives for each index of a numbered family.
template <std::size_t Count>
constexpr auto Family(auto member)
{
    // The index sequence turns Count into the pack 0, 1, ... Count - 1, so that each index is a
    // constant argument rather than a loop variable. The arrays that `member` returns must then
    // all have sizes known at compile time, as Join needs.
    return [&]<std::size_t... Index>(std::index_sequence<Index...>)
    {
        // Rows of one member stay together: with two rows per index, the result runs 0a, 0b, 1a,
        // 1b and not 0a, 1a, 0b, 1b.
        return Join(member(Index)...);
    }
    (std::make_index_sequence<Count>{});
}

// Number texts for building the names of numbered families during compilation. It ends at 15, so a
// family named by index can have 16 members and one named by index + 1 only 15. Going beyond stops
// the build, since reading past the array is not allowed in a constant expression.
constexpr std::array kDecimal{L"0", L"1", L"2",  L"3",  L"4",  L"5",  L"6",  L"7",
                              L"8", L"9", L"10", L"11", L"12", L"13", L"14", L"15"};

// Kinds of row that recur

constexpr ParameterRow Byte(Id id, CKey name)
{
    // The range is the whole of the type, 0 to 255. A row with narrower bounds, such as
    // kCloseStrokeTime with 5 to 120, calls Number itself.
    return Number(id, name, UInt8).Range(0, kMax8);
}

// The 16-bit counterpart of Byte, with 0 to 65535. Direction and access are left to the caller, so
// the same helper serves process values, settings and read-only values.
constexpr ParameterRow Word(Id id, CKey name)
{
    return Number(id, name, UInt16).Range(0, kMax16);
}

/// A 16-bit number whose declared range is that of 32 bits.
constexpr ParameterRow WideWord(Id id, CKey name)
{
    // Used for the encoder health elements, the number words of the I&M record and kYear. The
    // upper bound is part of what these rows declare, so exchanging this helper for Word changes
    // the catalogue.
    return Number(id, name, UInt16).Range(0, kMax32);
}

// Read-only from the start, so a counter needs no mark of its own in a group that also holds
// settable rows, such as kMeasurements or kFaultRecords.
constexpr ParameterRow Counter(Id id, CKey name)
{
    return Number(id, name, UInt32).Range(0, kMax32).ReadOnly();
}

// Gives the range but no default, because the callers differ: the two-speed timers start at 10,
// the discrete outputs at 50, and the network positions name none.
constexpr ParameterRow Percent(Id id, CKey name)
{
    return Number(id, name, Float).Range(0, 100);
}

// Read-only like Counter. The unit is not part of the row: in kMeasurements a separate Choice with
// kTemperatureUnits follows each temperature.
constexpr ParameterRow Temperature(Id id, CKey name)
{
    return Number(id, name, Float).Range(-60, 200).ReadOnly();
}

// `element` is the id of the row that describes one item of the array, and `length` is the number
// of items. Both users, EncoderHealth and kAdResponse, put the element's row directly before the
// array's row. The label is the same for all arrays, so only the name tells them apart.
constexpr ParameterRow DataArray(Id id, CKey name, Id element, std::uint32_t length)
{
    return Array(id, name, element, length).Label(L"transferrable data as per DTM request");
}

// Keeps the texts of the profile's blocks at one common length. A change of kProfileTextLength
// resizes all of them at once, and with them the stored image.
constexpr ParameterRow ProfileText(Id id, CKey name)
{
    return Text(id, name, kProfileTextLength);
}

// Marks a whole group read-only, so that a row added to the group later cannot miss the mark.
// Groups that mix settings with measured values mark their rows one by one instead.
template <std::size_t Size>
constexpr auto ReadOnly(std::array<ParameterRow, Size> rows)
{
    // `rows` is a copy, so writing the results back over it leaves the caller's array as it was.
    // The member function returns the marked row, which is what the transform stores.
    std::ranges::transform(rows, rows.begin(), &ParameterRow::ReadOnly);
    return rows;
}

// Groups of rows that recur

constexpr auto BlockProfile(const BlockHeader& ids, CKey block, std::span<const Entry> revisions)
{
    // The block's prefix goes into the names only. The text keys are common to both blocks: the
    // names func3_blk_dd_rev and phys_blk_dd_rev share the text blk_dd_rev. The revision list is a
    // parameter because its texts differ by block, and the default 768 must therefore be present
    // in both lists.
    return std::array{
        Number(ids.ddReference, block + L"dd_reference", UInt32).Texts(L"blk_dd_reference"),
        Number(ids.ddRevision, block + L"dd_rev", UInt16).Texts(L"blk_dd_rev"),
        Choice(ids.profile, block + L"profile", kProfiles, Enum16).Texts(L"blk_profile"),
        Choice(ids.profileRevision, block + L"profile_rev", revisions, Enum16).Default(768).Texts(L"blk_profile_rev"),
    };
}

// A helper for one row because its neighbours differ: in the function block it is followed by the
// views, in the physical block by the number of parameters.
constexpr ParameterRow BlockExecutionTime(const BlockHeader& ids, CKey block)
{
    return Number(ids.executionTime, block + L"execution_time", UInt8).Texts(L"blk_execution_time");
}

// Kept apart from BlockExecutionTime, since the physical block has its size row between the two.
constexpr auto BlockViews(const BlockHeader& ids, CKey block)
{
    return std::array{
        Number(ids.firstViewIndex, block + L"index_view_1", UInt16).Texts(L"blk_index_view_1"),
        Number(ids.viewListCount, block + L"num_view_lists", UInt8).Texts(L"blk_num_view_lists"),
    };
}

// Kept apart from BlockProfile because the physical block begins with these rows, while the
// function block has them after its profile, check-back and view rows.
constexpr auto BlockObject(const BlockHeader& ids, CKey block, std::span<const Entry> objects)
{
    return std::array{
        Number(ids.reserved, block + L"reserve", UInt8).Texts(L"blk_reserved"),
        Choice(ids.object, block + L"object", objects).Texts(L"blk_block_object"),
    };
}

// Separate from TimerSettings because the table holds the status of both timers first and only
// then the settings of each.
constexpr ParameterRow TimerStatus(const TwoSpeedTimer& ids, CKey timer)
{
    return Choice(ids.status, timer + L"_STATUS", kDisabledEnabled).Default(0).Texts();
}

// `timer` is the common start of the names: PARAMETER_TST_CLOSE gives PARAMETER_TST_CLOSE_ON_TIME.
// The on time is a Float from 1 to 20 shown with one decimal, the off time a whole number from 1
// to 200, so the two cannot share one kind of row. Neither range admits 0.
constexpr auto TimerSettings(const TwoSpeedTimer& ids, CKey timer)
{
    return std::array{
        Percent(ids.startPosition, timer + L"_START_POSITION").Default(10).Format(kOneDecimal).Help(),
        Percent(ids.stopPosition, timer + L"_STOP_POSITION").Default(10).Format(kOneDecimal).Help(),
        Number(ids.onTime, timer + L"_ON_TIME", Float).Range(1, 20).Default(2).Format(kOneDecimal).Help(),
        Number(ids.offTime, timer + L"_OFF_TIME", UInt8).Range(1, 200).Default(1).Help(),
    };
}

// Not an entry of kContactTypes, whose numbers begin at 1. An output with this default starts with
// no contact type chosen.
constexpr std::uint32_t kNoContactType = 0;
// Must stay equal to the number of the entry "Close" in kContactTypes, as nothing ties the two
// together.
constexpr std::uint32_t kContactClose = 1;

// Makes the five rows of one switch or relay. Only the default of the contact type differs between
// outputs, so it is the one value passed in. The two lists used here begin at 1 and have no entry
// for 0, and both rows carry StartsAtZero.
constexpr auto OutputSettings(const DiscreteOutput& ids, CKey output, std::uint32_t contactType)
{
    return std::array{
        Choice(ids.function, output + L"_FUNCTION", kOutputFunctions).Default(1).StartsAtZero(),
        Choice(ids.contactType, output + L"_CONTACT_TYPE", kContactTypes).Default(contactType).StartsAtZero(),
        Percent(ids.position, output + L"_POSITION").Default(50).Help(),
        Percent(ids.startPosition, output + L"_START_POSITION ").Default(50).Help(),
        Percent(ids.stopPosition, output + L"_STOP_POSITION ").Default(50).Help(),
    };
}

// Makes the five settings of one analog output board. The measured value in AnalogOutput is left
// out, because the table holds the values of both boards after the settings of both. The four
// lists with StartsAtZero begin at 1; the status uses kDisabledEnabled, where 0 is a proper entry.
constexpr auto AnalogSettings(const AnalogOutput& ids, CKey board)
{
    return std::array{
        Choice(ids.status, board + L"_STATUS", kDisabledEnabled).Default(0),
        Choice(ids.function, board + L"_FUNCTION", kAnalogFunctions).Default(1).StartsAtZero(),
        Choice(ids.offset, board + L"_OFFSET", kAnalogOffsets).Default(1).StartsAtZero(),
        Choice(ids.polarity, board + L"_POLARITY", kAnalogPolarities).Default(1).StartsAtZero(),
        Choice(ids.attScale, board + L"_ATT_SCALE", kAttScalings).Default(1).StartsAtZero(),
    };
}

// Gives the row of one element, then the array of 64 such elements. The array's name is the
// element's name with _ARRAY added, so renaming one renames the other.
constexpr auto EncoderHealth(Id element, Id array, CKey name)
{
    return std::array{WideWord(element, name).Help().ReadOnly(), DataArray(array, name + L"_ARRAY", element, 64)};
}

// The rows

constexpr CKey kFunc3 = L"func3_blk_";
// Like kFunc3, the start of the names of one block's rows. It is a CKey so that a literal can be
// added to it with +.
constexpr CKey kPhys = L"phys_blk_";

// Holds the identity of the device and the header rows of both blocks. The outer ReadOnly marks
// them all, so the absence of a mark on a single row here does not mean that it can be set. The
// helpers appear in a different order for each block, and that order is part of the table.
constexpr auto kProfileBlocks = ReadOnly(Join(
    std::array{
        Choice(kDeviceManufacturerId, L"phys_device_man_id", kManufacturerIds, Enum16).Default(48).Texts(),
        // One byte, which starts as the low 8 bits of the ident number 1952.
        Number(kDeviceIdentNumber, L"phys_device_man_id", UInt8)
            .Range(40, 2000)
            .Default(1952 % 256)
            .Help(L"PARAMETER_phys_device_Identi_num"),
        ProfileText(kDeviceId, L"phys_device_id").Texts(L"phys_device_type"),
    },
    BlockProfile(kFunctionBlock, kFunc3, kFunctionBlockRevisions),
    std::array{
        Bits(kCheckBack, L"PARAMETER_func1_check_back", kCheckBackBits, BitEnum24),
        BlockExecutionTime(kFunctionBlock, kFunc3),
    },
    BlockViews(kFunctionBlock, kFunc3), BlockObject(kFunctionBlock, kFunc3, kFunctionBlockObject),
    std::array{
        Choice(kFunctionBlock.parentClass, kFunc3 + L"parent_class", kFunctionBlockParentClass)
            .Label(L"blk_parent_class")
            .Help(L"func_blk_parent_class_help"),
        Choice(kFunctionBlock.blockClass, kFunc3 + L"class", kFunctionBlockClass)
            .Label(L"blk_class")
            .Help(L"func_blk_class_help"),
        Number(kFunctionBlock.size, kFunc3 + L"highest_rel_offset", UInt16).Texts(L"blk_highest_rel_offset"),
    },
    BlockObject(kPhysicalBlock, kPhys, kPhysicalBlockObject),
    std::array{
        Choice(kPhysicalBlock.parentClass, kPhys + L"parent_class", kPhysicalBlockParentClass)
            .Label(L"blk_parent_class")
            .Help(),
        Choice(kPhysicalBlock.blockClass, kPhys + L"class", kPhysicalBlockClass)
            .Default(250)
            .Label(L"blk_class")
            .Help(),
    },
    BlockProfile(kPhysicalBlock, kPhys, kPhysicalBlockRevisions),
    std::array{
        BlockExecutionTime(kPhysicalBlock, kPhys),
        Number(kPhysicalBlock.size, kPhys + L"num_parameters", UInt16).Texts(L"blk_num_parameters"),
    },
    BlockViews(kPhysicalBlock, kPhys),
    std::array{
        ProfileText(kDeviceSoftwareRevision, L"phys_software_rev").Texts(L"phys_software_revision"),
        ProfileText(kDeviceHardwareRevision, L"phys_hardware_rev").Texts(L"phys_hardware_revision"),
        ProfileText(kDeviceSerialNumber, L"phys_device_ser_num").Label(L"phys_serial_num").Help(),
    }));

// Marks rows read-only one by one, unlike the groups before and after it, because it mixes
// reported values with settings such as kTbTargetMode and the valve's texts. Each status is split
// into two choices, a quality and a limit, which stand directly after the value they qualify.
constexpr std::array kTransducerBlock{
    Choice(kTbTargetMode, L"TB_target_mode", kTargetModes).Default(8).Texts(L"target_mode"),
    Choice(kTbActualMode, L"TB_Actual_mode", kModes).Default(8).Texts(L"actual_mode").ReadOnly(),
    Bits(kTbPermittedMode, L"TB_Permitted_mode", kModeBits, BitEnum8).Texts(L"permitted_mode").ReadOnly(),
    Choice(kTbNormalMode, L"TB_Normal_mode", kModes).Default(8).Texts(L"normal_mode").ReadOnly(),
    Number(kTbFeedbackValue, L"trans1_feedback_value", Float).Default(0).Texts(L"trans_act_feedback_value").ReadOnly(),
    Choice(kTbFeedbackQuality, L"trans1_feedback_status_quality", kFeedbackQualities)
        .Default(0)
        .Label(L"status_quality")
        .Help(L"trans_act_feedback_status_help")
        .ReadOnly(),
    Choice(kTbFeedbackLimit, L"trans1_feedback_status_limit", kStatusLimits)
        .Label(L"status_limit")
        .Help(L"trans_act_feedback_status_help")
        .ReadOnly(),
    Number(kTbPositioningValue, L"trans1_positioning_value", Float)
        .Default(0)
        .Texts(L"trans_act_positioning_value")
        .ReadOnly(),
    Choice(kTbPositioningQuality, L"trans1_positioning_status_quality", kPositioningQualities)
        .Default(0)
        .Label(L"status_quality")
        .Help(L"trans_act_positioning_status_help"),
    Choice(kTbPositioningLimit, L"trans1_positioning_status_limit", kStatusLimits)
        .Label(L"status_limit")
        .Help(L"trans_act_positioning_status_help"),
    ProfileText(kTbValveMaintenanceDate, L"trans1_valve_maintenance_date").Texts(L"trans_act_valve_maintenance_date"),
    ProfileText(kTbValveManufacturer, L"trans1_valve_man").Texts(L"phys_device_man_id"),
    ProfileText(kTbActuatorManufacturer, L"trans1_actuator_man").Texts(L"phys_device_man_id"),
    Choice(kTbValveType, L"trans1_valve_type", kTbValveTypes)
        .Default(1)
        .Label(L"phys_valve_type")
        .Help(L"trans1_valve_type_Help"),
    Choice(kTbActuatorType, L"trans1_actuator_type", kTbActuatorTypes)
        .Default(0)
        .Texts(L"phys_actuator_type")
        .ReadOnly(),
    Choice(kTbActuatorAction, L"trans1_actuator_action", kTbActuatorActions)
        .Default(0)
        .Label(L"phys_actuator_action")
        .Help(L"trans1_actuator_action_Help"),
    ProfileText(kTbValveSerialNumber, L"trans1_valve_ser_num")
        .Label(L"phys_serial_num")
        .Help(L"phys_valve_serial_num_help"),
    Word(kTbCompartmentTemperature, L"PARAMETER_TB_COMPART_TEMP_VALUE").Help(),
    Choice(kTbCompartmentTemperatureUnit, L"PARAMETER_TB_COMPART_TEMP_UNIT", kTemperatureUnits).Default(0).ReadOnly(),
};

// The parts of the revision are separate rows: one character, three single bytes, then three
// 16-bit numbers. Some names carry the prefix PARAMETER_TB_ while their text keys do not, so the
// key is given explicitly there.
constexpr auto kTransducerRevision = ReadOnly(std::array{
    Text(kTbTypeCharacter, L"TYPE_RECOGNITION_CHARACTER", 1).Texts(),
    Number(kTbFunctionalEnhancement, L"FUNCTIONAL_ENHANCEMENT", UInt8).Texts(),
    Number(kTbBugFix, L"PARAMETER_TB_BUG_FIX", UInt8).Texts(L"BUG_FIX"),
    Number(kTbInternalChange, L"PARAMETER_TB_INTERNAL_CHANGE", UInt8).Texts(L"INTERNAL_CHANGE"),
    Number(kTbHardwareRevision, L"PARAMETER_TB_HARDWARE_REVISION", UInt16).Texts(L"HARDWARE_REVISION"),
    Number(kTbDpStackRevision, L"PARAMETER_TB_DP_STACK_REVISION", UInt16).Texts(L"DP_STACK_REVISION"),
    Number(kTbSoftwareRelease, L"PARAMETER_TB_SOFTWARE_RELEASE_NUMBER", UInt16).Texts(L"SOFTWARE_RELEASE_NUMBER"),
});

// Each action stands next to its position row; entry 4 of both action lists is "Position". The
// lower bound 0.1 keeps the deadband and the proportional band above zero.
constexpr std::array kNetworkSettings{
    Choice(kEsdAction, L"PARAMETER_NW_ESD_ACTION", kEsdActions).Default(0).Texts(),
    Percent(kEsdPosition, L"PARAMETER_NW_ESD_POSITION").Help(),
    Choice(kCommLossAction, L"PARAMETER_NW_COMM_LOSS_ACTION", kCommLossActions).Default(0).Texts(),
    Percent(kCommLossPosition, L"PARAMETER_NW_COMM_LOSS_POSITION").Help(),
    Number(kCommLossDelay, L"PARAMETER_NW_COMM_LOSS_DELAY", UInt8).Range(1, 120).Default(60).Help(),
    Number(kDeadband, L"PARAMETER_DEADBAND", Float).Range(0.1, 50).Default(2).Format(kTwoDecimals).Help(),
    Number(kProportionalBand, L"PARAMETER_PROPORTIONAL_BAND", Float)
        .Range(0.1, 100)
        .Default(5)
        .Format(kTwoDecimals)
        .Help(),
};

// Output marks what is sent to the actuator, here the setpoint, the command and the relay bits;
// Input marks what the actuator sends back. The direction is seen from the controlling side, so
// exchanging the marks would turn the data round.
constexpr std::array kProcessData{
    Word(kSetpoint, L"PARAMETER_ACT_SETPOINT").Help(L"ACT_SETPOINT_help").Output(),
    Choice(kCommand, L"PARAMETER_ACT_COMMAND", kCommands, Enum16).Default(0).Texts().Output(),
    Bits(kRelayCommand, L"PARAMETER_NW_CTRL_RLY_COMMAND", kRelayCommandBits, BitEnum16).Output(),
    Word(kPosition, L"PARAMETER_ACT_POSITION").Help(L"ACT_POSITION_help").Input(),
    Word(kTorque, L"PARAMETER_ACT_TORQUE").Help(L"ACT_TORQUE_help").Input(),
    Bits(kStatus, L"PARAMETER_ACT_STATUS", kStatusBits, BitEnum16).Input(),
    Bits(kFaults, L"PARAMETER_ACT_FAULTS", kFaultBits, BitEnum16).Input(),
    Bits(kIndications, L"PARAMETER_ACT_INDICATIONS", kIndicationBits, BitEnum16).Input(),
    Bits(kUserIo, L"PARAMETER_USER_IO", kUserIoBits, BitEnum16).Input(),
    Bits(kNetworkStatus, L"PARAMETER_NW_STATUS", kNetworkStatusBits, BitEnum16).Input(),
};

// The array of rows is built first and marked afterwards, so the manufacturer's text ends up with
// both marks, Input and read-only.
constexpr auto kNameplate = ReadOnly(std::array{
    // Marked as sent by the actuator, as the process values are. No module carries it, so no channel shows it.
    Text(kManufacturer, L"ACT_MANUFACTURER", 16).Input(),
    Choice(kActuatorType, L"PARAMETER_ACT_TYPE", kActuatorTypes).Default(1).Texts(),
    Choice(kActuatorId, L"PARAMETER_ACT_ID", kActuatorIds).Default(0).Texts(),
    Text(kModelNumber, L"ACT_MODEL_NUMBER", 32),
    Text(kSerialNumber, L"ACT_SERIAL_NUMBER", 8),
    Text(kQaData, L"PARAMETER_ACT_QA_DATA", 22),
});

// The bounds of the two torque settings come from TorqueSettings.h, so that the catalogue agrees
// with other users of those constants. The default 60 is written here and has to lie between them
// if they change. The default 3 of the torque boost is "Not Applicable"; its list has no entry 0
// to fall back on.
constexpr std::array kTorqueAndOptions{
    Choice(kTorqueBoost, L"PARAMETER_TRQ_BOOST_SETTING", kTorqueBoosts).Default(3).Texts(),
    Number(kCloseTorqueSetting, L"PARAMETER_CLOSE_TRQ_SETTING", UInt8)
        .Range(TorqueSetting::kLeast, TorqueSetting::kGreatest)
        .Default(60)
        .Help(),
    Number(kOpenTorqueSetting, L"PARAMETER_OPEN_TRQ_SETTING", UInt8)
        .Range(TorqueSetting::kLeast, TorqueSetting::kGreatest)
        .Default(60)
        .Help(),
    Choice(kRemoteInputMode, L"PARAMETER_REMOTE_INPUT_MODE", kRemoteInputModes).Default(0).Texts().ReadOnly(),
    Bits(kSoftwareOptions, L"PARAMETER_ACT_SOFTWARE_OPTIONS", kSoftwareOptionBits, BitEnum16).ReadOnly(),
    Bits(kHardwareOptions, L"PARAMETER_ACT_HARDWARE_OPTIONS", kHardwareOptionBits, BitEnum16).ReadOnly(),
};

// Ten rows: the status of the close and the open timer, then four settings for closing and four
// for opening.
constexpr auto kTwoSpeedTimers = Join(
    std::array{
        TimerStatus(kCloseTwoSpeedTimer, L"PARAMETER_TST_CLOSE"),
        TimerStatus(kOpenTwoSpeedTimer, L"PARAMETER_TST_OPEN"),
    },
    TimerSettings(kCloseTwoSpeedTimer, L"PARAMETER_TST_CLOSE"),
    TimerSettings(kOpenTwoSpeedTimer, L"PARAMETER_TST_OPEN"));

// The overrides need BitEnum32 because their list reaches Bit(18), beyond a 16-bit word.
constexpr std::array kScaleAndOverrides{
    Choice(kAnalogScale, L"PARAMETER_NW_ANALOG_SCALE", kAnalogScales).Default(0).Texts(),
    Bits(kEsdOverrides, L"PARAMETER_ESD_OVERRIDE_CFG", kEsdOverrideBits, BitEnum32),
};

// One switch for each of the two boards, both disabled by default. The relays' own settings are in
// kFirstRelays and, much later in the table, kSecondRelays.
constexpr std::array kRelayBoards{
    Choice(kRelayBoard1Enabled, L"PARAMETER_DO_BRD_1_ENABLED", kDisabledEnabled).Default(0).Texts(),
    Choice(kRelayBoard2Enabled, L"PARAMETER_DO_BRD_2_ENABLED", kDisabledEnabled).Default(0),
};

// Twenty-one rows: five for each of the four switches, then the one word of bits that applies to
// the switches together. All four contacts start as "Close".
constexpr auto kSwitchOutputs =
    Join(OutputSettings(kS1, L"PARAMETER_S1", kContactClose), OutputSettings(kS2, L"PARAMETER_S2", kContactClose),
         OutputSettings(kS3, L"PARAMETER_S3", kContactClose), OutputSettings(kS4, L"PARAMETER_S4", kContactClose),
         std::array{Bits(kSwitchSettings, L"PARAMETER_SM_SETTINGS", kOutputSettingBits, BitEnum32)});

// R1 starts without a contact type while R2 to R4 start as "Close", so the four calls cannot be
// folded into one numbered family without passing that difference along. The relays' common word,
// kRelaySettings, stands in kMiscellany.
constexpr auto kFirstRelays =
    Join(OutputSettings(kR1, L"PARAMETER_R1", kNoContactType), OutputSettings(kR2, L"PARAMETER_R2", kContactClose),
         OutputSettings(kR3, L"PARAMETER_R3", kContactClose), OutputSettings(kR4, L"PARAMETER_R4", kContactClose));

// Twelve rows: five settings for each board, then the two values. The values are read-only, the
// settings are not, which is why the group as a whole is not wrapped in ReadOnly.
constexpr auto kAnalogOutputs = Join(
    AnalogSettings(kAnalogOutput1, L"PARAMETER_AO_BOARD_1"), AnalogSettings(kAnalogOutput2, L"PARAMETER_AO_BOARD_2"),
    std::array{
        Word(kAnalogOutput1.value, L"PARAMETER_OB_ANALOG_OUT_1").Help(L"OB_ANALOG_OUT_1_help").ReadOnly(),
        Word(kAnalogOutput2.value, L"PARAMETER_OB_ANALOG_OUT_2").Help(L"OB_ANALOG_OUT_2_help").ReadOnly(),
    });

// Revisions are reported by the device and read-only; the two stroke times are settings from 5 to
// 120 that start at 15.
constexpr std::array kRevisionsAndStroke{
    Word(kHardwareRevision, L"PARAMETER_HARDWARE_REVISION").Default(48).Help(L"HARDWARE_REVISION_help").ReadOnly(),
    Text(kSoftwareRevision, L"SOFTWARE_REVISION", 16).Texts(L"SOFTWARE_REVISIONision").ReadOnly(),
    Number(kCloseStrokeTime, L"PARAMETER_CLOSE_STROKE_TIME", UInt8).Range(5, 120).Default(15).Help(),
    Number(kOpenStrokeTime, L"PARAMETER_OPEN_STROKE_TIME", UInt8).Range(5, 120).Default(15).Help(),
};

// Describes the valve the actuator drives and can be filled in by the user, so no row is
// read-only. The default 255 is the entry "Other" of kValveTypes, not the 0 that stands for
// "Undefined".
constexpr std::array kValve{
    Text(kValveManufacturer, L"VALVE_MANUFACTURER", 16).Texts(L"VALVE_MANUFACTURERision"),
    Text(kValveSerialNumber, L"VALVE_SERIAL_NUMBER", 16).Texts(L"VALVE_SERIAL_NUMBERision"),
    Text(kValveModelNumber, L"VALVE_MODEL_NUMBER", 16).Texts(L"VALVE_MODEL_NUMBERision"),
    Choice(kValveType, L"PARAMETER_VALVE_TYPE", kValveTypes).Default(255),
    Text(kValveMaintenanceDate, L"VALVE_MAINTENANCE_DATE", 16).Texts(),
};

// Two rows per record, time stamp first. Index 0 gives PARAMETER_FAULT_1_TIME_STAMP with the help
// key FAULT_1_TIME_STAMP_help, then PARAMETER_FAULT_1. Each chain starts with a CKey because two
// plain wide-string pointers cannot be added. Counting from 1 limits the history to 15 records,
// the last text in kDecimal.
constexpr auto kFaultRecords = Family<kFaultHistory.size()>([](std::size_t index) {
    const wchar_t* number = kDecimal[index + 1];
    const CKey name = CKey{L"PARAMETER_FAULT_"} + number;
    return std::array{
        Counter(kFaultHistory[index].timeStamp, name + L"_TIME_STAMP")
            .Help(CKey{L"FAULT_"} + number + L"_TIME_STAMP_help"),
        Bits(kFaultHistory[index].faults, name, kFaultBits, BitEnum16).ReadOnly(),
    };
});

// Four masks that can be set, then five read-only words. A mask and its information word use the
// same list of bits, except for maintenance, where the information word has only the first six
// entries of the mask's list.
constexpr std::array kNamur{
    Bits(kFailureMask, L"PARAMETER_NE107_FAILURE_MASK", kFailureBits, BitEnum32),
    Bits(kFunctionCheckMask, L"PARAMETER_NE107_FUNCTION_CHECK_MASK", kFunctionCheckBits, BitEnum32),
    Bits(kOutOfSpecMask, L"PARAMETER_NE107_OUT_OF_SPEC_MASK", kOutOfSpecBits, BitEnum32),
    Bits(kMaintenanceMask, L"PARAMETER_NE107_MAINT_REQUEST_MASK", kMaintenanceMaskBits, BitEnum32),
    Bits(kNamurIndications, L"PARAMETER_NE107_INDICATIONS", kNamurIndicationBits, BitEnum8).ReadOnly(),
    Bits(kFailureInfo, L"PARAMETER_NE107_FAILURE_INFO", kFailureBits, BitEnum32).ReadOnly(),
    Bits(kFunctionCheckInfo, L"PARAMETER_NE107_FUNCTION_CHECK_INFO", kFunctionCheckBits, BitEnum32).ReadOnly(),
    Bits(kOutOfSpecInfo, L"PARAMETER_NE107_OUT_OF_SPEC_INFO", kOutOfSpecBits, BitEnum32).ReadOnly(),
    Bits(kMaintenanceInfo, L"PARAMETER_NE107_MAINT_REQUEST_INFO", kMaintenanceInfoBits, BitEnum32).ReadOnly(),
};

// The target position is the only row here without the read-only mark. The entry 0 that the status
// and the result start with is "Not Started" in both lists.
constexpr std::array kPartialStrokeTest{
    Choice(kPstCommand, L"PARAMETER_PST_COMMAND", kPstCommands).Default(0).ReadOnly(),
    Percent(kPstTargetPosition, L"PARAMETER_PST_TARGET_POSITION").Default(50),
    Choice(kPstStatus, L"PARAMETER_PST_STATUS", kPstStatuses).Default(0).ReadOnly(),
    Choice(kPstResult, L"PARAMETER_PST_RESULT", kPstResults).Default(0).ReadOnly(),
    Byte(kPstMaxTorque, L"PARAMETER_PST_MAX_TORQUE").Help().ReadOnly(),
};

// Temperature and Counter bring their own read-only mark, so only the supply voltage adds one. The
// two unit rows carry none, and an outer ReadOnly would change them.
constexpr std::array kMeasurements{
    Word(kSupplyVoltage, L"PARAMETER_SUPPLY_VOLTAGE").Help(L"SUPPLY_VOLTAGE_help").ReadOnly(),
    Counter(kSupplyFrequency, L"PARAMETER_SUPPLY_FREQUENCY").Help(L"SUPPLY_FREQUENCY_help"),
    Temperature(kMotorTemperature, L"PARAMETER_MOTOR_TEMPERATURE_VALUE"),
    Choice(kMotorTemperatureUnit, L"PARAMETER_MOTOR_TEMPERATURE_UNIT", kTemperatureUnits).Default(0),
    Temperature(kCompartmentTemperature, L"PARAMETER_COMPARTMENT_TEMPERATURE_VALUE"),
    Choice(kCompartmentTemperatureUnit, L"PARAMETER_COMPARTMENT_TEMPERATURE_UNIT", kTemperatureUnits).Default(0),
};

// The word sizes follow the bit lists: the encoders named Rv use bits up to 29 and need BitEnum32,
// those named Jw fill eight bits and share one list for primary and secondary.
constexpr auto kHealth = ReadOnly(std::array{
    Bits(kSentovixHealth, L"PARAMETER_SENTOVIX_HEALTH", kSentovixHealthBits, BitEnum16),
    Bits(kMotorControllerHealth, L"PARAMETER_MOTOR_CONTROLLER_HEALTH", kMotorControllerHealthBits, BitEnum16),
    Counter(kServiceTime, L"PARAMETER_ACT_SERVICE_TIME").Help(L"ACT_SERVICE_TIME_help"),
    Bits(kRvPrimaryEncoderHealth, L"PARAMETER_RVA_PRIMARY_ENCODER_HEALTH", kRvPrimaryEncoderBits, BitEnum32),
    Bits(kRvSecondaryEncoderHealth, L"PARAMETER_RVA_SECONDARY_ENCODER_HEALTH", kRvSecondaryEncoderBits, BitEnum32),
    Bits(kJwPrimaryEncoderHealth, L"PARAMETER_JW_PRIMARY_ENCODER_HEALTH", kJwEncoderBits, BitEnum8),
    Bits(kJwSecondaryEncoderHealth, L"PARAMETER_JW_SECONDARY_ENCODER_HEALTH", kJwEncoderBits, BitEnum8),
});

// Derives both keys from one word: MOTOR_RUN_TIME gives the name PARAMETER_MOTOR_RUN_TIME and the
// help key MOTOR_RUN_TIME_help. The word must therefore be passed without its prefix.
constexpr ParameterRow Operations(Id id, const wchar_t* counted)
{
    return Counter(id, CKey{L"PARAMETER_"} + counted).Help(CKey{counted} + L"_help");
}

// Everything here is made by Counter, so the whole log is read-only with a range of 32 bits.
constexpr std::array kOperationLog{
    Operations(kMotorRunTime, L"MOTOR_RUN_TIME"),
    Operations(kManualOperations, L"MANUAL_OPERATIONS"),
    Operations(kCloseCycles, L"CLOSE_CYCLES"),
    Operations(kOpenCycles, L"OPEN_CYCLES"),
    Operations(kDriveSleeveTurns, L"DRIVE_SLEEVE_TURNS"),
    Operations(kStrokeTime, L"STROKE_TIME"),
    Operations(kCloseContactorOperations, L"CLOSE_CONTACTOR_OPERATIONS"),
    Operations(kOpenContactorOperations, L"OPEN_CONTACTOR_OPERATIONS"),
};

// An array of one row, since Join accepts nothing but arrays.
constexpr std::array kBusControl{
    Bits(kProfibusControl, L"PARAMETER_PROFIBUS_CONTROL", kProfibusControlBits, BitEnum16),
};

// Names count from 0, unlike the fault records: the first is PARAMETER_BULK_DATA_0. With kDecimal
// that allows up to 16 members. Word does not fit here, because Range takes a third argument,
// 0.01.
constexpr auto kBulkAnswer = Family<kBulkData.size()>([](std::size_t index) {
    const CKey name = CKey{L"PARAMETER_BULK_DATA_"} + kDecimal[index];
    return std::array{Number(kBulkData[index], name, UInt16).Range(0, kMax16, 0.01).Help().ReadOnly()};
});

// The command accepts 1 to 200 and starts at 1, so 0 is outside its range; the argument may be any
// 16-bit number.
constexpr std::array kBulkRequest{
    Number(kBulkCommand, L"PARAMETER_COMMAND", UInt8).Range(1, 200).Default(1).Help(),
    Word(kBulkArgument, L"PARAMETER_ARGUMENT").Help(),
};

// Rows that belong to different subjects but are neighbours in the table. The fault count ends at
// 16, the number of bits in kFaultBits. The timer values may be 0, whereas the off times in
// TimerSettings start at 1.
constexpr std::array kMiscellany{
    Bits(kRelaySettings, L"PARAMETER_RM_SETTINGS", kOutputSettingBits, BitEnum32),
    Number(kActiveFaultCount, L"PARAMETER_NUMBER_OF_ACTIVE_ACT_FAULTS", UInt8).Range(0, 16).Help().ReadOnly(),
    Word(kLatestFault, L"PARAMETER_LATEST_ACT_FAULT").Help().ReadOnly(),
    Choice(kAccessMode, L"PARAMETER_NW_ACCESS_MODE", kAccessModes).Default(0),
    Percent(kSetpointDeviation, L"PARAMETER_SETPOINT_DEVIATION").Help().ReadOnly(),
    Number(kCloseTimerValue, L"PARAMETER_CLOSE_TIMER_VALUE", UInt8).Range(0, 200).Default(1).Help(),
    Number(kOpenTimerValue, L"PARAMETER_OPEN_TIMER_VALUE", UInt8).Range(0, 200).Default(1).Help(),
};

// Four rows in pairs, each element followed by its array of 64.
constexpr auto kEncoderArrays =
    Join(EncoderHealth(kRvEncoderHealth, kRvEncoderHealthArray, L"PARAMETER_RVA_ENCODER_HEALTH"),
         EncoderHealth(kJwEncoderHealth, kJwEncoderHealthArray, L"PARAMETER_JW_ENCODER_HEALTH"));

// The texts and numbers of the I&M record, in which the software revision is only begun: its one
// type character is here, while the three numbers that go with it are in kImCallAndRevision. The
// version's default 0x0101 is 257, a 1 in each of its two bytes.
constexpr std::array kImRecord{
    Text(kImHeader, L"PARAMETER_IM_HEADER", 10).ReadOnly(),
    WideWord(kImManufacturerId, L"PARAMETER_IM_MANUFACTURER_ID").Default(48).Help().ReadOnly(),
    Text(kImOrderId, L"PARAMETER_IM_ORDER_ID", 20).ReadOnly(),
    Text(kImSerialNumber, L"PARAMETER_IM_SERIAL_NUMBER", 16).ReadOnly(),
    WideWord(kImHardwareRevision, L"PARAMETER_IM_HARDWARE_REVISION").Help().ReadOnly(),
    Text(kImTypeCharacter, L"PARAMETER_IM_TYPE_RECOGNITION_CHARACTER", 1).ReadOnly(),
    WideWord(kImRevisionCounter, L"PARAMETER_IM_REV_COUNTER").Help().ReadOnly(),
    WideWord(kImProfileId, L"PARAMETER_IM_PROFILE_ID").Help().ReadOnly(),
    WideWord(kImProfileSpecificType, L"PARAMETER_IM_PROFILE_SPECIFIC_TYPE").Default(1).Help().ReadOnly(),
    WideWord(kImVersion, L"PARAMETER_IM_VERSION").Default(0x0101).HelpIsName().ReadOnly(),
    // Writable because writing it is what sends the call for the record.
    Bits(kImSupported, L"PARAMETER_IM_SUPPORTED", kImSupportedBits, BitEnum16),
};

// A row can state only its own fixed range, here 0 to 100 for the cutoffs and travel limits. A
// bound that follows from another setting has no place in a row and goes through IValueLimits.
constexpr std::array kControlSettings{
    Bits(kSeatingMode, L"PARAMETER_SEATING_MODE", kSeatingBits, BitEnum8),
    Choice(kRedundancyMode, L"PARAMETER_REDUNDANCY_MODE", kRedundancyModes),
    Choice(kGsdConfig, L"PARAMETER_GSD_CONFIG", kConfigurationSources),
    Percent(kSetpointCutoffDec, L"PARAMETER_SETPOINT_CUTOFF_DEC").Help(),
    Percent(kSetpointCutoffInc, L"PARAMETER_SETPOINT_CUTOFF_INC").Help(),
    Percent(kTravelLimitLower, L"PARAMETER_TRAVEL_LIMIT_LOWER").Help(),
    Percent(kTravelLimitUpper, L"PARAMETER_TRAVEL_LIMIT_UPPER").Help(),
};

// Kept from kFirstRelays by many other groups, although the rows are of the same kind; joining the
// two would move all the rows between them. All four start without a contact type.
constexpr auto kSecondRelays =
    Join(OutputSettings(kR5, L"PARAMETER_R5", kNoContactType), OutputSettings(kR6, L"PARAMETER_R6", kNoContactType),
         OutputSettings(kR7, L"PARAMETER_R7", kNoContactType), OutputSettings(kR8, L"PARAMETER_R8", kNoContactType));

// The year is a 16-bit row because a number such as 2024 exceeds the 255 of Byte. The day stands
// before the month.
constexpr std::array kClock{
    WideWord(kYear, L"PARAMETER_YEAR").Help(),   Byte(kDay, L"PARAMETER_DAY").Help(),
    Byte(kMonth, L"PARAMETER_MONTH").Help(),     Byte(kHour, L"PARAMETER_HOUR").Help(),
    Byte(kMinutes, L"PARAMETER_MINUTES").Help(), Byte(kSeconds, L"PARAMETER_SECONDS").Help(),
};

// The first three rows make up the call and are write-only; the others are read back. The index
// starts at 65000, which still fits the 65535 of a Word.
constexpr std::array kImCallAndRevision{
    Byte(kImCallReserved, L"PARAMETER_IM_WRITE_0").HelpIsName().WriteOnly(),
    Byte(kImCallFunction, L"PARAMETER_IM_WRITE_8").HelpIsName().WriteOnly(),
    Word(kImCallIndex, L"PARAMETER_IM_WRITE_FIINDEX").Default(65000).HelpIsName().WriteOnly(),
    Word(kImToss, L"PARAMETER_IM_TOSS").HelpIsName().ReadOnly(),
    Byte(kImFunctionalEnhancement, L"PARAMETER_IM_FUNCTIONAL_ENHANCEMENT").HelpIsName().ReadOnly(),
    Byte(kImBugFix, L"PARAMETER_IM_BUG_FIX").HelpIsName().ReadOnly(),
    Byte(kImInternalChange, L"PARAMETER_IM_INTERNAL_CHANGE").HelpIsName().ReadOnly(),
};

// The three request words are marked Output like the setpoint in kProcessData; the two response
// words are read-only instead of Input.
constexpr std::array kAdHeaders{
    Word(kAdRequestDataCount, L"PARAMETER_AD_REQ_DATA_COUNT_INDEX").HelpIsName().Output(),
    Word(kAdRequestCode, L"PARAMETER_AD_REQ_REQUEST_INDEX").HelpIsName().Output(),
    Word(kAdRequestData, L"PARAMETER_AD_REQ_DATA_INDEX_1").HelpIsName().Output(),
    Word(kAdResponseStatus, L"PARAMETER_AD_RESP_STATUS_INDEX").HelpIsName().ReadOnly(),
    Word(kAdResponseDataCount, L"PARAMETER_AD_RESP_DATA_COUNT_INDEX").HelpIsName().ReadOnly(),
};

// Splits a long answer into blocks, each with a row for its element and an array. The lengths add
// up to 5 * 200 + 24 = 1024 bytes. kLengths takes its size from kAdResponseData: with fewer than
// six blocks the list no longer compiles, with more the added lengths would be 0 until they are
// filled in. Names count from 1.
constexpr auto kAdResponse = Family<kAdResponseData.size()>([](std::size_t index) {
    constexpr std::array<std::uint32_t, kAdResponseData.size()> kLengths{200, 200, 200, 200, 200, 24};
    const CKey name = CKey{L"PARAMETER_AD_RESP_DATA_INDEX_"} + kDecimal[index + 1];
    return std::array{
        Byte(kAdResponseElement[index], name + L"_VAR").Help().ReadOnly(),
        DataArray(kAdResponseData[index], name + L"_ARRAY", kAdResponseElement[index], kLengths[index]),
    };
});

constexpr auto kAdIndicators = ReadOnly(std::array{
    Word(kAdIndicator1, L"PARAMETER_AD_IND_1").Help(),
    Word(kAdIndicator2, L"PARAMETER_AD_IND_2").Help(),
    Word(kAdIndicator3, L"PARAMETER_AD_IND_3").Help(),
    Word(kAdIndicator4, L"PARAMETER_AD_IND_4").Help(),
});

// A project stores the values of a set as one image, in this order: moving or resizing a row breaks stored projects.
constexpr auto kRows =
    Join(kProfileBlocks, kTransducerBlock, kTransducerRevision, kNetworkSettings, kProcessData, kNameplate,
         kTorqueAndOptions, kTwoSpeedTimers, kScaleAndOverrides, kRelayBoards, kSwitchOutputs, kFirstRelays,
         kAnalogOutputs, kRevisionsAndStroke, kValve, kFaultRecords, kNamur, kPartialStrokeTest, kMeasurements, kHealth,
         kOperationLog, kBusControl, kBulkAnswer, kBulkRequest, kMiscellany, kEncoderArrays, kImRecord,
         kControlSettings, kSecondRelays, kClock, kImCallAndRevision, kAdHeaders, kAdResponse, kAdIndicators);

} // namespace

// The span points into a constant that exists for the whole run, so a caller may keep it. As the
// table is complete before the program starts, Rows() can be called even while other static
// objects are being built.
std::span<const ParameterRow> Rows()
{
    return kRows;
}

} // namespace Catalogue
