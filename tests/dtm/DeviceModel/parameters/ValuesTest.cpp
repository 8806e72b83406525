/*
 * Checks how typed parameters turn an entry into device bytes and back into text, and what they
 * refuse. Many tests are tables: a row creates a parameter under a fresh id in the fixture's one
 * set, enters a text and compares the stored bytes, the shown text or the message. Enter returns
 * kAccepted or the message for the user, BytesIn gives the applied bytes and ValueOf the text that
 * views show. The last tests cover what the factory adds to the set and to the name lookup, whose
 * two directions, name to id and id to name, are kept apart.
 */
#include "tests/dtm/DeviceModel/ModelTest.h"
#include "tests/dtm/support/ImagesForTests.h"

#include "dtm/DeviceModel/values/PackedAscii.h"

using namespace std::string_literals;
using enum ValueType;

namespace {

using Numbers = ModelTest;
using Enumerations = ModelTest;
using Strings = ModelTest;
using Arrays = ModelTest;
using Factory = ModelTest;

constexpr const wchar_t* kNotANumber = L"The entry is not a number.";

// Folds verdict and reason into one string, so a single comparison shows both. It judges the value
// that the parameter holds, not an entry.
std::wstring Check(CNumericParameter& parameter)
{
    std::wstring message;
    return parameter.CheckValue(message) ? L"sound" : message;
}

// Halves are rounded away from zero: 2.5 is stored as 3 and -2.5 as -3, which is FD in one byte.
// Rounding comes before the limits are tested, so 255.4 still fits a UInt8. A Float entry beyond
// single precision, such as -1e39, is accepted, stored as minus infinity and shown as <<<.
TEST_F(Numbers, AreRoundedAndStoredLeastSignificantByteFirst)
{
    const struct {
        ValueType type;
        const wchar_t* entry;
        const wchar_t* bytes;
        const wchar_t* shown;
    } cases[] = {
        {UInt8, L"255.4", L"FF", L"255"},
        {UInt8, L"-0.4", L"00", L"0"},
        {UInt8, L"2.5", L"03", L"3"},
        {UInt16, L"4660", L"3412", L"4660"},
        {UInt24, L"16777215", L"FFFFFF", L"16777215"},
        {UInt32, L"4294967295", L"FFFFFFFF", L"4294967295"},
        {Int8, L"-128.4", L"80", L"-128"},
        {Int8, L"-2.5", L"FD", L"-3"},
        {Int16, L"-2", L"FEFF", L"-2"},
        {Int24, L"-8388608", L"000080", L"-8388608"},
        {Int32, L"-2147483648", L"00000080", L"-2147483648"},
        {Float, L"1", L"0000803F", L"1.00"},
        {Float, L"-1e39", L"000080FF", L"<<<"},
        {Double, L"2.5", L"0000000000000440", L"2.50"},
    };
    ParameterId id = 0;
    for (const auto& row : cases) {
        // A new id for each row avoids the error for an id used twice; the parameters pile up in
        // the same set.
        const CNumericParameter& number = Number(++id, row.type, row.entry);
        EXPECT_EQ(BytesIn(number), row.bytes);
        EXPECT_EQ(number.GetEngineeringValue(), row.shown);
    }
}

// The rounded number is what must fit: 255.5 becomes 256, -0.5 becomes -1 and -128.5 becomes -129,
// so all three are refused. 1e400 is too large even for a Double and counts as no number, while a
// text such as 1.5x is refused as a whole and not read up to the x.
TEST_F(Numbers, RefuseWhatTheirTypeCannotHoldAndKeepTheirValue)
{
    const struct {
        ValueType type;
        const wchar_t* entry;
        const wchar_t* message;
    } cases[] = {
        {UInt8, L"255.5", L"The value must lie between 0 and 255."},
        {UInt8, L"-0.5", L"The value must lie between 0 and 255."},
        {UInt24, L"16777216", L"The value must lie between 0 and 16777215."},
        {UInt32, L"1e300", L"The value must lie between 0 and 4294967295."},
        {Int8, L"-128.5", L"The value must lie between -128 and 127."},
        {Int16, L"", kNotANumber},
        {Float, L"1.5x", kNotANumber},
        {Float, L"nan", kNotANumber},
        {Double, L"1e400", kNotANumber},
    };
    ParameterId id = 0;
    for (const auto& row : cases) {
        CNumericParameter& number = Number(++id, row.type, L"7");
        EXPECT_EQ(Enter(number, row.entry), row.message) << row.entry;
        EXPECT_EQ(number.GetEngineeringNumber(), 7) << row.entry;
    }
}

TEST_F(Numbers, KeepAnEntryThatIsOutOfRangeAndNothingOfOneThatIsNoNumber)
{
    CNumericParameter& number = *factory.CreateNumericParameterWithRange(1, L"n", UInt8, 0, 100, 1, 40);
    EXPECT_EQ(ValueOf(1), L"40");

    // 150 fits a UInt8 but not the range 0 to 100. Such an entry is stored and reported, whereas
    // one that the type cannot hold leaves the old value in place.
    EXPECT_EQ(Enter(number, L"150"), L"The value must lie between 0 and 100.");
    EXPECT_EQ(ValueOf(1), L"150");
    EXPECT_EQ(Check(number), L"The value must lie between 0 and 100.");

    // The check judges the value held, which an entry that is no number leaves as it was.
    EXPECT_EQ(Enter(number, L"7"), kAccepted);
    EXPECT_EQ(Enter(number, L"abc"), kNotANumber);
    EXPECT_EQ(ValueOf(1), L"7");
    EXPECT_EQ(Check(number), L"sound");
}

// The bounds are the overlap of the given range and the type's own: 40 to 2000 on a UInt8 gives 40
// to 255, and -128 to 127 on a UInt32 gives 0 to 127. Both the bound texts and the message must
// use this overlap.
TEST_F(Numbers, NameTheRangeThatTheirTypeCanHold)
{
    // A range may reach beyond what the type holds; the user is told, and a view lets him enter, only what it holds.
    // clang-format off
    const struct {
        ValueType type;
        double minimum;
        double maximum;
        const wchar_t* refused;
        const wchar_t* bounds;
    } cases[] = {
        {UInt8,  -128,  127,        L"200",   L"0..127"},
        {UInt8,  -128,  127,        L"-1",    L"0..127"},
        {UInt32, -128,  127,        L"128",   L"0..127"},
        {UInt8,  40,    2000,       L"256",   L"40..255"},
        {UInt16, 0,     4294967295, L"70000", L"0..65535"},
        {Int8,   -1000, 1000,       L"128",   L"-128..127"},
        {Int16,  -60,   200,        L"-61",   L"-60..200"},
        {Float,  -60,   200,        L"200.5", L"-60.00..200.00"},
    };
    // clang-format on
    ParameterId id = 0;
    for (const auto& row : cases) {
        CNumericParameter& number =
            *factory.CreateNumericParameterWithRange(++id, L"n", row.type, row.minimum, row.maximum, 1, 0);
        const std::wstring bounds = number.GetMinimumText() + L".." + number.GetMaximumText();
        EXPECT_EQ(bounds, row.bounds) << row.refused;
        // Looks for two dots in a row, so the decimal points in -60.00..200.00 do not match and
        // the text splits into -60.00 and 200.00.
        const std::size_t dots = bounds.find(L"..");
        EXPECT_EQ(Enter(number, row.refused),
                  L"The value must lie between " + bounds.substr(0, dots) + L" and " + bounds.substr(dots + 2) + L".")
            << row.refused;
    }
}

TEST_F(Numbers, NameTheirBoundsAsTheyShowTheirValue)
{
    // A temperature that the device holds 40 above, in half degrees: raw 0 to 200 is -40 to 60 degrees. The range
    // that the user is told, that a view lets him enter and that exports and documents name is in the shown units.
    CNumericParameter& number = *factory.CreateNumericParameterWithRange(1, L"t", Int16, 0, 200, 1, 0);
    // The offset is added to the raw value before scaling: raw 200 gives (200 - 80) * 0.5 = 60. An
    // entry goes the other way, so 20 becomes 20 / 0.5 + 80 = 120.
    number.SetOffset(-80);
    number.SetScale(0.5);
    ASSERT_EQ(Enter(number, L"20"), kAccepted);
    EXPECT_EQ(number.GetValueText(), L"20");
    EXPECT_EQ(number.GetMinimumText() + L".." + number.GetMaximumText(), L"-40..60");
    // 61 would be raw 202, above the raw limit of 200, yet the message names the limits in shown
    // units.
    EXPECT_EQ(Enter(number, L"61"), L"The value must lie between -40 and 60.");
    EXPECT_EQ(Enter(number, L"-40"), kAccepted);
    // A side that the range leaves open is the value type's.
    number.SetRange({});
    // From the limits of an Int16: (-32768 - 80) * 0.5 = -16424 and (32767 - 80) * 0.5 = 16343.5.
    EXPECT_EQ(number.GetMinimumText() + L".." + number.GetMaximumText(), L"-16424..16343.5");
}

TEST_F(Numbers, HaveSeveralRangesWithATolerance)
{
    CNumericParameter& number = Number(1, Int16);
    EXPECT_EQ(number.GetMinimumText(), L"-32768");
    number.SetRangeMinimum(5);
    EXPECT_EQ(number.GetMinimumText() + L".." + number.GetMaximumText(), L"5..32767");

    // The bound texts name the first range alone, but a value in the second one, such as 25, is in
    // range too, and 15 falls into the gap between them.
    number.SetRange({{0, 10}, {20, 30}});
    EXPECT_EQ(number.GetMinimumText() + L".." + number.GetMaximumText(), L"0..10");
    // The tolerance lies between these two lists: a miss of 0.000005 still counts as inside, one
    // of 0.00002 does not.
    for (const double inside : {-0.000005, 10.000005, 25.0}) {
        EXPECT_TRUE(number.IsInRange(inside)) << inside;
    }
    for (const double outside : {-0.00002, 10.00002, 15.0}) {
        EXPECT_FALSE(number.IsInRange(outside)) << outside;
    }
    EXPECT_FALSE(number.HasNaturalRange());
    // This single range spans exactly what an Int16 can hold, which is what makes it natural.
    number.SetRange({{-32768, 32767}});
    EXPECT_TRUE(number.HasNaturalRange());
}

TEST_F(Numbers, AreScaledBetweenDeviceAndUser)
{
    CNumericParameter& number = *factory.CreateNumericParameter(1, L"n", UInt16, 0, 65535, 0.01);
    EXPECT_EQ(Enter(number, L"12.34"), kAccepted);
    // 12.34 / 0.01 is 1234, or 04D2, stored low byte first. Without a format a UInt16 is shown
    // with no decimals, so the text is 12 although the stored value is exact.
    EXPECT_EQ(BytesIn(number), L"D204");
    EXPECT_EQ(ValueOf(1), L"12");

    number.SetFormat(L"%.2f");
    EXPECT_EQ(ValueOf(1), L"12.34");
    EXPECT_EQ(number.GetMaximumText(), L"655.35");
    EXPECT_EQ(Enter(number, L"655.35"), kAccepted);

    number.SetOffset(100);
    // 3 / 0.01 is 300, less the offset of 100 leaves 200, or C8.
    Enter(number, L"3");
    EXPECT_EQ(BytesIn(number), L"C800");
    EXPECT_EQ(ValueOf(1), L"3.00");
}

// Integer conversions cut the fraction, unlike storing, which rounds: -2.7 is shown as -2 and
// 255.9 in hexadecimal as ff. The number must be converted to an integer first, because printf
// conversions such as %d do not accept a double. A small negative value such as -0.001 loses its
// minus sign when it is shown as zero.
TEST_F(Numbers, AreFormattedWhateverTheConversion)
{
    const struct {
        ValueType type;
        const wchar_t* format;
        double value;
        const wchar_t* shown;
    } cases[] = {
        {Float, L"", -0.001, L"0.00"},     {Float, L"", -1e9, L"-1000000000.00"}, {Float, L"", 2e9, L"2E+09"},
        {Float, L"%.5g", 1.5, L"1.50"},    {Float, L"%5.1f", 2.26, L"  2.3"},     {Float, L"%d", -2.7, L"-2"},
        {Float, L"%u", -1, L"4294967295"}, {Float, L"%x", 255.9, L"ff"},          {Int8, L"", -2.7, L"-2"},
        {UInt16, L"%u", 655.35, L"655"},   {UInt16, L"%04X", 171, L"00AB"},
    };
    ParameterId id = 0;
    for (const auto& row : cases) {
        CNumericParameter& number = Number(++id, row.type);
        number.SetFormat(row.format);
        EXPECT_EQ(number.FormatValue(row.value), row.shown) << row.format;
    }
}

TEST_F(Numbers, ThatAreNotFiniteFailTheCheck)
{
    CNumericParameter& single = *factory.CreateNumericParameter(1, L"f", Float, 0, 0.3);
    // The nearest single-precision number to 0.3 lies slightly above the maximum, which is held as
    // a double. The check has to allow for that, or the user could not enter the maximum itself.
    EXPECT_EQ(Enter(single, L"0.3"), kAccepted);
    EXPECT_EQ(Check(single), L"sound");
    single.SetRange({});
    // The bytes are positive infinity in single precision. The range was removed just before, so
    // the refusal does not come from a set limit.
    Receive(1, L"0000807F");
    EXPECT_EQ(ValueOf(1), L">>>");
    EXPECT_NE(Check(single), L"sound");

    CNumericParameter& wide = Number(2, Double);
    // Infinity passes the check in a Double, unlike in a Float. The next bytes are not a number,
    // and those are refused here as well.
    Receive(2, L"000000000000F07F");
    EXPECT_EQ(Check(wide), L"sound");
    Receive(2, L"000000000000F87F");
    EXPECT_EQ(ValueOf(2), L"-/-");
    EXPECT_NE(Check(wide), L"sound");
}

TEST_F(Numbers, OfferOnlyTheAccessorsThatSuitThem)
{
    // The order of this list gives the columns of the expected strings: seven getters, then eight
    // setters. The setters pass 1, which every type in the table can hold, so a refusal is due to
    // the type and not the value.
    const std::function<void(CValueWrapper&)> accessors[] = {
        &CValueWrapper::GetInt8,
        &CValueWrapper::GetInt16,
        &CValueWrapper::GetInt32,
        &CValueWrapper::GetUInt8,
        &CValueWrapper::GetUInt16,
        &CValueWrapper::GetUInt32,
        &CValueWrapper::GetFloat,
        [](CValueWrapper& value) { value.SetInt8(1); },
        [](CValueWrapper& value) { value.SetInt16(1); },
        [](CValueWrapper& value) { value.SetInt32(1); },
        [](CValueWrapper& value) { value.SetUInt8(1); },
        [](CValueWrapper& value) { value.SetUInt16(1); },
        [](CValueWrapper& value) { value.SetUInt32(1); },
        [](CValueWrapper& value) { value.SetFloat(1); },
        [](CValueWrapper& value) { value.SetDouble(1); },
    };
    // An x marks an accessor that works. For UInt8 these are GetInt32, GetUInt8, GetUInt16 and
    // GetUInt32, then SetInt8, SetUInt8 and SetUInt32. A Double offers none of the listed getters.
    const std::pair<ValueType, const char*> cases[] = {
        {UInt8, "--xxxx-x--x-x--"},  {UInt16, "----xx-x--xxx--"}, {UInt24, "-----x-x--xxx--"},
        {UInt32, "-----x-x--xxx--"}, {Int8, "xxx----x-x-----"},   {Int16, "-xx----xxxx----"},
        {Int24, "--x----xxx-----"},  {Int32, "--x----xxxxx---"},  {Float, "------xxx-x--x-"},
        {Double, "-------xx-x--xx"},
    };
    ParameterId id = 0;
    for (const auto& [type, expected] : cases) {
        CValueWrapper& value = Number(++id, type).GetValueWrapper();
        std::string offered;
        for (const auto& accessor : accessors) {
            // Getters run through the same call, since std::function with a void result discards
            // what they return.
            offered += FailureOf([&] { accessor(value); }) == L"no failure" ? 'x' : '-';
        }
        EXPECT_EQ(offered, expected) << EValueTypeToString(type).data();
    }
}

// There are two ways of refusing: some setters throw std::range_error, while others, such as
// SetInt8(-1) on a UInt8, return quietly. The bytes compared at the end show that the 7 survives
// in all three parameters, the last of them 3 bytes wide.
TEST_F(Numbers, AreNeverCutByATypedSetter)
{
    CValueWrapper& byte = Number(1, UInt8, L"7").GetValueWrapper();
    EXPECT_THROW(byte.SetUInt32(256), std::range_error);
    byte.SetInt8(-1);
    CValueWrapper& small = Number(2, Int8, L"7").GetValueWrapper();
    small.SetInt32(200);
    small.SetInt32(-200);
    EXPECT_THROW(Number(3, Int24, L"7").GetValueWrapper().SetInt32(8388608), std::range_error);
    EXPECT_EQ(memory.GetBuffer(ValueImage::Main).ToHexString(), L"0707070000");
}

TEST_F(Enumerations, TakeOnlyTheNumbersOfTheirEntries)
{
    CEnumParameter& mode = *factory.CreateEnumParameter(1, L"mode", Enum8);
    mode.AddPossibleValue(0, L"off", L"");
    mode.AddPossibleValue(3, L"on", L"on help");
    // A second entry for 3 does not replace the first, so the text and help of 3 stay those of
    // "on".
    mode.AddPossibleValue(3, L"again", L"");
    mode.AddPossibleValue(4, L"UNKNOWN_VALUE", L"");

    EXPECT_EQ(Enter(mode, L" 3"), kAccepted);
    EXPECT_EQ(Enter(mode, L""), L"A value is required.");
    for (const wchar_t* entry : {L"256", L"-1", L"3x"}) {
        EXPECT_EQ(Enter(mode, entry), L"The value is not valid.") << entry;
    }
    // 7 has no entry. 4 has one, but its text key is the one that stands for an unknown value, so
    // it is not accepted as a choice either.
    for (const wchar_t* entry : {L"7", L"4"}) {
        EXPECT_EQ(Enter(mode, entry), L"The value is not one of the choices.") << entry;
    }
    EXPECT_EQ(ValueOf(1), L"3");
    EXPECT_EQ(mode.GetTextKey() + L"/" + mode.GetHelpKey(), L"on/on help");
    EXPECT_EQ(mode.GetIndexOfValue(), 1U);
    // The number is cut to the width of the type before the search: 0x103 in 8 bits is 3.
    EXPECT_TRUE(mode.HasValue(0x103));

    // A value from the device is kept even without an entry. Its index is then 0, the same as for
    // the first entry, so the index alone does not tell the two apart.
    Receive(1, L"09");
    EXPECT_EQ(mode.GetTextKey(), L"UNKNOWN_VALUE");
    EXPECT_EQ(mode.GetIndexOfValue(), 0U);
}

TEST_F(Enumerations, StartWithTheirDefaultOrElseTheirFirstEntry)
{
    CEnumParameter& mode = *factory.CreateEnumParameter(1, L"mode", Enum16);
    CBitEnumParameter& flags = *factory.CreateBitEnumParameter(2, L"flags", BitEnum16);
    // Both must be initialized again after each change, because entries and defaults do not touch
    // a value already held.
    const auto initialValues = [&] {
        mode.Initialize();
        flags.Initialize();
        return ValueOf(1) + L" " + ValueOf(2);
    };
    EXPECT_EQ(initialValues(), L"0 0");
    mode.AddPossibleValue(1000, L"a", L"");
    flags.AddPossibleValue(4, L"a", L"");
    // The plain enumeration takes its first entry, 1000, but the bit enumeration ignores its 4 and
    // starts with no bit set. A default is taken by both, even though 9 is in neither list.
    EXPECT_EQ(initialValues(), L"1000 0");
    mode.SetDefaultValue(9);
    flags.SetDefaultValue(9);
    EXPECT_EQ(initialValues(), L"9 9");
}

TEST_F(Enumerations, OfBitsTakeEveryCombinationWithinTheirWidth)
{
    CBitEnumParameter& flags = *factory.CreateBitEnumParameter(1, L"flags", BitEnum24);
    flags.AddPossibleValue(1, L"low", L"");
    flags.AddPossibleValue(4, L"high", L"");

    // All 24 bits are set, although entries exist for 1 and 4 alone. The width is the limit here,
    // not the list.
    EXPECT_EQ(Enter(flags, L"16777215"), kAccepted);
    EXPECT_EQ(Enter(flags, L"16777216"), L"The value is not valid.");
    EXPECT_EQ(BytesIn(flags), L"FFFFFF");
    EXPECT_EQ(flags.GetTextForValue(4), L"high");
    // Texts belong to whole values: 5 combines the bits of low and high but has no entry of its
    // own.
    EXPECT_EQ(flags.GetTextForValue(5), L"UNKNOWN_VALUE");
    EXPECT_EQ(flags.GetValueAt(1), 4U);
    EXPECT_EQ(FailureOf([&] { flags.GetValueAt(2); }), L"Invalid index");
}

// Packed ASCII puts four characters of 6 bits into 3 bytes: A, B, 1 and a space are 000001 000010
// 110001 100000, which gives 04 2C 60, and four more spaces fill the rest. Plain Ascii is filled
// with zero bytes instead, which stay in the shown text. Bits are stored with the first digit
// highest. At length 12 the string holds one whole byte, so the first eight digits remain.
TEST_F(Strings, AreStoredInTheFormatOfTheirType)
{
    const struct {
        ValueType type;
        std::size_t length;
        // A std::wstring rather than a pointer, because the Ascii rows contain zero characters and
        // a pointer would end at the first of them. The s suffix on those literals keeps the full
        // length.
        std::wstring initial;
        const wchar_t* entry;
        const wchar_t* bytes;
        std::wstring shown;
    } cases[] = {
        {PackedAscii, 8, L"????????", L"ab1", L"042C60820820", L"AB1"},
        {PackedAscii, 4, L"????", L"@_ ?", L"01F83F", L"@_ ?"},
        {Ascii, 4, L"\0\0\0\0"s, L"A\xE9", L"41E90000", L"A\xE9\0\0"s},
        {Ascii, 3, L"\0\0\0"s, L"A\xFFZ", L"41FF5A", L"AZ"},
        {BitString, 16, L"0000000000000000", L"1000000000000011", L"8003", L"1000000000000011"},
        {BitString, 12, L"00000000", L"101000001111", L"A0", L"10100000"},
        {OctetString, 2, L"0000", L"0a1b", L"0A1B", L"0A1B"},
    };
    ParameterId id = 0;
    for (const auto& row : cases) {
        CStringParameter& string = *factory.CreateStringParameter(++id, L"s", row.type, row.length);
        EXPECT_EQ(ValueOf(id), row.initial);
        EXPECT_EQ(Enter(string, row.entry), kAccepted);
        EXPECT_EQ(BytesIn(string), row.bytes);
        EXPECT_EQ(ValueOf(id), row.shown);
    }
}

// The rows for wrong characters have the right length where the type demands an exact one, so the
// character alone is at fault. An OctetString of length 8 takes 16 digits, two for each byte.
TEST_F(Strings, RefuseWrongLengthsAndCharacters)
{
    const struct {
        ValueType type;
        const wchar_t* entry;
        const wchar_t* message;
    } cases[] = {
        {PackedAscii, L"123456789", L"The entry does not fit the length of 8."},
        {PackedAscii, L"{", L"Only the letters A to Z, digits and common punctuation are allowed."},
        {Ascii, L"123456789", L"The entry does not fit the length of 8."},
        {Ascii, L"\x100", L"The text contains a character that the device cannot store."},
        {BitString, L"1111111", L"The entry does not fit the length of 8."},
        {BitString, L"11111112", L"Only the digits 0 and 1 are allowed."},
        {OctetString, L"111", L"The entry does not fit the length of 8."},
        {OctetString, L"111111111111111G", L"Only the hexadecimal digits 0 to 9 and A to F are allowed."},
    };
    ParameterId id = 0;
    for (const auto& row : cases) {
        CStringParameter& string = *factory.CreateStringParameter(++id, L"s", row.type, 8);
        EXPECT_EQ(Enter(string, row.entry), row.message);
        // A refused entry leaves the zero bytes of a new string as they were. That holds for
        // PackedAscii too, although a new one is shown as question marks.
        EXPECT_EQ(BytesIn(string).find_first_not_of(L'0'), std::wstring::npos) << row.entry;
    }

    CStringParameter& packed = *factory.CreateStringParameter(20, L"s", PackedAscii, 4);
    // An entry has its small letters raised to capitals, but a default must already be in the
    // packed character set.
    EXPECT_EQ(FailureOf([&] { packed.SetDefaultValue(L"abcd"); }), L"Not a valid packed ascii string");
    // Four characters share 3 bytes, so a length of 6 does not come out even. The failure comes
    // before anything is added to the set.
    EXPECT_THROW(factory.CreateStringParameter(21, L"s", PackedAscii, 6), std::range_error);
    EXPECT_FALSE(memory.Contains(21));
    EXPECT_THROW(PackPackedAscii(L"ABC"), std::runtime_error);
}

TEST_F(Strings, LeaveNothingOfALongerTextAndNeverReachTheirNeighbour)
{
    CStringParameter& string = *factory.CreateStringParameter(1, L"s", Ascii, 4);
    Number(2, UInt8, L"7");
    // Goes straight to the wrapper, without Enter, with six characters for four bytes. The 7 of
    // parameter 2 lies directly behind them and must survive. The Z that follows has to clear B, C
    // and D as well.
    string.GetValueWrapper().FromString(L"ABCDEF");
    Enter(string, L"Z");
    EXPECT_EQ(memory.GetBuffer(ValueImage::Main).ToHexString(), L"5A00000007");
}

TEST_F(Arrays, TakeAssignmentsToSingleElements)
{
    Number(1, UInt16, L"4369");
    CFFValueArray& array = *factory.CreateValueArrayParameter(2, L"a", 1, 3);
    // The text is a count, then that many index:bytes pairs, each closed by a semicolon; what
    // follows the last counted pair is ignored. The elements take the type of parameter 1, so each
    // needs 2 bytes, which are stored in the order written.
    EXPECT_EQ(Enter(array, L"2;0:0A0B;2:ff01;ignored"), kAccepted);
    EXPECT_EQ(Enter(array, L"0;"), kAccepted);
    // Several of these start with a well-formed 0:0101, yet element 0 still holds 0A0B afterwards:
    // a text with a wrong structure is refused before anything is written.
    for (const wchar_t* entry : {L"", L"1", L"2;0:0101;", L"1;0:0101", L"2;0:0101;1;", L"1;0:01;", L"1;x:0101;",
                                 L"1;3:0101;", L"1;-1:0101;"}) {
        EXPECT_EQ(Enter(array, entry), L"Invalid value string!") << entry;
    }
    EXPECT_EQ(memory.GetBuffer(ValueImage::Main).ToHexString(), L"11110A0B0000FF01");

    // The form is right but 99 is no element. The pair before it has been written by then, so
    // element 1 holds 2222 although the entry as a whole is refused.
    EXPECT_EQ(Enter(array, L"2;1:2222;99:0202;"), L"Invalid value string!");
    EXPECT_EQ(ValueOf(2), L"0A0B2222FF01");
    EXPECT_EQ(text::ToHex(array.GetElementBytes(2)), L"FF01");
    EXPECT_EQ(FailureOf([&] { array.GetValueStringAt(3); }), L"The index is not valid.");
    // A count that is no number leaves Enter as an exception and not as a message.
    EXPECT_EQ(FailureOf([&] { Enter(array, L"x;"); }), L"Input format is not valid");
}

TEST_F(Arrays, ShowAnEditButSendAndCompareOnlyWhatIsApplied)
{
    Number(1, UInt8);
    CFFValueArray& array = *factory.CreateValueArrayParameter(2, L"a", 1, 2);
    // Has the same ids, types and lengths as the fixture's set, so a difference reported below can
    // come from the values alone.
    CVirtualMemory applied{nullptr, services, L"OfflineParameters", false};
    CParameterFactory(applied, nullptr).CreateNumericParameter(1, L"P1", UInt8);
    CParameterFactory(applied, nullptr).CreateValueArrayParameter(2, L"a", 1, 2);
    ImagesOf(memory).CreateShadow();
    EXPECT_EQ(Enter(array, L"1;1:07;"), kAccepted);

    // The views show the edit; the device and every comparison of values get the applied bytes, as of any other type.
    EXPECT_EQ(ValueOf(2), L"0007");
    EXPECT_EQ(text::ToHex(array.GetElementBytes(1)), L"07");
    EXPECT_EQ(BytesIn(array), L"0000");
    // The comparison uses the main image, where the edit has not arrived, while the list of
    // modified ids compares the working image with it.
    EXPECT_EQ(memory.GetDifferingParameterIds(applied), Ids{});
    EXPECT_EQ(memory.GetModifiedParameterIds(), Ids{2});

    // Applies the edit: from here on the 07 is in the main image, so the device bytes and the
    // comparison show it.
    ImagesOf(memory).RevertToShadow();
    EXPECT_EQ(BytesIn(array), L"0007");
    EXPECT_EQ(memory.GetDifferingParameterIds(applied), Ids{2});
}

// A refusal must leave nothing behind: no parameter, no bytes reserved in the image and no name in
// the lookup. The caller gets null and has to test for it.
TEST_F(Factory, CreatesNothingForATypeOfAnotherFamily)
{
    EXPECT_EQ(factory.CreateEnumParameter(1, L"a", BitEnum8), nullptr);
    EXPECT_EQ(factory.CreateBitEnumParameter(1, L"a", Enum8), nullptr);
    EXPECT_EQ(factory.CreateStringParameter(1, L"a", FFVisible, 4), nullptr);
    for (const ValueType type : {UInt40, Int64, Index8, Enum8}) {
        EXPECT_EQ(factory.CreateNumericParameterWithRange(1, L"a", type, 0, 1, 1, 0), nullptr);
    }
    EXPECT_EQ(memory.GetParameterCount(), 0U);
    EXPECT_EQ(memory.GetBuffer(ValueImage::Main).GetLength(), 0U);
    EXPECT_FALSE(services.lookup.HasID(1));
}

// An id always finds its own name, but a shared name finds the id that was entered first, here 39.
// Arrays are not entered, nor is anything made by a factory that was given no lookup. Names are
// compared with regard to case.
TEST_F(Factory, EntersNamesInTheLookupWhereTheFirstOneCounts)
{
    factory.CreateEnumParameter(39, L"TYPE", Enum8);
    factory.CreateStringParameter(40, L"TYPE", Ascii, 1);
    factory.CreateNumericParameter(41, L"", UInt8);
    factory.CreateValueArrayParameter(42, L"ARRAY", 41, 2);
    CParameterFactory(memory, nullptr).CreateEnumParameter(43, L"UNLISTED", Enum8);

    EXPECT_EQ(memory.GetParameterIds(), (Ids{39, 40, 41, 42, 43}));
    EXPECT_EQ(services.lookup.GetIDForName(L"TYPE"), 39U);
    EXPECT_EQ(services.lookup.GetNameForID(40), L"TYPE");
    EXPECT_EQ(services.lookup.GetNameForID(41), L"No name for 41");
    EXPECT_FALSE(services.lookup.HasID(42) || services.lookup.HasID(43));
    EXPECT_EQ(FailureOf([&] { services.lookup.GetIDForName(L"type"); }), L"no id for name type found");

    // A name leaves with its id, and the other id that has it keeps it.
    services.lookup.RemoveName(L"TYPE");
    EXPECT_FALSE(services.lookup.HasName(L"TYPE") || services.lookup.HasID(39));
    // The name is not passed on to 40, which still has it: the search by name finds nothing.
    // FindIDForName reports that with 0, where GetIDForName throws.
    EXPECT_EQ(services.lookup.FindIDForName(L"TYPE"), 0U);
    EXPECT_EQ(services.lookup.GetNameForID(40), L"TYPE");
}

TEST(LookupService, KeepsTheNamesOfAFileByTheSameRulesAsThoseOfTheProduct)
{
    CLookupService lookup;
    lookup.AddNameFromFile(1, L"Module A");
    lookup.AddNameFromFile(2, L"Module A");
    lookup.AddName(3, L"TYPE");
    // Id 3 already has a name and keeps it, but the new name is still entered as a way to find 3.
    // The rule that the first one counts is applied to each direction separately.
    lookup.AddNameFromFile(3, L"Other");
    EXPECT_EQ(lookup.GetIDForName(L"Module A"), 1U);
    EXPECT_EQ(lookup.GetNameForID(2), L"Module A");
    EXPECT_EQ(lookup.GetNameForID(3), L"TYPE");
    EXPECT_EQ(lookup.GetIDForName(L"Other"), 3U);

    lookup.RemoveName(L"Module A");
    EXPECT_FALSE(lookup.HasName(L"Module A") || lookup.HasID(1));
    EXPECT_EQ(lookup.GetNameForID(2), L"Module A");
}

} // namespace
