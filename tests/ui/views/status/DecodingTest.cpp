/*
 * Checks how raw numbers and bytes from the actuator become texts, records and bit masks. Movement
 * logs are written as hexadecimal digits, which a helper turns into a response of full length
 * before decoding. The other tests pass plain numbers or a small device description.
 */
#include "platform/text/Hex.h"
#include "ui/views/common/diagnostics/TimeStamp.h"
#include "ui/views/status/alarms/NamurConditions.h"
#include "ui/views/status/logs/MovementLog.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::array<std::wstring, MovementRecord::kColumns>;

/// A response of full length that begins with these digits.
std::vector<std::uint8_t> Response(std::wstring digits)
{
    // Blanks merely group the fields for the reader and have to go before the conversion.
    std::erase(digits, L' ');
    std::vector<std::uint8_t> bytes = text::FromHex(digits).value();
    // The rest is filled with zero bytes.
    bytes.resize(kMovementLogSize);
    return bytes;
}

TEST(TimeStampTest, IsUtcWithoutLeadingZerosUpToTheLastSecond)
{
    EXPECT_EQ(TimeStampText(0), L"1-1-1970 0:0:0");
    EXPECT_EQ(TimeStampText(1'299'308'649), L"5-3-2011 7:4:9");
    // This is 2^31, one second beyond a signed 32-bit time, and the next value is the last
    // unsigned one.
    EXPECT_EQ(TimeStampText(2'147'483'648), L"19-1-2038 3:14:8");
    EXPECT_EQ(TimeStampText(4'294'967'295), L"7-2-2106 6:28:15");
}

TEST(MovementLogTest, ShowsEachFieldInItsUnit)
{
    // After the count come the id and four bytes that no column shows. 01F9 is 505 tenths, FC18 is
    // -1000 hundredths, and the text ends at its zero byte, before the 58.
    const auto records =
        DecodeMovementLog(Response(L"0001  0007 FFFFFFFF 6553F100 01F9 FC18 012C 00FA 0258 0014 0032 476F 00 58"));
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].Texts(),
              (Texts{L"7", L"14-11-2023 22:13:20", L"50.5", L"-10", L"30.0", L"25.0", L"60.0", L"2.0", L"5.0", L"Go"}));
}

TEST(MovementLogTest, TellsSignedFieldsFromUnsignedOnes)
{
    // The 64 digits fill all 32 bytes of the text, without a closing zero, so 4142 is already the
    // id of the second record. FFCE is -50 hundredths and shows as 0.
    const auto records = DecodeMovementLog(Response(L"0002  FFFF 00000000 80000000 FFFF FFCE FFFF FFEC FFFF FFFF FFFF" +
                                                    std::wstring(64, L'4') + L"4142"));
    ASSERT_EQ(records.size(), 2U);
    // A time before 1970 has no date.
    EXPECT_EQ(records[0].Texts(), (Texts{L"65535", L"0-1-1900 0:0:0", L"6553.5", L"0", L"6553.5", L"-2.0", L"6553.5",
                                         L"6553.5", L"6553.5", std::wstring(32, L'D')}));
    EXPECT_EQ(records[1].id, 0x4142);
}

TEST(MovementLogTest, TrustsTheCountOnlyAsFarAsTheResponseGoes)
{
    EXPECT_EQ(DecodeMovementLog(Response(L"0000")).size(), 0U);
    EXPECT_EQ(DecodeMovementLog(Response(L"FFFF")).size(), 18U);
    EXPECT_ANY_THROW(DecodeMovementLog({}));
    // Two records of 56 bytes and the count take 114 bytes, so this is one short.
    EXPECT_ANY_THROW(DecodeMovementLog(std::span<const std::uint8_t>(Response(L"0002")).first(113)));
}

TEST(NamurMaskTest, OnlyConditionsThatTheActuatorHasAreEditable)
{
    EXPECT_EQ(EditableBits(kNamurFailure, {.type = {9}}), 0x01FC07FFU);
    EXPECT_EQ(EditableBits(kNamurFailure, {.type = {98}}), 0x07FFFFFFU);
    EXPECT_EQ(EditableBits(kNamurFunctionCheck, {}), 0xFFFFU);
    // The low five bits stay the same, while option 0x01 adds bit 7 and option 0x20 adds bit 6.
    EXPECT_EQ(EditableBits(kNamurOutOfSpecification, {.hardwareOptions = 0x01}), 0x9FU);
    EXPECT_EQ(EditableBits(kNamurOutOfSpecification, {.hardwareOptions = 0x20}), 0x5FU);
    EXPECT_EQ(EditableBits(kNamurMaintenance, {.type = {146}, .hardwareOptions = 0x09}), 0x27U);
}

} // namespace
