/*
 * Fills the 16 bytes of part 1 from GSD keywords once, in the constructor, and keeps them as
 * hexadecimal text. Positions without a field stay 0.
 */
#include "dtm/Profibus/bmcp/BMCPPart1.h"

#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "platform/text/Hex.h"

#include <algorithm>
#include <array>

namespace {

/// The positions of the bytes that are not 0. The first two are left for the length of all four parts.
enum Field : std::size_t {
    Flags = 2,
    MaxDiagDataLen = 4,
    // Fields without a number count on from the one before, so these are 5 to 8, and the low byte
    // of the time-out is 11.
    MaxAlarmLen,
    MaxChannelDataLen,
    DiagUpdateDelay,
    AlarmMode,
    C1TimeoutHigh = 10,
    C1TimeoutLow,
};

struct KeywordFlag {
    const wchar_t* keyword;
    std::uint8_t mask;
};

// Set for each slave, whatever its GSD file says.
constexpr std::uint8_t kActive = 0x80;
constexpr KeywordFlag kKeywordFlags[] = {
    {L"Fail_Safe", 0x20},       {L"Publisher_supp", 0x10},       {L"DPV1_Slave", 0x08},
    {L"DPV1_Data_Types", 0x04}, {L"Extra_Alarm_SAP_supp", 0x02},
};

// An alarm has the room that the standard diagnosis leaves, within these limits.
constexpr int kStandardDiagnosisSize = 6;
constexpr int kShortestAlarm = 4;
constexpr int kLongestAlarm = 64;

constexpr std::uint8_t kLongestChannelData = 244;

std::uint8_t SlaveFlags(const CGsdExtractor& gsd)
{
    std::uint8_t flags = kActive;
    for (const auto& [keyword, mask] : kKeywordFlags) {
        // Only the lowest bit of the keyword counts. With just Fail_Safe and DPV1_Slave at 1 the
        // flags become 0x80 + 0x20 + 0x08 = 0xA8.
        if (gsd.GetKeywordValue(keyword) % 2 != 0) {
            flags |= mask;
        }
    }
    return flags;
}

std::uint8_t LowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(value);
}

} // namespace

CBMCPPart1::CBMCPPart1(const CGsdExtractor& gsd)
{
    const std::int32_t timeout = gsd.GetKeywordValue(L"C1_Response_Timeout");

    std::array<std::uint8_t, kSize> bytes{};
    bytes[Flags] = SlaveFlags(gsd);
    bytes[MaxDiagDataLen] = LowByte(gsd.GetKeywordValue(L"Max_Diag_Data_Len"));
    // Reads the diagnosis length back from the array, so that byte must be filled first. A length
    // of 32 leaves 26 for an alarm, 6 leaves 0 and is raised to 4, and 244 leaves 238 and is cut
    // to 64.
    bytes[MaxAlarmLen] =
        LowByte(std::clamp(bytes[MaxDiagDataLen] - kStandardDiagnosisSize, kShortestAlarm, kLongestAlarm));
    bytes[MaxChannelDataLen] = kLongestChannelData;
    bytes[DiagUpdateDelay] = LowByte(gsd.GetKeywordValue(L"Diag_Update_Delay"));
    bytes[AlarmMode] = LowByte(gsd.GetKeywordValue(L"Alarm_Sequence_Mode_Count"));
    // The high byte goes first: a time-out of 1000 is 0x03E8 and is stored as 03 E8.
    bytes[C1TimeoutHigh] = LowByte(timeout >> 8);
    bytes[C1TimeoutLow] = LowByte(timeout);
    m_text = text::ToHex(bytes);
}
