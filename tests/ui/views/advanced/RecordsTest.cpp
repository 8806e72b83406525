/*
 * Checks how raw measurement records become numbers for charts and lines of text. The tests lay
 * fields end to end with Join and fill fixed-size blocks with zeros through Padded, so that a few
 * set values show where a field begins, how wide it is and whether it is signed. Records that are
 * too short have to raise std::out_of_range.
 */
#include "rig/common/Bytes.h"
#include "ui/views/advanced/console/ConsoleObject.h"
#include "ui/views/advanced/records/TorqueProfile.h"
#include "ui/views/advanced/records/VibrationHistogram.h"

#include <gtest/gtest.h>

namespace {

using namespace rig;
using Numbers = std::vector<double>;
using Lines = std::vector<std::wstring>;

// Works on its own copy. A record longer than size would be cut, so size must be at least the
// record's length.
Bytes Padded(Bytes record, std::size_t size)
{
    record.resize(size);
    return record;
}

TEST(TorqueProfile, HoldsMaximumMinimumAverageAndLongTermAverageInUnsignedTenths)
{
    // Four blocks of 100 two-byte values make 800 bytes. The third is padded to 398 so that 255
    // lands in bytes 798 and 799, the very last value of the fourth block.
    const Bytes record = Join({Padded(U16(1000), 200), Padded(U16(15), 200), Padded(U16(0xFFFF), 398), U16(255)});
    const TorqueProfile profile = DecodeTorqueProfile(record);
    EXPECT_EQ(profile.maximum[0], 100);
    EXPECT_EQ(profile.minimum[0], 1.5);
    EXPECT_EQ(profile.average[0], 6553.5);
    EXPECT_EQ(profile.longTermAverage[99], 25.5);
    // One byte short of the 800 that the four blocks need.
    EXPECT_THROW(DecodeTorqueProfile(Bytes(799)), std::out_of_range);
}

TEST(VibrationOverPosition, IsScaledToTheLargestBarOfItsStatisticRoundedUpToTen)
{
    // Ten four-byte bars per statistic: 37 is the last bar of statistic 0, 40 the first of
    // statistic 1 at byte 40, and the largest 32-bit value the first of statistic 2 at byte 80.
    const Bytes record = Join({Bytes(36), U32(37), Padded(U32(40), 40), Padded(U32(0xFFFFFFFF), 120)});
    const VibrationHistogram maximum = VibrationOverPosition::Decode(record, 0);
    EXPECT_EQ(maximum.bars, (Numbers{0, 0, 0, 0, 0, 0, 0, 0, 0, 37}));
    // 37 is rounded up to 40, and a tenth of that is the step. The twelve marks go one step past
    // the rounded value, to 44.
    EXPECT_EQ(maximum.scale, (VibrationHistogram::Scale{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44}));
    // 40 is a multiple of ten already and must not be raised to 50.
    EXPECT_EQ(VibrationOverPosition::Decode(record, 1).scale, maximum.scale);
    // Mark 10 is the rounded maximum itself. 4,294,967,295 rounds up to a number that no longer
    // fits in 32 bits.
    EXPECT_EQ(VibrationOverPosition::Decode(record, 2).scale[10], 4'294'967'300);
    EXPECT_FALSE(VibrationOverPosition::Decode(Bytes(200), 0).HasData());
    // Statistic 2 takes up bytes 80 to 119, so 119 bytes lack the last byte of its last bar.
    EXPECT_THROW(VibrationOverPosition::Decode(Bytes(119), 2), std::out_of_range);
}

TEST(VibrationOverTime, CountsWholeDaysOfAtMostSixteenBands)
{
    const auto decode = [](const Bytes& record) { return VibrationOverTime::Decode(Padded(record, 200)); };
    constexpr std::uint32_t kDay = 86'400;

    // The count claims 65535 bands. One second less than a day gives 0 and a full day gives 1;
    // after 13 empty bands, 37 days fall in the sixteenth. The 900 days come seventeenth and must
    // affect neither the bars nor the scale.
    const auto tooMany =
        decode(Join({U16(65535), U32(kDay - 1), U32(kDay), Bytes(52), U32(37 * kDay), U32(900 * kDay)}));
    EXPECT_EQ(tooMany.bars, (Numbers{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 37}));
    EXPECT_EQ(tooMany.scale.back(), 44);

    // With a count of zero the bars stay empty, yet the last mark is 22, which is what 12 days
    // give when rounded up to 20. The 90 days would have given 99.
    const auto none = decode(Join({U16(0), U32(12 * kDay), U32(90 * kDay)}));
    EXPECT_EQ(none.bars, Numbers(16));
    EXPECT_EQ(none.scale.back(), 22);

    // Sixteen bands that each miss a whole day by one second count as no data.
    EXPECT_FALSE(decode(Join({U16(16), Repeat(U32(kDay - 1), 16)})).HasData());
}

TEST(ConsoleObject, IsSelectedByItsVeryText)
{
    // The lookup compares text, not numbers: "4" finds nothing although "0004" exists.
    EXPECT_EQ(ConsoleObject::Find(L"4"), nullptr);
    const ConsoleObject* closing = ConsoleObject::Find(L"0004");
    ASSERT_NE(closing, nullptr);
    EXPECT_TRUE(ConsoleObject::IsOfInterest(0x2004, closing));
    EXPECT_FALSE(ConsoleObject::IsOfInterest(0x1004, closing));
    EXPECT_FALSE(ConsoleObject::IsOfInterest(0x2003, closing));
    EXPECT_TRUE(ConsoleObject::IsOfInterest(0x2191, nullptr));
    // 0x191 is 401, so this is 0x1000 plus the number of the selected object.
    EXPECT_TRUE(ConsoleObject::IsOfInterest(0x1191, ConsoleObject::Find(L"401")));
}

TEST(ConsoleObject, ListsEachFieldOnALine)
{
    const auto list = [](std::wstring_view id, const Bytes& record) {
        const ConsoleObject& object = *ConsoleObject::Find(id);
        // Padding to the object's own size lets a test spell out just the leading fields.
        return object.List(Padded(record, object.size));
    };
    const std::wstring zeros(99, L'0');
    // The values of a field are printed without a separator, so 500 and the 99 zeros after it form
    // one run of digits. The 64-bit times are signed, with the high byte first, while the
    // positions are unsigned: FFFF gives 65535.
    EXPECT_EQ(list(L"401", Join({Padded(U16(500), 200), Padded(U16(1), 200), Padded(U16(2), 200), Padded(U16(3), 200),
                                 Hex("FFFFFFFFFFFFFFFE 0000000100000000 0007 FFFF")})),
              (Lines{L"maxTorqueGraph: 500" + zeros, L"minTorqueGraph: 1" + zeros, L"avgTorqueGraph: 2" + zeros,
                     L"LTAtorqueGraph: 3" + zeros, L"startDateTime: -2", L"endDateTime: 4294967296",
                     L"startPosition: 7", L"endPosition: 65535"}));
    // The 0 and the 9 are the high and low halves of one 64-bit time, which is why that line
    // begins with 9.
    EXPECT_EQ(list(L"2", Join({U16(16), Padded(U32(0xFFFFFFFF), 64), U32(0), U32(9)})),
              (Lines{L"NumberOfBins: 16", L"Time: 429496729500000000000000", L"NewestDateTime: 900000000000000"}));
    // The same four bytes that read as 4294967295 above are -1 here, as this field is signed. It
    // has 30 values in 120 bytes; the other four padding bytes are the high half of the first
    // time, and 8 is its low half.
    EXPECT_EQ(list(L"4100", Join({Padded(U32(0xFFFFFFFF), 124), U32(8)})),
              (Lines{L"MaxVib0x1004: -1" + zeros.substr(0, 29), L"DateTimeOfMaxVib0x1004: 8000000000"}));
}

} // namespace
