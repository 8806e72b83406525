/*
 * Pins the exact results of the text helpers: formatting, reading and writing of numbers,
 * hexadecimal, string searches and UTF-8 conversion. The tests share no state. Failed parses are
 * compared by the message that WhatOf returns, so the wording of the three parse errors is fixed
 * here too.
 */
#include "platform/text/Encoding.h"
#include "platform/text/Format.h"
#include "platform/text/Hex.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "tests/support/WhatOf.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Format, WritesAsPrintfDoes)
{
    EXPECT_EQ(Format(L"%d|%5d|%-5d|%05d|%+d|%.3d", 1, 22, 33, -44, 5, 6), L"1|   22|33   |-0044|+5|006");
    // A negative argument under an unsigned conversion shows its 32-bit pattern, so -1 gives
    // 4294967295. The width of %#06X counts the prefix: 171 is AB, filled up to 0X00AB.
    EXPECT_EQ(Format(L"%lu|%x|%#06X|%o|%I64d", -1, -2L, 171, 8, INT64_MIN),
              L"4294967295|fffffffe|0X00AB|10|-9223372036854775808");
    EXPECT_EQ(Format(L"%f|%.1f|%07.2f|%e|%G|%g", 1.5, 2, -3.14159, 1234.5, 1e-10, 100000.0),
              L"1.500000|2.0|-003.14|1.234500e+03|1E-10|100000");
    EXPECT_EQ(Format(L"%s|%4s|%.2s|%c|100%%", L"a", std::wstring(L"b"), L"cde", L'f'), L"a|   b|cd|f|100%");
}

TEST(Format, SurvivesAPatternThatDoesNotSuitItsArguments)
{
    EXPECT_EQ(Format(L"%s %d %s", 7, L"text", 0.1), L"7 text 0.1");
    // %n is copied as it stands and uses up no argument, so the 1 goes to %d; the %s that finds no
    // argument and the lone % are copied too.
    EXPECT_EQ(Format(L"%n %d %s %", 1), L"%n 1 %s %");
    EXPECT_EQ(Format(L"%99999999999999999999999d", 1).size(), 1024u);
}

TEST(Numbers, ParsesWholeIntegers)
{
    EXPECT_EQ(ParseInteger<int>(L" \t+12"), 12);
    EXPECT_EQ(ParseInteger<std::int32_t>(L"-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseInteger<int>(L"0xfF", kHexadecimal), 255);
    EXPECT_EQ(ParseInteger<int>(L"0x10", kRadixFromPrefix), 16);
    EXPECT_EQ(ParseInteger<int>(L"010", kRadixFromPrefix), 8);
    // The length counts the leading blank as well as the two digits, and the scan stops at the
    // first letter without failing.
    EXPECT_EQ(ScanInteger(L" 42abc").length, 3u);

    EXPECT_EQ(WhatOf([] { ParseInteger<int>(L""); }), "Input is empty");
    // Blanks may lead but not follow. The long number with an x behind it is too large as well,
    // yet the format error is the one reported.
    for (const std::wstring_view text : {L"12 ", L" ", L"-", L"--1", L"1.0", L"0x1", L"99999999999x", L"\u0131"}) {
        EXPECT_EQ(WhatOf([&] { ParseInteger<int>(text); }), "Input format is not valid");
        EXPECT_FALSE(TryParseInteger<int>(text));
    }
    for (const std::wstring_view text : {L"2147483648", L"-2147483649", L"99999999999999999999999"}) {
        EXPECT_EQ(WhatOf([&] { ParseInteger<std::int32_t>(text); }), "Value is out of range");
    }
}

TEST(Numbers, ParsesOnlyDecimalDoubles)
{
    EXPECT_EQ(ParseDouble(L" -1.5e2"), -150);
    EXPECT_EQ(ParseDouble(L"+.5"), 0.5);
    for (const std::wstring_view text : {L"1,5", L"nan", L"-inf", L"0x1p3", L".", L"1e", L"+-1"}) {
        EXPECT_EQ(WhatOf([&] { ParseDouble(text); }), "Input format is not valid");
        EXPECT_FALSE(TryParseDouble(text));
    }
    // A value too small for a double is out of range like one too large, and is not rounded to
    // zero.
    for (const std::wstring_view text : {L"1e999", L"1e-999"}) {
        EXPECT_EQ(WhatOf([&] { ParseDouble(text); }), "Value is out of range");
    }
}

TEST(Numbers, WritesDoubles)
{
    EXPECT_EQ(FormatGeneral(0.1), L"0.100000000000000006");
    EXPECT_EQ(FormatGeneral(1e20), L"1e+20");
    // The largest double has 309 digits before the point; with the sign, the point and two
    // decimals that makes 313.
    EXPECT_EQ(FormatFixed(-1.7976931348623157e308, 2).size(), 313u);
}

TEST(Hex, TakesOnlyPairsOfDigits)
{
    const std::vector<std::uint8_t> bytes{0x01, 0xAB};
    EXPECT_EQ(ToHex(bytes), L"01AB");
    EXPECT_EQ(FromHex(L"01ab"), bytes);
    for (const std::wstring_view text : {L"1AB", L"0G", L"-1", L" F"}) {
        EXPECT_FALSE(FromHex(text));
    }
}

TEST(Strings, TrimSearchAndSplit)
{
    EXPECT_EQ(TrimRight(L" ab \t\r\n"), L" ab");
    EXPECT_EQ(TrimRight(L"   "), L" ");
    EXPECT_EQ(Trim(L"   "), L"");
    EXPECT_TRUE(EndsWith(L"abab", L"ab"));
    EXPECT_FALSE(EndsWith(L"aaa", L"aa"));
    EXPECT_TRUE(EqualsIgnoreCase(L"Abc", L"aBC"));
    EXPECT_FALSE(EqualsIgnoreCase(L"Ä", L"ä"));
    EXPECT_EQ(ReplaceFirst(L"{0} and {0}", L"{0}", L"x"), L"x and {0}");
    // The text put in is not searched again, or replacing a by aa would never end.
    EXPECT_EQ(ReplaceAll(L"a.a", L"a", L"aa"), L"aa.aa");
    EXPECT_EQ(AfterLastOf(L"a\\b/c.xml", L"\\/"), L"c.xml");
    EXPECT_EQ(BeforeFirstOf(L"name", L"."), L"name");
    EXPECT_EQ(Split(L"a;;b,", L";,"), (std::vector<std::wstring>{L"a", L"", L"b", L""}));
}

TEST(Encoding, ConvertsUtf8)
{
    EXPECT_EQ(ToUtf8(L"ü€"), "\xC3\xBC\xE2\x82\xAC");
    EXPECT_EQ(FromUtf8("\xC3\xBC\xFF"), L"ü\uFFFD");
    EXPECT_EQ(FromUtf8(""), L"");
}

} // namespace
} // namespace text
